// "{season} 정산 집계": the season's money, every broadcaster's pay and the
// transfer list on one page.

#include <string_view>

#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "outputs/print/print_ledger.h"
#include "outputs/print/print_pages.h"
#include "outputs/print/print_table.h"

namespace moasem::print {
namespace {

// "환전율 {pct}" and " · {pct} {n}명" for each group with its own code.
std::string codeSummary(const SettlementSummary& summary) {
  // The first rate is the company's own. A group of three names at 70 percent adds its rate
  // followed by "3명", so the count comes from the names list.
  std::string out = "환전율 " + percentText(summary.companyNetPct);
  for (const auto& group : summary.codeGroups) out += " · " + percentText(group.pct) + " " + std::to_string(group.names.size()) + "명";
  return out;
}

// VAT added, withholding taken off.
std::string taxCellText(TaxMode mode, std::int64_t vatKrw, std::int64_t withholdingKrw) {
  // The mode or a nonzero amount is enough to choose a branch, so a VAT recipient whose VAT is 0
  // still shows a zero amount and not "없음". VAT is tested first and wins if both apply.
  if (mode == TaxMode::vat10 || vatKrw != 0) return signedWonText(vatKrw);
  // Withholding arrives as a positive figure and is negated here: 3,300 is shown as minus 3,300.
  if (mode == TaxMode::withholding33 || withholdingKrw != 0) return signedWonText(-withholdingKrw);
  return "없음";
}

// Totals that leave the company are stored positive and negated for display. Notes and the agency
// fee line appear only when their amount is not zero, which keeps the ledger short.
std::vector<LedgerRow> moneyLedger(const SettlementSummary& s, bool hideProfit) {
  std::vector<LedgerRow> lines;
  lines.push_back(
      {"총 후원 매출", wonText(s.revenueGrossKrw), s.unownedKrw != 0 ? "주인 없는 후원 " + wonText(s.unownedKrw) + " 포함" : std::string()});
  // hideProfit drops this line here and the expense and profit lines below. The revenue, payout
  // and agency fee lines stay, so a new line with company figures needs the same condition.
  if (!hideProfit) lines.push_back({"회사 수령액", wonText(s.companyReceiptKrw), codeSummary(s)});
  lines.push_back(
      {"BJ 지급 (세전)", wonText(-s.payoutPreTaxTotal), s.prizeTotal != 0 ? "직급 상금 " + wonText(s.prizeTotal) + " 포함" : std::string()});
  if (s.agencyFeeTotal != 0) lines.push_back({"엔터피", wonText(-s.agencyFeeTotal), {}});
  if (!hideProfit) {
    lines.push_back({"운영 지출", wonText(-s.expenseTotal), {}});
    // The margin is optional; without one the note stays empty. This is the one strong row of the
    // ledger.
    lines.push_back({"회사 이익", wonText(s.profitKrw), s.marginPct ? "이익률 " + percentText(*s.marginPct) : std::string(), true});
  }
  return lines;
}

std::string payTable(const SettlementResult& result) {
  PrintTable table;
  table.headers = {"BJ", "소속", "총 후원", "지급률", "정산분", "지원·공제", "세금", "실이체액", "비고"};
  for (const auto& row : result.rows) {
    // The unassigned group is no broadcaster, so it gets no row and is not counted in the caption
    // either.
    if (row.isUnassigned) continue;
    const Recipient* agency = payingAgency(result, row);
    // Cells must follow the order of the nine headers. A row with only an MC fee leaves its
    // donation cell blank, and one without a pay basis its rate cell, instead of showing a
    // misleading zero. Support 50,000, deductions 20,000 and an MC fee of 10,000 share one cell as
    // 40,000.
    table.rows.push_back(
        {textCell(row.name), textCell(agency ? agency->name : std::string("개인")), numberCell(row.isMcOnly ? std::string() : wonText(row.grossKrw)),
         numberCell(row.basis == PayBasis::none ? std::string() : percentText(row.ratePct)), numberCell(wonText(row.shareKrw)),
         numberCell(wonText(row.supportTotal - row.deductionTotal + row.mcFeeKrw)),
         numberCell(taxCellText(row.taxMode, row.vatKrw, row.incomeTax + row.localTax)), numberCell(wonText(row.netPay)), textCell(row.note)});
  }
  // Set after the loop because the count is that of the rows really added.
  table.caption = "BJ별 지급 · " + std::to_string(table.rows.size()) + "명";
  return renderTable(table);
}

std::string transferMemo(const Recipient& recipient) {
  std::vector<std::string> parts;
  if (!recipient.note.empty()) parts.push_back(recipient.note);
  // Automatic notes starting with "소속 ", space included, are left out; the recipient's own note is
  // kept whatever it says.
  for (const auto& note : recipient.autoNotes)
    if (std::string_view(note).substr(0, std::string_view("소속 ").size()) != "소속 ") parts.push_back(note);
  return joinTexts(parts, " · ");
}

std::string transferTable(const SettlementResult& result) {
  PrintTable table;
  table.caption = "이체 목록 · " + std::to_string(result.recipients.size()) + "곳";
  table.headers = {"받는 곳", "계좌", "세금", "이체액", "메모"};
  for (const auto& recipient : result.recipients) {
    std::string name = recipient.name;
    // An agency's name cell also lists its members, so a reader can see whose pay the one transfer
    // carries.
    if (recipient.kind == "agency") name += " (엔터 · " + joinTexts(recipient.members, ", ") + ")";
    table.rows.push_back({textCell(name), textCell(accountOrBlank(recipient.account)),
                          numberCell(taxCellText(recipient.taxMode, recipient.vatKrw, recipient.withholdingKrw)),
                          numberCell(wonText(recipient.transferKrw)), textCell(transferMemo(recipient))});
  }
  return renderTable(table);
}

}  // namespace

PrintPage seasonTallyPage(const PrintInputs& inputs) {
  PrintPage page;
  page.title = inputs.season + " 정산 집계";
  page.withSeason = false;
  // The three renderers escape their own texts, so their results are joined as finished HTML.
  page.body = renderLedger(moneyLedger(inputs.result.summary, inputs.context.hideProfit));
  page.body += payTable(inputs.result);
  page.body += transferTable(inputs.result);
  return page;
}

}  // namespace moasem::print
