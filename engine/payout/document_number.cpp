/*
 * Numbers the statements with one counter that runs through the performer rows and on into the
 * agencies, so adding or moving a row shifts the numbers after it.
 */
#include "engine/payout/document_number.h"

namespace moasem {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string yearMonthPart(std::string_view date) {
  bool ok = date.size() >= 7 && date[4] == '-';
  // ok is tested first, so a text that is too short is never indexed.
  for (std::size_t i : {0, 1, 2, 3, 5, 6}) ok = ok && isDigit(date[i]);
  if (!ok) return "0000";
  return std::string(date.substr(2, 2)) + std::string(date.substr(5, 2));
}

// 7 becomes 0007, while 12345 keeps its five digits.
std::string sequenceText(std::size_t n) {
  std::string digits = std::to_string(n);
  while (digits.size() < 4) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

DocumentNumbers documentNumbers(const SettlementResult& result, std::string_view makingDate) {
  DocumentNumbers out;
  std::string prefix = "정산-" + yearMonthPart(makingDate) + "-";
  std::size_t next = 1;
  // A repeated name keeps its first number and uses up no other.
  for (const auto& row : result.rows)
    if (!row.isUnassigned && !out.bjs.contains(row.name)) out.bjs.set(row.name, prefix + sequenceText(next++));
  for (const auto& r : result.recipients)
    if (r.kind == "agency" && !out.agencies.contains(r.name)) out.agencies.set(r.name, prefix + sequenceText(next++));
  return out;
}

}  // namespace moasem
