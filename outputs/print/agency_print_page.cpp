// The agency statement: its members' pay, the agency fee and the transfer.

#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "outputs/agency/agency_statement.h"
#include "outputs/common/agency_fee_texts.h"
#include "outputs/pages/statement_pages.h"
#include "outputs/print/print_ledger.h"
#include "outputs/print/print_pages.h"
#include "outputs/print/print_signature.h"
#include "outputs/print/print_table.h"

namespace moasem::print {
namespace {

// Folds three fields into the one signed column of the member table: support 100000, deductions
// 30000 and an MC fee of 50000 give 120000. The result is negative when deductions outweigh the
// rest.
std::int64_t supportsAndDeductions(const SettlementRow& row) { return row.supportTotal - row.deductionTotal + row.mcFeeKrw; }

// Cells meet their headers by position, so a new column needs its place in the headers, in each
// row and in the footer alike.
std::string memberTable(const std::vector<const SettlementRow*>& members) {
  PrintTable table;
  table.caption = "소속 BJ";
  table.headers = {"BJ", "총 후원", "지급 기준 금액", "지급률", "정산분", "지원·공제", "세전 지급"};
  std::int64_t gross = 0, base = 0, share = 0, extras = 0, preTax = 0;
  for (const auto* row : members) {
    table.rows.push_back({textCell(row->name), numberCell(wonText(row->grossKrw)), numberCell(wonText(row->baseKrw)),
                          numberCell(percentText(row->ratePct)), numberCell(wonText(row->shareKrw)), numberCell(wonText(supportsAndDeductions(*row))),
                          numberCell(wonText(row->preTaxKrw))});
    gross += row->grossKrw;
    base += row->baseKrw;
    share += row->shareKrw;
    extras += supportsAndDeductions(*row);
    preTax += row->preTaxKrw;
  }
  // The rate cell stays blank because the members' rates do not add up to a rate for the group;
  // the empty cell still holds the column's place.
  table.footer = {textCell("합계"),           numberCell(wonText(gross)),  numberCell(wonText(base)),  textCell(""),
                  numberCell(wonText(share)), numberCell(wonText(extras)), numberCell(wonText(preTax))};
  return renderTable(table);
}

// The account line stays even without an account, through accountOrBlank, while the business
// number and note lines drop out when empty.
std::vector<LedgerRow> recipientLedger(const Recipient& agency) {
  std::vector<LedgerRow> lines;
  lines.push_back({"세금 방식", agency.taxModeLabel, {}});
  lines.push_back({"이체 계좌", accountOrBlank(agency.account), {}});
  if (!agency.bizNo.empty()) lines.push_back({"사업자번호", agency.bizNo, {}});
  if (!agency.note.empty()) lines.push_back({"비고", agency.note, {}});
  return lines;
}

// Leads from the members' pre-tax sum to the transfer without adding anything up: the figures are
// the recipient's own. The fee line appears even at zero, while the tax lines need a nonzero
// amount.
std::vector<LedgerRow> transferLedger(const Recipient& agency) {
  std::vector<LedgerRow> lines;
  lines.push_back({"소속 BJ 세전 합계", wonText(agency.preTaxKrw), {}});
  std::string feeNote = "지급 기준 금액 " + agencyFeeFormulaText(agency) + " (회사 부담)";
  if (agency.agencyFeeP2pKrw > 0) feeNote += " · P2P 사이트 후원 " + wonText(agency.agencyFeeP2pKrw) + " 뺌";
  lines.push_back({"엔터피 (" + agencyFeeRateText(agency) + ")", wonText(agency.agencyFeeKrw), feeNote});
  if (agency.vatKrw != 0) lines.push_back({"부가세", wonText(agency.vatKrw), {}});
  // The withheld amount is printed with its sign turned, so 33000 held back reads as minus 33000.
  if (agency.withholdingKrw != 0) lines.push_back({"원천징수", wonText(-agency.withholdingKrw), {}});
  lines.push_back({"실이체액", wonText(agency.transferKrw), agency.transferKrw < 0 ? "회수 필요" : std::string(), true});
  return lines;
}

}  // namespace

PrintPage agencyPrintPage(const PrintInputs& inputs, const Recipient& agency) {
  PrintPage page;
  page.title = agencyStatementTitle(agency.name);
  // Agency numbers are looked up with the prefix ag: and broadcaster numbers with bj:, which keeps
  // an agency and a broadcaster of the same name apart. Without an entry docNo keeps its initial
  // value.
  if (const auto* number = inputs.docNumbers.find("ag:" + agency.name)) page.docNo = *number;
  page.transferKrw = agency.transferKrw;
  page.body = renderLedger(recipientLedger(agency));
  page.body += memberTable(recipientMembers(inputs.result, agency));
  page.body += renderLedger(transferLedger(agency));
  page.body += renderSignatureLine(inputs.context.signatureDataUrl);
  return page;
}

}  // namespace moasem::print
