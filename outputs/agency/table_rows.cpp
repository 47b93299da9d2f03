/*
 * Gives table rows and merged heading rows one shared look, so sheets built from them match. Each
 * writer fills in a look, turns it into a style of the workbook and writes to the sheet, setting
 * the row height as it goes. Cell writers pick alignment and number format from the type the value
 * holds, so a caller steers the look by passing text, a number or nothing. Two further helpers
 * work out a sum value and a column width without touching a sheet.
 */
#include "outputs/agency/table_rows.h"

#include <algorithm>

#include "outputs/workbooks/sheet_cells.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem::agency {
namespace {

using workbooks::Look;
using xlsx::HorizontalAlignment;
using xlsx::VerticalAlignment;

bool isText(const xlsx::CellValue& value) { return std::holds_alternative<std::string>(value); }

// Styles each cell of the row, not just the first: a merged range takes its borders from the cells
// beneath, so the title's bottom line would otherwise stop after the first column.
void mergedRow(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string text, const Look& look,
               double height) {
  xlsx::StyleId style = workbooks::lookStyle(book, look);
  sheet.set(row, 1, std::move(text), style);
  for (std::uint32_t c = 2; c <= columns; ++c) sheet.setStyle(row, c, style);
  // With columns at 0 the range would end before it starts, so it is held at one cell.
  sheet.merge(row, 1, row, std::max<std::uint32_t>(columns, 1));
  sheet.rowHeights[row] = height;
}

}  // namespace

void writeTableHeader(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, const std::vector<std::string>& headers) {
  Look look = workbooks::headerLook();
  look.size = 10;
  xlsx::StyleId style = workbooks::lookStyle(book, look);
  std::uint32_t c = 1;
  for (const auto& h : headers) sheet.set(row, c++, h, style);
  sheet.rowHeights[row] = 24;
}

// An empty value takes the number branch here, while putTotalCell treats it like text.
void putDataCell(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t column, xlsx::CellValue value,
                 const std::string& numberFormat) {
  Look look;
  look.border = workbooks::thinBox();
  if (isText(value)) {
    look.horizontal = column == 1 ? HorizontalAlignment::Center : HorizontalAlignment::Left;
    look.indent = column == 1 ? 0 : 1;
  } else {
    look.horizontal = HorizontalAlignment::Right;
    look.numberFormat = numberFormat;
  }
  workbooks::put(book, sheet, row, column, std::move(value), look);
  // Each cell sets the row height again, so a different height must be set after the row's last
  // cell.
  sheet.rowHeights[row] = kDataRowHeight;
}

void putTotalCell(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t column, xlsx::CellValue value,
                  const std::string& numberFormat) {
  Look look = workbooks::totalLook();
  look.size = 10;
  // Empty total cells are still written with the full look, so fill and borders run unbroken
  // across the row.
  bool empty = std::holds_alternative<std::monostate>(value);
  if (isText(value) || empty) {
    look.horizontal = HorizontalAlignment::Center;
  } else {
    look.horizontal = HorizontalAlignment::Right;
    look.numberFormat = numberFormat;
  }
  workbooks::put(book, sheet, row, column, std::move(value), look);
  sheet.rowHeights[row] = kTotalRowHeight;
}

void writeLedgerTitle(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string text) {
  Look look;
  look.size = 16;
  look.bold = true;
  look.horizontal = HorizontalAlignment::Center;
  look.border.bottom = workbooks::mediumOutline();
  mergedRow(book, sheet, row, columns, std::move(text), look, 32);
}

void writeLedgerBlockHeading(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string text) {
  Look look;
  look.size = 11;
  look.bold = true;
  look.horizontal = HorizontalAlignment::Left;
  // The row is taller than the text needs; bottom alignment keeps the heading close to the table
  // under it.
  look.vertical = VerticalAlignment::Bottom;
  look.indent = 1;
  mergedRow(book, sheet, row, columns, std::move(text), look, 24);
}

void writeLedgerNote(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string text) {
  Look look;
  look.size = 9;
  look.horizontal = HorizontalAlignment::Left;
  look.indent = 1;
  look.wrap = true;
  mergedRow(book, sheet, row, columns, std::move(text), look, 18);
}

// Column 3 with rows 4 to 9 gives SUM(C4:C9). The total goes along with the formula, so it must
// equal the sum of those rows. Without rows the range would run backwards, as in C4:C3, and take
// in cells outside the data.
xlsx::CellValue columnSum(std::uint32_t column, std::uint32_t firstRow, std::uint32_t lastRow, std::int64_t total) {
  if (lastRow < firstRow) return total;
  return workbooks::formulaValue("SUM(" + xlsx::cellRef(firstRow, column) + ":" + xlsx::cellRef(lastRow, column) + ")", total);
}

// With limits 10 and 18, length 5 gives 8.5 and is raised to 10; length 12 gives 20.4 and is cut
// to 18.
double headerWidth(std::string_view header, double low, double high) {
  double width = static_cast<double>(workbooks::textLength(header)) * 1.7;
  return std::max(low, std::min(high, width));
}

}  // namespace moasem::agency
