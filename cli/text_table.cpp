/*
 * Lays out rows in two passes: the first finds the widest cell of each column, the second pads
 * every cell to that width. Both measure with displayWidth, so the padding count cannot drop below
 * zero.
 */
#include "cli/text_table.h"

#include <algorithm>

#include "base/utf8.h"

namespace moasem::cli {
namespace {

bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::size_t displayWidth(std::string_view text) {
  std::size_t width = 0;
  // nextCodePoint moves pos forward itself, which is why the loop has no step. "가a" is four bytes
  // but 2 + 1 = 3 cells.
  for (std::size_t pos = 0; pos < text.size();) width += isWide(nextCodePoint(text, pos)) ? 2 : 1;
  return width;
}

std::string TextTable::text(std::string_view indent) const {
  // The alignments fix the number of columns: cells beyond them are ignored, and a shorter row
  // simply ends early.
  std::vector<std::size_t> widths(aligns_.size(), 0);
  for (const auto& row : rows_)
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) widths[c] = std::max(widths[c], displayWidth(row[c]));
  std::string out;
  for (const auto& row : rows_) {
    std::string line(indent);
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
      // In a column as wide as "받는 곳" (7 cells), "합계" takes 4 and gets 3 spaces, placed before or
      // after it by the column's alignment.
      const std::string padding(widths[c] - displayWidth(row[c]), ' ');
      if (c > 0) line += "  ";
      if (aligns_[c] == Align::right) line += padding + row[c];
      else line += row[c] + padding;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace moasem::cli
