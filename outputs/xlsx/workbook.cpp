/*
 * Puts cells, styles, merges and links into the in-memory sheets after checking their positions.
 * Lookups check nothing and create nothing.
 */
#include "outputs/xlsx/workbook.h"

#include <stdexcept>

namespace moasem::xlsx {
namespace {

void checkPosition(std::uint32_t row, std::uint32_t column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) throw std::out_of_range("cell outside the sheet");
}

}  // namespace

Cell& Sheet::set(std::uint32_t row, std::uint32_t column, CellValue value, StyleId style) {
  // Comes before rows[row], so a bad position throws without touching the sheet.
  checkPosition(row, column);
  return rows[row].assign(column, Cell{std::move(value), style});
}

Cell& Sheet::set(std::uint32_t row, std::uint32_t column, const char* text, StyleId style) {
  // The explicit CellValue selects the other overload; passing the bare pointer on would call this
  // function again.
  return set(row, column, CellValue(std::string(text)), style);
}

Cell& Sheet::setStyle(std::uint32_t row, std::uint32_t column, StyleId style) {
  checkPosition(row, column);
  Cell& cell = rows[row][column];
  cell.style = style;
  return cell;
}

const Cell* Sheet::find(std::uint32_t row, std::uint32_t column) const {
  auto r = rows.find(row);
  if (r == rows.end()) return nullptr;
  auto c = r->second.find(column);
  return c == r->second.end() ? nullptr : &c->second;
}

// The const version does the lookup; the cast only takes back the const added for that call.
Cell* Sheet::find(std::uint32_t row, std::uint32_t column) { return const_cast<Cell*>(static_cast<const Sheet*>(this)->find(row, column)); }

void Sheet::merge(std::uint32_t firstRow, std::uint32_t firstColumn, std::uint32_t lastRow, std::uint32_t lastColumn) {
  checkPosition(firstRow, firstColumn);
  checkPosition(lastRow, lastColumn);
  if (lastRow < firstRow || lastColumn < firstColumn) throw std::invalid_argument("merge range is reversed");
  if (firstRow == lastRow && firstColumn == lastColumn) return;
  // Overlap with earlier merges is not tested here: checkMerges throws for it when the sheet is
  // written.
  merges.push_back({firstRow, firstColumn, lastRow, lastColumn});
}

void Sheet::linkTo(std::uint32_t row, std::uint32_t column, std::string location) {
  checkPosition(row, column);
  // url and tooltip stay empty, as a link has either a location or a url.
  hyperlinks.push_back({row, column, std::move(location), {}, {}});
}

Sheet& Workbook::addSheet(std::string name) {
  sheets.emplace_back();
  sheets.back().name = std::move(name);
  return sheets.back();
}

}  // namespace moasem::xlsx
