#include "outputs/xlsx/worksheet_part.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "base/json.h"
#include "outputs/xlsx/cell_ref.h"
#include "outputs/xlsx/xml_text.h"

namespace moasem::xlsx {
namespace {

std::string number(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("a cell number is not finite");
  return value == 0 ? "0" : formatShortestDouble(value);
}

std::string number(std::int64_t value) { return std::to_string(value); }

// Writes the decimal digits of `value` ending at `end`; returns their start.
char* digitsBefore(char* end, std::uint64_t value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value);
  return end;
}

// The XML of one cell (or one row start) gathered on the stack and appended
// to the part at once: this runs for every cell, and appending piece by piece
// cost more than the rest of the writing.
class Chunk {
 public:
  static constexpr std::size_t kCapacity = 128;  // the longest non-formula cell needs under 100

  template <std::size_t N>
  void literal(const char (&text)[N]) {
    std::memcpy(end_, text, N - 1);
    end_ += N - 1;
  }
  void text(std::string_view text) {
    std::memcpy(end_, text.data(), text.size());
    end_ += text.size();
  }
  void decimal(std::int64_t value) {
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
      *end_++ = '-';
      magnitude = 0 - magnitude;
    }
    std::size_t digits = 1;
    for (std::uint64_t rest = magnitude / 10; rest; rest /= 10) ++digits;
    end_ += digits;
    digitsBefore(end_, magnitude);
  }
  void columnName(std::uint32_t column) {
    char letters[4];
    int count = 0;
    for (; column > 0; column = (column - 1) / 26) letters[count++] = static_cast<char>('A' + (column - 1) % 26);
    while (count) *end_++ = letters[--count];
  }
  void appendTo(std::string& out) const { out.append(buffer_, static_cast<std::size_t>(end_ - buffer_)); }

 private:
  char buffer_[kCapacity];
  char* end_ = buffer_;
};

void appendDecimal(std::string& out, std::int64_t value) {
  Chunk chunk;
  chunk.decimal(value);
  chunk.appendTo(out);
}

// `<c r="B12"` and ` s="7"`.
void startCell(Chunk& chunk, std::uint32_t row, std::uint32_t column, StyleId style) {
  chunk.literal("<c r=\"");
  chunk.columnName(column);
  chunk.decimal(row);
  chunk.literal("\"");
  if (style != 0) {
    chunk.literal(" s=\"");
    chunk.decimal(style);
    chunk.literal("\"");
  }
}

void appendFormulaCell(std::string& out, const Formula& v) {
  std::string_view expr = v.expression;
  if (!expr.empty() && expr.front() == '=') expr.remove_prefix(1);
  std::string cached;
  std::visit(
      [&](const auto& c) {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, std::string>) {
          out += " t=\"str\"";
          cached = xmlText(c);
        } else if constexpr (std::is_same_v<C, bool>) {
          out += " t=\"b\"";
          cached = c ? "1" : "0";
        } else if constexpr (!std::is_same_v<C, std::monostate>) {
          cached = number(c);
        }
      },
      v.cached);
  out += "><f>";
  appendXmlText(out, expr);
  out += "</f>";
  if (!std::holds_alternative<std::monostate>(v.cached)) {
    out += "<v>";
    out += cached;
    out += "</v>";
  }
  out += "</c>";
}

void appendCell(std::string& out, std::uint32_t row, std::uint32_t column, const Cell& cell, SharedStrings* strings) {
  if (std::holds_alternative<std::monostate>(cell.value) && cell.style == 0) return;
  Chunk chunk;
  startCell(chunk, row, column, cell.style);
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          chunk.literal("/>");
          chunk.appendTo(out);
        } else if constexpr (std::is_same_v<T, std::string>) {
          if (strings) {
            chunk.literal(" t=\"s\"><v>");
            chunk.decimal(static_cast<std::int64_t>(strings->indexOf(v)));
            chunk.literal("</v></c>");
            chunk.appendTo(out);
          } else {
            chunk.literal(" t=\"inlineStr\"><is>");
            chunk.appendTo(out);
            appendTextElement(out, v);
            out += "</is></c>";
          }
        } else if constexpr (std::is_same_v<T, bool>) {
          if (v) chunk.literal(" t=\"b\"><v>1</v></c>");
          else chunk.literal(" t=\"b\"><v>0</v></c>");
          chunk.appendTo(out);
        } else if constexpr (std::is_same_v<T, Formula>) {
          chunk.appendTo(out);
          appendFormulaCell(out, v);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          chunk.literal("><v>");
          chunk.decimal(v);
          chunk.literal("</v></c>");
          chunk.appendTo(out);
        } else {
          chunk.literal("><v>");
          chunk.text(number(v));  // at most 24 characters
          chunk.literal("</v></c>");
          chunk.appendTo(out);
        }
      },
      cell.value);
}

std::string dimension(const Sheet& sheet) {
  std::uint32_t minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
  for (const auto& [r, cells] : sheet.rows) {
    if (cells.empty()) continue;
    if (minRow == 0) minRow = r;
    maxRow = r;
    std::uint32_t first = cells.begin()->first, last = cells.rbegin()->first;
    minCol = minCol == 0 ? first : std::min(minCol, first);
    maxCol = std::max(maxCol, last);
  }
  if (minRow == 0) return "A1";
  if (minRow == maxRow && minCol == maxCol) return cellRef(minRow, minCol);
  return rangeRef({minRow, minCol, maxRow, maxCol});
}

void checkMerges(const std::vector<CellRange>& merges) {
  for (std::size_t i = 0; i < merges.size(); ++i)
    for (std::size_t j = i + 1; j < merges.size(); ++j) {
      const CellRange &a = merges[i], &b = merges[j];
      bool apart = a.lastRow < b.firstRow || b.lastRow < a.firstRow || a.lastColumn < b.firstColumn ||
                   b.lastColumn < a.firstColumn;
      if (!apart) throw std::invalid_argument("merged ranges overlap: " + rangeRef(a) + " and " + rangeRef(b));
    }
}

void appendSheetProperties(std::string& out, const Sheet& sheet) {
  std::string inner;
  if (!sheet.tabColor.empty()) inner += "<tabColor rgb=\"" + normalizeArgb(sheet.tabColor) + "\"/>";
  if (sheet.pageSetup.fit) inner += "<pageSetUpPr fitToPage=\"1\"/>";
  if (!inner.empty()) out += "<sheetPr>" + inner + "</sheetPr>";
}

void appendSheetView(std::string& out, const Sheet& sheet, bool selected) {
  out += "<sheetViews><sheetView";
  if (!sheet.showGridLines) out += " showGridLines=\"0\"";
  if (selected) out += " tabSelected=\"1\"";
  out += " workbookViewId=\"0\"";
  const FreezePane& f = sheet.freeze;
  if (f.rows == 0 && f.columns == 0) {
    out += "/></sheetViews>";
    return;
  }
  if (f.rows >= kMaxRows || f.columns >= kMaxColumns) throw std::invalid_argument("frozen pane covers the sheet");
  std::string topLeft = cellRef(f.rows + 1, f.columns + 1);
  const char* pane = f.rows && f.columns ? "bottomRight" : f.rows ? "bottomLeft" : "topRight";
  out += "><pane";
  if (f.columns) out += " xSplit=\"" + std::to_string(f.columns) + "\"";
  if (f.rows) out += " ySplit=\"" + std::to_string(f.rows) + "\"";
  out += " topLeftCell=\"" + topLeft + "\" activePane=\"" + pane + "\" state=\"frozen\"/>";
  out += std::string("<selection pane=\"") + pane + "\" activeCell=\"" + topLeft + "\" sqref=\"" + topLeft + "\"/>";
  out += "</sheetView></sheetViews>";
}

void checkSize(double value, double max, const char* what) {
  if (!(value >= 0 && value <= max)) throw std::invalid_argument(what);
}

void appendColumns(std::string& out, const Sheet& sheet) {
  if (sheet.columnWidths.empty()) return;
  out += "<cols>";
  for (const auto& [col, width] : sheet.columnWidths) {
    if (col < 1 || col > kMaxColumns) throw std::invalid_argument("column width for a column outside the sheet");
    checkSize(width, 255, "column width outside 0-255");
    std::string c = std::to_string(col);
    out += "<col min=\"" + c + "\" max=\"" + c + "\" width=\"" + number(width) + "\" customWidth=\"1\"/>";
  }
  out += "</cols>";
}

void appendSheetData(std::string& out, const Sheet& sheet, SharedStrings* strings) {
  out += "<sheetData>";
  auto heights = sheet.rowHeights.begin();
  auto cells = sheet.rows.begin();
  // Rows with cells and rows with only a height, merged in row order.
  while (heights != sheet.rowHeights.end() || cells != sheet.rows.end()) {
    std::uint32_t row;
    if (cells == sheet.rows.end() || (heights != sheet.rowHeights.end() && heights->first < cells->first))
      row = heights->first;
    else
      row = cells->first;
    if (row < 1 || row > kMaxRows) throw std::invalid_argument("row outside the sheet");
    Chunk start;
    start.literal("<row r=\"");
    start.decimal(row);
    start.literal("\"");
    if (heights != sheet.rowHeights.end() && heights->first == row) {
      checkSize(heights->second, 409, "row height outside 0-409");
      start.literal(" ht=\"");
      start.text(number(heights->second));
      start.literal("\" customHeight=\"1\"");
      ++heights;
    }
    if (cells != sheet.rows.end() && cells->first == row) {
      start.literal(">");
      start.appendTo(out);
      for (const auto& [col, cell] : cells->second) appendCell(out, row, col, cell, strings);
      out += "</row>";
      ++cells;
    } else {
      start.literal("/>");
      start.appendTo(out);
    }
  }
  out += "</sheetData>";
}

void appendMerges(std::string& out, const Sheet& sheet) {
  if (sheet.merges.empty()) return;
  checkMerges(sheet.merges);
  out += "<mergeCells count=\"" + std::to_string(sheet.merges.size()) + "\">";
  for (const auto& m : sheet.merges) out += "<mergeCell ref=\"" + rangeRef(m) + "\"/>";
  out += "</mergeCells>";
}

void appendHyperlinks(std::string& out, const Sheet& sheet, const WorksheetRelations& rels) {
  if (sheet.hyperlinks.empty()) return;
  out += "<hyperlinks>";
  for (std::size_t i = 0; i < sheet.hyperlinks.size(); ++i) {
    const Hyperlink& h = sheet.hyperlinks[i];
    out += "<hyperlink ref=\"" + cellRef(h.row, h.column) + "\"";
    if (i < rels.hyperlinks.size() && !rels.hyperlinks[i].empty()) {
      out += " r:id=\"" + rels.hyperlinks[i] + "\"";
    } else {
      std::string_view location = h.location;
      if (!location.empty() && location.front() == '#') location.remove_prefix(1);
      out += " location=\"";
      appendXmlAttribute(out, location);
      out += "\"";
    }
    if (!h.tooltip.empty()) {
      out += " tooltip=\"";
      appendXmlAttribute(out, h.tooltip);
      out += "\"";
    }
    out += "/>";
  }
  out += "</hyperlinks>";
}

void appendPrintSettings(std::string& out, const Sheet& sheet) {
  const PageSetup& p = sheet.pageSetup;
  if (p.centerHorizontally || p.printGridLines) {
    out += "<printOptions";
    if (p.centerHorizontally) out += " horizontalCentered=\"1\"";
    if (p.printGridLines) out += " gridLines=\"1\"";
    out += "/>";
  }
  const PageMargins& m = p.margins;
  for (double v : {m.left, m.right, m.top, m.bottom, m.header, m.footer}) checkSize(v, 49, "page margin outside 0-49 in");
  out += "<pageMargins left=\"" + number(m.left) + "\" right=\"" + number(m.right) + "\" top=\"" + number(m.top) +
         "\" bottom=\"" + number(m.bottom) + "\" header=\"" + number(m.header) + "\" footer=\"" + number(m.footer) +
         "\"/>";
  out += "<pageSetup paperSize=\"" + std::to_string(p.paperSize) + "\" orientation=\"" +
         (p.orientation == Orientation::Landscape ? "landscape" : "portrait") + "\"";
  if (p.fit)
    out += " fitToWidth=\"" + std::to_string(p.fit->width) + "\" fitToHeight=\"" + std::to_string(p.fit->height) + "\"";
  out += "/>";
  const HeaderFooter& hf = sheet.headerFooter;
  if (hf.oddHeader.empty() && hf.oddFooter.empty()) return;
  out += "<headerFooter>";
  if (!hf.oddHeader.empty()) out += "<oddHeader>" + xmlText(hf.oddHeader) + "</oddHeader>";
  if (!hf.oddFooter.empty()) out += "<oddFooter>" + xmlText(hf.oddFooter) + "</oddFooter>";
  out += "</headerFooter>";
}

}  // namespace

std::string worksheetPartXml(const Sheet& sheet, bool selected, SharedStrings* strings,
                             const WorksheetRelations& relations) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
  appendSheetProperties(out, sheet);
  out += "<dimension ref=\"" + dimension(sheet) + "\"/>";
  appendSheetView(out, sheet, selected);
  out += "<sheetFormatPr defaultRowHeight=\"15\"/>";
  appendColumns(out, sheet);
  appendSheetData(out, sheet, strings);
  appendMerges(out, sheet);
  appendHyperlinks(out, sheet, relations);
  appendPrintSettings(out, sheet);
  if (!relations.drawing.empty()) out += "<drawing r:id=\"" + relations.drawing + "\"/>";
  return out + "</worksheet>";
}

}  // namespace moasem::xlsx
