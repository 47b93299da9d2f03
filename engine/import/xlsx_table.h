#pragma once
// A worksheet as a donation table: the header row is the first row with at
// least two non-empty cells.

#include "base/xlsx_reader.h"
#include "engine/import/donation_table.h"

namespace moasem {

// Non-empty rows only, cells trimmed, trailing empty header cells cut and
// data rows cut to the header width. No header row → no headers, no rows.
DonationTable sheetTable(const XlsxSheet& sheet);

}  // namespace moasem
