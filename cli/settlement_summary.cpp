/*
 * Turns a finished settlement into text in three parts: a heading with the number of recipients, a
 * table with a total row, and the list of checks. Amounts are taken from the result as they are;
 * the only arithmetic is netting VAT against withholding. Heading, recipient rows and total row
 * must agree on their columns, so one flag decides the optional fee column for all of them.
 */
#include "cli/settlement_summary.h"

#include "cli/text_table.h"
#include "engine/common/won_text.h"
#include "engine/payout/payout_labels.h"
#include "engine/season/paid_marks_key.h"

namespace moasem::cli {
namespace {

// Taxes as they change the transfer: VAT added, withholding taken off.
std::string taxText(std::int64_t vatKrw, std::int64_t withholdingKrw) {
  // With VAT 0 and withholding 3,300 the change is -3,300; with VAT 10,000 and the same
  // withholding it is 6,700. Equal amounts cancel out and show as 0원.
  const std::int64_t change = vatKrw - withholdingKrw;
  return change == 0 ? "0원" : signedWonText(change);
}

// The short labels of the checks about this recipient (its name, or for an
// agency its own name or a member's), joined.
std::string checkLabels(const Recipient& r, const std::vector<SettlementCheck>& checks) {
  std::string out;
  for (const auto& c : checks) {
    // A check may carry either the plain name or the key shown in the table's first column, so
    // both are compared.
    bool mine = c.name == r.name || c.name == recipientKey(r);
    for (const auto& member : r.members) mine = mine || c.name == member;
    if (!mine) continue;
    const std::string label(checkTypeLabel(c.type));
    // Several checks of one type show their label once in the row; the list under the table still
    // has each of them.
    if (out.find(label) != std::string::npos) continue;
    out += (out.empty() ? "" : ", ") + label;
  }
  return out;
}

}  // namespace

std::string settlementSummaryText(const std::string& title, const SettlementResult& result) {
  const SettlementSummary& s = result.summary;
  std::string out = title + " 정산 · 받는 곳 " + std::to_string(result.recipients.size()) + "곳\n";

  // One recipient with a fee is enough to give every row the column; with none, it is left out
  // altogether.
  bool anyAgencyFee = false;
  for (const auto& r : result.recipients) anyAgencyFee = anyAgencyFee || r.agencyFeeKrw != 0;
  using Align = TextTable::Align;
  std::vector<Align> aligns = {Align::left, Align::right};
  std::vector<std::string> head = {"받는 곳", "세전 지급"};
  // Alignment and heading are pushed together, as TextTable matches them by position: five columns
  // without the fee, six with it.
  if (anyAgencyFee) aligns.push_back(Align::right), head.push_back("엔터피");
  aligns.insert(aligns.end(), {Align::right, Align::right, Align::left});
  head.insert(head.end(), {"세금", "실이체액", "확인"});
  TextTable table(aligns);
  table.add(head);
  for (const auto& r : result.recipients) {
    std::vector<std::string> line = {recipientKey(r), wonText(r.preTaxKrw)};
    if (anyAgencyFee) line.push_back(wonText(r.agencyFeeKrw));
    line.insert(line.end(), {taxText(r.vatKrw, r.withholdingKrw), wonText(r.transferKrw), checkLabels(r, result.checks)});
    table.add(std::move(line));
  }
  // Totals come from the summary, not from adding up the rows printed above.
  std::vector<std::string> total = {"합계", wonText(s.payoutPreTaxTotal)};
  if (anyAgencyFee) total.push_back(wonText(s.agencyFeeTotal));
  // The empty last cell stands under the checks column, which has no total.
  total.insert(total.end(), {taxText(s.vatTotal, s.withholdingTotal), wonText(s.netTransferTotal), ""});
  table.add(std::move(total));
  out += table.text("  ");

  if (result.checks.empty()) {
    out += "\n확인할 것 없음\n";
  } else {
    out += "\n확인할 것 " + std::to_string(result.checks.size()) + "건\n";
    for (const auto& c : result.checks) {
      out += "  " + std::string(checkTypeLabel(c.type)) + " · " + c.name;
      // A zero amount is left out, so such a check reads as label, name and note only.
      if (c.amount != 0) out += " · " + wonText(c.amount);
      out += ": " + c.note + "\n";
    }
  }
  return out;
}

}  // namespace moasem::cli
