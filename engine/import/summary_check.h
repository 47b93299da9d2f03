#pragma once
// Comparing a workbook's per-streamer summary sheet with its donation rows.

#include <optional>

#include "base/xlsx_reader.h"
#include "engine/import/donation_table.h"
#include "engine/import/import_types.h"

namespace moasem {

// Nothing when the workbook has no summary sheet (name like "스트리머별 총합"
// or "BJ별 합계"), the sheet lacks its name or value column, or the donation
// table lacks group or amount columns. `rows` are the donation table's data
// rows as read (total rows are skipped here).
std::optional<SummaryCheck> summaryCheckOf(const XlsxWorkbook& workbook, const DonationTable& donations, const ColumnLayout& layout);

}  // namespace moasem
