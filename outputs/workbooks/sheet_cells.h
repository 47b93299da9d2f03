#pragma once
// Small helpers the workbook builders share for putting values in cells.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/workbooks/blocks.h"

namespace moasem::workbooks {

// Writes one cell with the given look.
void put(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t column, xlsx::CellValue value, const Look& look);

// A look whose style is registered at its first use: a loop over many cells
// looks it up once, and ids come out in the same order as with put(Look).
class LazyLookStyle {
 public:
  explicit LazyLookStyle(const Look& look) : look_(look) {}
  xlsx::StyleId id(xlsx::Workbook& workbook) {
    if (!id_) id_ = lookStyle(workbook, look_);
    return *id_;
  }

 private:
  const Look& look_;
  std::optional<xlsx::StyleId> id_;
};

void put(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t column, xlsx::CellValue value, LazyLookStyle& style);

// A whole number as an integer cell, anything else as a double.
xlsx::CellValue numberValue(double value);

// A formula with the value it computes to.
xlsx::CellValue formulaValue(std::string expression, std::int64_t result);

// Strings joined with a separator.
std::string joined(const std::vector<std::string>& parts, std::string_view separator);

// The non-empty parts joined with " · ".
std::string joinPresent(const std::vector<std::string>& parts);

// Number of code points of a text.
std::size_t textLength(std::string_view text);

// Lines a wrapped text needs in a column holding `perLine` characters.
std::size_t wrappedLines(std::string_view text, std::size_t perLine);

// Sets the width of columns 1.. in order.
void setColumnWidths(xlsx::Sheet& sheet, const std::vector<double>& widths);

Look withFormat(Look look, std::string numberFormat);

}  // namespace moasem::workbooks
