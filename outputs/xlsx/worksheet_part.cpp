/*
 * Writes one sheet as worksheet XML in two passes over its cells. sheetTextIndices goes first: it
 * checks the style ids and collects one shared-string index per text cell. worksheetPartXml then
 * walks the cells in the same order and takes those indices one by one through a TextCursor, so
 * the sheet must not change between the two calls. The cell data goes into a raw buffer whose room
 * has to be asked for ahead of writing, while the smaller parts before and after it are ordinary
 * strings.
 */
#include "outputs/xlsx/worksheet_part.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "base/json.h"
#include "outputs/xlsx/cell_ref.h"
#include "outputs/xlsx/xml_text.h"

namespace moasem::xlsx {
namespace {

// NaN and infinity have no form in a cell number, so they throw. Negative zero also equals 0 and
// is written as "0".
std::string number(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("a cell number is not finite");
  return value == 0 ? "0" : formatShortestDouble(value);
}

std::string number(std::int64_t value) { return std::to_string(value); }

// The sheet data, written straight into one growing buffer: this runs for
// every cell, and appending to a string piece by piece cost more than the
// rest of the writing. Callers make room for what they write next.
class SheetText {
 public:
  static constexpr std::size_t kCellRoom = 128;  // the longest cell short of texts and formulas needs under 100

  // Ensures n free bytes. The other writers, apart from append, copy without checking, so the
  // caller has to have asked for enough beforehand.
  void makeRoom(std::size_t n) {
    if (capacity_ - size_ < n) grow(n);
  }
  template <std::size_t N>
  void literal(const char (&text)[N]) {
    // N counts the literal's closing zero byte, which must not reach the output.
    std::memcpy(data_.get() + size_, text, N - 1);
    size_ += N - 1;
  }
  void text(std::string_view text) {
    std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void append(std::string_view text) {
    makeRoom(text.size());
    this->text(text);
  }
  void decimal(std::int64_t value) {
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
      data_[size_++] = '-';
      // Negated as unsigned because the smallest int64 has no positive counterpart: its magnitude
      // of 2^63 fits only the unsigned type.
      magnitude = 0 - magnitude;
    }
    std::size_t digits = 1;
    // Counts the digits first so they can be filled in from the right. For 255 the limits 10 and
    // 100 are reached and 1000 is not, giving 3. The test for 20 digits stops the loop before
    // limit, which overflows after 10^19, is compared again.
    for (std::uint64_t limit = 10; digits < 20 && magnitude >= limit; limit *= 10) ++digits;
    size_ += digits;
    char* end = data_.get() + size_;
    do {
      *--end = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude);
  }
  void columnName(std::uint32_t column) {
    char letters[4];
    int count = 0;
    // Column letters are base 26 without a zero digit, hence the column - 1 in both places. The
    // last letter comes out first: 28 gives B from 27 % 26 = 1, then 27 / 26 = 1 gives A, and
    // writing them in reverse makes "AB".
    for (; column > 0; column = (column - 1) / 26) letters[count++] = static_cast<char>('A' + (column - 1) % 26);
    while (count) data_[size_++] = letters[--count];
  }
  // Points into the buffer, so it holds only until the next growth replaces that buffer.
  std::string_view view() const { return {data_.get(), size_}; }

  // The row number as its cells' references end: written once per row.
  struct RowDigits {
    char text[8] = {};  // rows have at most 7 digits
    std::size_t size = 0;
  };
  static RowDigits rowDigits(std::uint32_t row) {
    RowDigits digits;
    // Digits are filled in from the right end of seven places, then moved to the front. Row
    // 1048576 uses all seven; row 42 uses the last two and ends with size 2.
    char* end = digits.text + 7;
    char* first = end;
    do {
      *--first = static_cast<char>('0' + row % 10);
      row /= 10;
    } while (row);
    digits.size = static_cast<std::size_t>(end - first);
    std::memmove(digits.text, first, digits.size);
    return digits;
  }
  void rowDigits(const RowDigits& digits) {
    // The fixed length needs eight free bytes even for a one-digit row. The surplus bytes are
    // overwritten by the next write, because size_ advances by the digits alone.
    std::memcpy(data_.get() + size_, digits.text, sizeof digits.text);  // whole, then only its digits kept
    size_ += digits.size;
  }

 private:
  void grow(std::size_t n) {
    // At least doubles the buffer, so the copying stays cheap over many cells, and always leaves
    // room for n more bytes. The first allocation is 65536 bytes or more.
    std::size_t capacity = std::max({2 * capacity_, size_ + n, std::size_t{1} << 16});
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0, capacity_ = 0;
};

// `<c r="B12"` and ` s="7"`.
void startCell(SheetText& out, const SheetText::RowDigits& row, std::uint32_t column, StyleId style) {
  // Leaves the tag open, so that the caller can add a type attribute or close it, and relies on
  // the room made by appendCell.
  out.literal("<c r=\"");
  out.columnName(column);
  out.rowDigits(row);
  out.literal("\"");
  // Readers take a cell without this attribute as style 0.
  if (style != 0) {
    out.literal(" s=\"");
    out.decimal(style);
    out.literal("\"");
  }
}

void appendFormulaCell(std::string& out, const Formula& v) {
  std::string_view expr = v.expression;
  if (!expr.empty() && expr.front() == '=') expr.remove_prefix(1);
  // The type attribute depends on the cached value and belongs in the tag that is still open, so
  // the value is converted now and written only after the formula.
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
          // A cached number needs no type attribute. With nothing cached, both the attribute and
          // the value element are left out.
          cached = number(c);
        }
      },
      v.cached);
  out += "><f>";
  appendXmlText(out, expr);
  out += "</f>";
  // Tests the variant and not the text, so a cached empty string still gets its value element.
  if (!std::holds_alternative<std::monostate>(v.cached)) {
    out += "<v>";
    out += cached;
    out += "</v>";
  }
  out += "</c>";
}

// The shared-string indices still to be written, or none for inline texts.
struct TextCursor {
  const std::uint32_t* next = nullptr;
  bool shared = false;
};

void appendCell(SheetText& out, const SheetText::RowDigits& row, std::uint32_t column, const Cell& cell, TextCursor& texts) {
  // An empty cell in the default style shows nothing and is skipped. No shared index is lost by
  // this, since only string cells have one.
  if (std::holds_alternative<std::monostate>(cell.value) && cell.style == 0) return;
  // Covers the tag, reference, style and any number. Inline texts and formulas can be of any
  // length, so they go through append, which makes its own room.
  out.makeRoom(SheetText::kCellRoom);
  startCell(out, row, column, cell.style);
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          out.literal("/>");
        } else if constexpr (std::is_same_v<T, std::string>) {
          if (texts.shared) {
            out.literal(" t=\"s\"><v>");
            // Takes one index per text cell, in the row and column order in which sheetTextIndices
            // stored them. Skipping a text here without taking its index would shift every later
            // text to the wrong cell.
            out.decimal(*texts.next++);
            out.literal("</v></c>");
          } else {
            std::string xml = " t=\"inlineStr\"><is>";
            appendTextElement(xml, v);
            xml += "</is></c>";
            out.append(xml);
          }
        } else if constexpr (std::is_same_v<T, bool>) {
          if (v) out.literal(" t=\"b\"><v>1</v></c>");
          else out.literal(" t=\"b\"><v>0</v></c>");
        } else if constexpr (std::is_same_v<T, Formula>) {
          std::string xml;
          appendFormulaCell(xml, v);
          out.append(xml);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          out.literal("><v>");
          out.decimal(v);
          out.literal("</v></c>");
        } else {
          out.literal("><v>");
          out.text(number(v));  // at most 24 characters
          out.literal("</v></c>");
        }
      },
      cell.value);
}

// Finds the box around all stored cells, using 0 for "none yet" as numbering starts at 1. It
// relies on rows and columns being in ascending order: the first row with cells is the top, the
// last one the bottom. Cells in B2, D2 and A5 give A2:D5, though no cell is stored in A2.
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

// Compares each pair once, so the time grows with the square of the number of merges. Two ranges
// are apart when one ends before the other begins, by rows or by columns. A1:B2 and B2:C3 pass
// none of the four tests, as both hold B2, and throw.
void checkMerges(const std::vector<CellRange>& merges) {
  for (std::size_t i = 0; i < merges.size(); ++i)
    for (std::size_t j = i + 1; j < merges.size(); ++j) {
      const CellRange &a = merges[i], &b = merges[j];
      bool apart = a.lastRow < b.firstRow || b.lastRow < a.firstRow || a.lastColumn < b.firstColumn || b.lastColumn < a.firstColumn;
      if (!apart) throw std::invalid_argument("merged ranges overlap: " + rangeRef(a) + " and " + rangeRef(b));
    }
}

void appendSheetProperties(std::string& out, const Sheet& sheet) {
  std::string inner;
  if (!sheet.tabColor.empty()) inner += "<tabColor rgb=\"" + normalizeArgb(sheet.tabColor) + "\"/>";
  // Switches on the fit mode in which the fitToWidth and fitToHeight written by
  // appendPrintSettings take effect.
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
  // At least one row and one column must remain to scroll, which also keeps the cell computed next
  // inside the sheet.
  if (f.rows >= kMaxRows || f.columns >= kMaxColumns) throw std::invalid_argument("frozen pane covers the sheet");
  // The first cell that scrolls: one frozen row and two frozen columns give C2.
  std::string topLeft = cellRef(f.rows + 1, f.columns + 1);
  // The active pane is the one that scrolls: below frozen rows, right of frozen columns, or both.
  const char* pane = f.rows && f.columns ? "bottomRight" : f.rows ? "bottomLeft" : "topRight";
  out += "><pane";
  if (f.columns) out += " xSplit=\"" + std::to_string(f.columns) + "\"";
  if (f.rows) out += " ySplit=\"" + std::to_string(f.rows) + "\"";
  out += " topLeftCell=\"" + topLeft + "\" activePane=\"" + pane + "\" state=\"frozen\"/>";
  out += std::string("<selection pane=\"") + pane + "\" activeCell=\"" + topLeft + "\" sqref=\"" + topLeft + "\"/>";
  out += "</sheetView></sheetViews>";
}

void checkSize(double value, double max, const char* what) {
  // Negated so that NaN, which fails both comparisons, throws as well.
  if (!(value >= 0 && value <= max)) throw std::invalid_argument(what);
}

void appendColumns(std::string& out, const Sheet& sheet) {
  if (sheet.columnWidths.empty()) return;
  out += "<cols>";
  for (const auto& [col, width] : sheet.columnWidths) {
    // Callers fill columnWidths directly, so the column numbers have had no check until now.
    if (col < 1 || col > kMaxColumns) throw std::invalid_argument("column width for a column outside the sheet");
    checkSize(width, 255, "column width outside 0-255");
    std::string c = std::to_string(col);
    out += "<col min=\"" + c + "\" max=\"" + c + "\" width=\"" + number(width) + "\" customWidth=\"1\"/>";
  }
  out += "</cols>";
}

void appendSheetData(SheetText& out, const Sheet& sheet, TextCursor texts) {
  auto heights = sheet.rowHeights.begin();
  auto cells = sheet.rows.begin();
  // Rows with cells and rows with only a height, merged in row order.
  while (heights != sheet.rowHeights.end() || cells != sheet.rows.end()) {
    std::uint32_t row;
    // Takes the smaller of the two next row numbers. A row found in both lists is written once and
    // both iterators move on: heights for rows 1 and 3 with cells in 3 and 4 give rows 1, 3, 4.
    if (cells == sheet.rows.end() || (heights != sheet.rowHeights.end() && heights->first < cells->first)) row = heights->first;
    else row = cells->first;
    if (row < 1 || row > kMaxRows) throw std::invalid_argument("row outside the sheet");
    // Enough for the row's own tag with its height; each cell asks for its own room.
    out.makeRoom(SheetText::kCellRoom);
    out.literal("<row r=\"");
    out.decimal(row);
    out.literal("\"");
    if (heights != sheet.rowHeights.end() && heights->first == row) {
      // A height computed from a very long text is held to the tallest row a
      // sheet can have; the text still wraps inside it.
      checkSize(heights->second, std::numeric_limits<double>::max(), "row height not a size");
      out.literal(" ht=\"");
      // NaN, negative and infinite heights have thrown by now, so only the upper limit is left to
      // apply: 500 is written as 409.
      out.text(number(std::min(heights->second, kMaxRowHeight)));
      out.literal("\" customHeight=\"1\"");
      ++heights;
    }
    if (cells != sheet.rows.end() && cells->first == row) {
      out.literal(">");
      const SheetText::RowDigits digits = SheetText::rowDigits(row);
      for (const auto& [col, cell] : cells->second) appendCell(out, digits, col, cell, texts);
      // Uses append because the last cell may have used up the room that was made for it.
      out.append("</row>");
      ++cells;
    } else {
      out.literal("/>");
    }
  }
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
    // The relation ids run parallel to the sheet's links. A missing or empty id marks a link into
    // this workbook, which is written by its location instead.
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
  // Margins are written even when they are the defaults, so all six are checked for each sheet.
  for (double v : {m.left, m.right, m.top, m.bottom, m.header, m.footer}) checkSize(v, 49, "page margin outside 0-49 in");
  out += "<pageMargins left=\"" + number(m.left) + "\" right=\"" + number(m.right) + "\" top=\"" + number(m.top) + "\" bottom=\"" + number(m.bottom) +
         "\" header=\"" + number(m.header) + "\" footer=\"" + number(m.footer) + "\"/>";
  out += "<pageSetup paperSize=\"" + std::to_string(p.paperSize) + "\" orientation=\"" +
         (p.orientation == Orientation::Landscape ? "landscape" : "portrait") + "\"";
  if (p.fit) out += " fitToWidth=\"" + std::to_string(p.fit->width) + "\" fitToHeight=\"" + std::to_string(p.fit->height) + "\"";
  out += "/>";
  const HeaderFooter& hf = sheet.headerFooter;
  if (hf.oddHeader.empty() && hf.oddFooter.empty()) return;
  out += "<headerFooter>";
  if (!hf.oddHeader.empty()) out += "<oddHeader>" + xmlText(hf.oddHeader) + "</oddHeader>";
  if (!hf.oddFooter.empty()) out += "<oddFooter>" + xmlText(hf.oddFooter) + "</oddFooter>";
  out += "</headerFooter>";
}

}  // namespace

// Needed before worksheetPartXml whenever texts are shared. With null strings it still checks the
// style ids and returns an empty list.
SheetTextIndices sheetTextIndices(const Sheet& sheet, SharedStrings* strings, std::size_t styleCount) {
  SheetTextIndices indices;
  for (const auto& [row, cells] : sheet.rows)
    for (const auto& [col, cell] : cells) {
      if (cell.style >= styleCount) throw std::invalid_argument("sheet '" + sheet.name + "': unknown style id " + std::to_string(cell.style));
      // Only plain string cells get an index. A formula's cached text is written in its own cell,
      // so it must not take a place in this list.
      if (strings)
        if (const auto* text = std::get_if<std::string>(&cell.value)) indices.push_back(static_cast<std::uint32_t>(strings->indexOf(*text)));
    }
  return indices;
}

std::string worksheetPartXml(const Sheet& sheet, bool selected, const SheetTextIndices* texts, const WorksheetRelations& relations) {
  std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
  appendSheetProperties(head, sheet);
  head += "<dimension ref=\"" + dimension(sheet) + "\"/>";
  appendSheetView(head, sheet, selected);
  head += "<sheetFormatPr defaultRowHeight=\"15\"/>";
  appendColumns(head, sheet);
  head += "<sheetData>";
  SheetText data;
  // Null texts means inline strings. The separate flag is needed because the data pointer of an
  // empty list may be null too, although sharing is on.
  appendSheetData(data, sheet, TextCursor{texts ? texts->data() : nullptr, texts != nullptr});
  std::string tail = "</sheetData>";
  // The worksheet schema fixes the order of these elements: merges, links, print settings, then
  // the drawing. New elements have to go in at their place in that sequence.
  appendMerges(tail, sheet);
  appendHyperlinks(tail, sheet, relations);
  appendPrintSettings(tail, sheet);
  if (!relations.drawing.empty()) tail += "<drawing r:id=\"" + relations.drawing + "\"/>";
  tail += "</worksheet>";
  std::string out;
  // Reserving the full length lets the three pieces be joined without the large text being copied
  // again by regrowth.
  out.reserve(head.size() + data.view().size() + tail.size());
  out += head;
  out += data.view();
  out += tail;
  return out;
}

}  // namespace moasem::xlsx
