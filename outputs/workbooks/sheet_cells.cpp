/*
 * Shared helpers that turn values into cells and estimate how much room texts need. Both `put`
 * versions blank out empty texts before storing them and differ only in how they get the style id.
 */
#include "outputs/workbooks/sheet_cells.h"

#include <cmath>

#include "base/utf8.h"

namespace moasem::workbooks {

namespace {

// An empty text is an empty cell, not a text of length 0.
void emptyTextToEmptyCell(xlsx::CellValue& value) {
  if (const auto* text = std::get_if<std::string>(&value); text && text->empty()) value = std::monostate{};
}

}  // namespace

void put(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t column, xlsx::CellValue value, const Look& look) {
  emptyTextToEmptyCell(value);
  sheet.set(row, column, std::move(value), lookStyle(workbook, look));
}

void put(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t column, xlsx::CellValue value, LazyLookStyle& style) {
  emptyTextToEmptyCell(value);
  sheet.set(row, column, std::move(value), style.id(workbook));
}

xlsx::CellValue numberValue(double value) {
  // Below 9e15 a double still holds whole numbers exactly and the cast fits 64 bits. So 1300.0
  // becomes the integer 1300, 0.5 stays a double, and NaN or infinity becomes 0.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9e15) return static_cast<std::int64_t>(value);
  return std::isfinite(value) ? value : 0.0;
}

xlsx::CellValue formulaValue(std::string expression, std::int64_t result) { return xlsx::Formula{std::move(expression), result}; }

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Empty parts keep their separators, so "a", "", "b" joined with ", " gives "a, , b";
    // `joinPresent` filters them out first.
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

std::string joinPresent(const std::vector<std::string>& parts) {
  std::vector<std::string> present;
  for (const auto& p : parts)
    if (!p.empty()) present.push_back(p);
  return joined(present, " · ");
}

std::size_t textLength(std::string_view text) { return countCodePoints(text); }

std::size_t wrappedLines(std::string_view text, std::size_t perLine) {
  if (perLine == 0) perLine = 1;
  std::size_t length = textLength(text);
  // Rounds up, so 21 code points at 10 per line need 3 lines. An empty text still counts as one
  // line.
  return length == 0 ? 1 : (length + perLine - 1) / perLine;
}

void setColumnWidths(xlsx::Sheet& sheet, const std::vector<double>& widths) {
  // Columns count from 1, the vector from 0.
  for (std::size_t i = 0; i < widths.size(); ++i) sheet.columnWidths[static_cast<std::uint32_t>(i + 1)] = widths[i];
}

Look withFormat(Look look, std::string numberFormat) {
  look.numberFormat = std::move(numberFormat);
  return look;
}

}  // namespace moasem::workbooks
