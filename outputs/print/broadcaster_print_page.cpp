// "{name} 지급 명세서": one settlement row from the donations to the transfer.

#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "outputs/print/print_ledger.h"
#include "outputs/print/print_pages.h"
#include "outputs/print/print_signature.h"
#include "outputs/print/print_table.h"

namespace moasem::print {
namespace {

// Only a season rate and an unset one get a note; another origin leaves the column empty.
std::string rateNote(RateFrom from) {
  switch (from) {
    case RateFrom::season: return "시즌 기본";
    case RateFrom::unset: return "아직 안 정함 (0%)";
    default: return {};
  }
}

// Walks one row from the donations to the transfer, in the order in which the amounts build on one
// another. A null agency only leaves the tax note empty; otherwise the note names the payee as the
// basis of the tax mode.
std::vector<LedgerRow> rowLedger(const SettlementRow& row, const Recipient* agency) {
  std::vector<LedgerRow> lines;
  lines.push_back({"총 후원", wonText(row.grossKrw), row.basisLabel});
  // The amount column holds the net after the source's deduction; gross and count go into the
  // note. The two leading spaces indent the label, and pre-wrap on the ledger headings in
  // kPrintCss keeps them visible.
  for (const auto& source : row.sourceLines)
    lines.push_back({"  " + source.label + " (−" + percentText(source.deductPct) + ")", wonText(source.netKrw),
                     wonText(source.grossKrw) + " · " + groupedDigits(source.count) + "건"});
  lines.push_back({"지급 기준 금액", wonText(row.baseKrw), {}});
  lines.push_back({"지급률", percentText(row.ratePct), rateNote(row.rateFrom)});
  lines.push_back({"정산분", wonText(row.shareKrw), {}, true});
  if (row.mcFeeKrw != 0) lines.push_back({"MC비", wonText(row.mcFeeKrw), row.mcFeeNote});
  for (const auto& support : row.supports)
    lines.push_back({"+ " + (support.label.empty() ? std::string("지원금") : support.label), wonText(support.amount), {}});
  // Deductions are held as amounts to take off and printed with the sign turned, so 30000 reads as
  // minus 30000. An empty label is replaced by a generic word, so the line still says what it is.
  for (const auto& deduction : row.deductions)
    lines.push_back({"− " + (deduction.label.empty() ? std::string("공제") : deduction.label), wonText(-deduction.amount), {}});
  lines.push_back({"세전 지급", wonText(row.preTaxKrw), {}, true});
  lines.push_back({"세금 방식", row.taxModeLabel, agency ? row.payee + " 기준" : std::string()});
  // The tax lines go by the mode, not the amount, so a vat10 row shows its line even at zero.
  // Withholding joins both parts: income tax 30000 and local tax 3000 print as minus 33000.
  if (row.taxMode == TaxMode::vat10) lines.push_back({"부가세 (10%)", wonText(row.vatKrw), {}});
  if (row.taxMode == TaxMode::withholding33) lines.push_back({"원천징수 (3.3%)", wonText(-(row.incomeTax + row.localTax)), {}});
  lines.push_back({"실이체액", wonText(row.netPay), row.netPay < 0 ? "공제가 더 큼. 회수 필요" : "", true});
  lines.push_back({"받는 곳", row.payee, {}});
  lines.push_back({"이체 계좌", accountOrBlank(row.account), {}});
  if (!row.note.empty()) lines.push_back({"비고", row.note, {}});
  if (!row.autoNotes.empty()) lines.push_back({"자동 메모", joinTexts(row.autoNotes, " · "), {}});
  return lines;
}

const BjRoundBreakdown* breakdownFor(const PrintContext& context, const std::string& name) {
  for (const auto& breakdown : context.rounds)
    if (breakdown.name == name) return &breakdown;
  return nullptr;
}

std::string roundTable(const BjRoundBreakdown& breakdown) {
  PrintTable table;
  table.caption = "회차별 정산";
  table.headers = {"회차", "지급 기준 금액", "지급률", "정산분"};
  for (const auto& round : breakdown.rounds)
    table.rows.push_back(
        {textCell(round.round), numberCell(wonText(round.baseKrw)), numberCell(percentText(round.ratePct)), numberCell(wonText(round.shareKrw))});
  // The footer takes the stored total instead of adding up the rounds, since a rate for the whole
  // cannot be had by summing the round rates.
  const RoundShare& total = breakdown.total;
  table.footer = {textCell("합계"), numberCell(wonText(total.baseKrw)), numberCell(percentText(total.ratePct)), numberCell(wonText(total.shareKrw))};
  return renderTable(table);
}

}  // namespace

PrintPage broadcasterPrintPage(const PrintInputs& inputs, const SettlementRow& row) {
  const Recipient* agency = payingAgency(inputs.result, row);
  PrintPage page;
  page.title = row.name + " 지급 명세서";
  if (const auto* number = inputs.docNumbers.find("bj:" + row.name)) page.docNo = *number;
  page.transferKrw = row.netPay;
  if (agency) page.paidThrough = agency->name;
  page.body = renderLedger(rowLedger(row, agency));
  // The table appears only for a breakdown with at least one round, and the null test has to come
  // before the rounds are read.
  if (const auto* breakdown = breakdownFor(inputs.context, row.name); breakdown && !breakdown->rounds.empty()) page.body += roundTable(*breakdown);
  page.body += renderSignatureLine(inputs.context.signatureDataUrl);
  return page;
}

}  // namespace moasem::print
