#pragma once
// The donation sheets of a broadcaster's workbook: "정산 요약" and "후원 상세".

#include <vector>

#include "engine/import/import_types.h"
#include "outputs/workbooks/workbook_inputs.h"

namespace moasem::workbooks {

void writeGroupSummarySheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const GroupTotal& group, const GroupWorkbookOptions& options);

// `rows` are the group's donation rows in file order.
void writeDonationDetailSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const std::vector<const DonationRow*>& rows,
                              const GroupWorkbookOptions& options);
// The same detail on as many sheets as it needs: "후원 상세", then "후원 상세 (2)",
// … each holding `options.detailLinesPerSheet` lines at most.
void writeDonationDetailSheets(xlsx::Workbook& workbook, const std::vector<const DonationRow*>& rows, const GroupWorkbookOptions& options);

// The memo of a row: the first preserved column whose trimmed header is
// 기타, 메모, 비고, note, memo or remark (any case); empty when none.
std::string donationMemo(const DonationRow& row);

}  // namespace moasem::workbooks
