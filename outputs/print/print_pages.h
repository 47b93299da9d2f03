#pragma once
// The pages a print target is made of, before the header and the sheet
// frame are put around them.

#include <cstdint>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/payout/payout_types.h"
#include "outputs/print/print_document.h"

namespace moasem::print {

struct PrintPage {
  std::string title;
  std::string docNo;       // empty: no number
  bool withSeason = true;  // the season in the header line
  std::string body;        // escaped HTML under the header
  // For the cover's contents: what the page transfers, and the agency that
  // carries the amount when a broadcaster is paid through one.
  std::int64_t transferKrw = 0;
  std::string paidThrough;
};

struct PrintInputs {
  const SettlementResult& result;
  const PrintContext& context;
  std::string season;                               // printSeasonText
  OrderedMap<std::string, std::string> docNumbers;  // "bj:{name}" / "ag:{name}" → number
};

PrintPage broadcasterPrintPage(const PrintInputs& inputs, const SettlementRow& row);
PrintPage agencyPrintPage(const PrintInputs& inputs, const Recipient& agency);
// The contents of the pages that follow it, numbered from 2.
PrintPage statementsCoverPage(const PrintInputs& inputs, const std::vector<PrintPage>& following);
PrintPage seasonTallyPage(const PrintInputs& inputs);

// The agency recipient a row is paid through (payee is its name and it lists
// the row), or null.
const Recipient* payingAgency(const SettlementResult& result, const SettlementRow& row);
// The account text, or "(미입력)".
std::string accountOrBlank(const std::string& account);
std::string joinTexts(const std::vector<std::string>& texts, const std::string& separator);

}  // namespace moasem::print
