/*
 * Writes A1-style references from 1-based row and column numbers, the longer forms being put
 * together from the shorter ones.
 */
#include "outputs/xlsx/cell_ref.h"

#include <algorithm>

namespace moasem::xlsx {

std::string columnName(std::uint32_t column) {
  std::string name;
  while (column > 0) {
    // Letters have no zero digit, so the number drops by one before each division: 28 gives 'B',
    // then 1 gives 'A', reversed to "AB".
    --column;
    name += static_cast<char>('A' + column % 26);
    column /= 26;
  }
  std::reverse(name.begin(), name.end());
  return name;
}

std::string cellRef(std::uint32_t row, std::uint32_t column) { return columnName(column) + std::to_string(row); }

std::string rangeRef(const CellRange& r) { return cellRef(r.firstRow, r.firstColumn) + ":" + cellRef(r.lastRow, r.lastColumn); }

std::string quotedSheetName(std::string_view name) {
  std::string out = "'";
  for (char c : name) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string cellLocation(std::string_view sheetName, std::uint32_t row, std::uint32_t column) {
  return quotedSheetName(sheetName) + "!" + cellRef(row, column);
}

}  // namespace moasem::xlsx
