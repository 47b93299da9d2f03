#pragma once
// The donor table ("후원자별 정산"): one row per donor of a group, the
// per-source columns when two or more sources carry donations, and a total.

#include <cstdint>

#include "engine/import/import_types.h"
#include "outputs/workbooks/blocks.h"

namespace moasem::workbooks {

// Number of columns the table takes for this group.
std::uint32_t donorTableColumns(const GroupTotal& group);

// Writes the header at `headerRow`, the donors and the total row; sets the
// column widths and freezes below the header (the caller repeats the header
// row on printed pages).
// Returns the row after the total.
std::uint32_t writeDonorTable(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t headerRow, const GroupTotal& group, std::int64_t unitKrw);

}  // namespace moasem::workbooks
