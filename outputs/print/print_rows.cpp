/*
 * Small lookups and text helpers shared by the page builders. They only read their arguments.
 */
#include <algorithm>

#include "outputs/print/print_pages.h"

namespace moasem::print {

// The pointer leads into result.recipients, so it holds only while that list lives unchanged. The
// first match wins.
const Recipient* payingAgency(const SettlementResult& result, const SettlementRow& row) {
  for (const auto& recipient : result.recipients)
    if (recipient.kind == "agency" && recipient.name == row.payee &&
        std::find(recipient.members.begin(), recipient.members.end(), row.name) != recipient.members.end())
      return &recipient;
  return nullptr;
}

std::string accountOrBlank(const std::string& account) { return account.empty() ? "(미입력)" : account; }

std::string joinTexts(const std::vector<std::string>& texts, const std::string& separator) {
  std::string out;
  for (const auto& text : texts) {
    // Testing the output, not the index, keeps a separator from ever coming first.
    if (!out.empty()) out += separator;
    out += text;
  }
  return out;
}

}  // namespace moasem::print
