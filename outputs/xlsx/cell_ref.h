#pragma once
// A1-style references.

#include <cstdint>
#include <string>
#include <string_view>

#include "outputs/xlsx/workbook.h"

namespace moasem::xlsx {

std::string columnName(std::uint32_t column);                  // 1 → "A", 27 → "AA"
std::string cellRef(std::uint32_t row, std::uint32_t column);  // (1, 1) → "A1"
std::string rangeRef(const CellRange& range);                  // "A1:C2"
// A sheet name as formulas and links write it: always quoted, inner
// apostrophes doubled ("'It''s'").
std::string quotedSheetName(std::string_view name);
// "'개요'!A1": the location of a cell for an internal link.
std::string cellLocation(std::string_view sheetName, std::uint32_t row, std::uint32_t column);

}  // namespace moasem::xlsx
