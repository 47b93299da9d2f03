#pragma once
// The representative's season final tally ("대표_시즌_최종집계.xlsx"):
// "최종 집계" with the season's profit and loss, "이체 목록", "원천세 신고용"
// (with a withholding report) and "확인 필요".

#include "outputs/workbooks/workbook_inputs.h"

namespace moasem::workbooks {

// `payout.checks` are listed as given: append the hold checks before calling.
xlsx::Workbook buildSeasonPayoutWorkbook(const SettlementResult& payout, const SeasonPayoutOptions& options);

// Sheets of the tally, each on a fresh sheet of the workbook.
void writeFinalTallySheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const SettlementResult& payout, const SeasonPayoutOptions& options);
void writeTransferListSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const SettlementResult& payout, const SeasonPayoutOptions& options);
void writeWithholdingSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const WithholdingSummary& report, const SeasonPayoutOptions& options);
void writeSettlementChecksSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const std::vector<SettlementCheck>& checks);

// The fill of a settlement check row by its type (WHITE for the others).
std::string checkFill(std::string_view type);

}  // namespace moasem::workbooks
