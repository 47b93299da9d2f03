/*
 * Writes the building blocks of a spreadsheet onto a sheet: title rows, section headings, notes,
 * table headers, borders and signature lines, plus page setup and a header watermark. A Look
 * describes a cell's appearance, lookStyle turns it into a style id of the workbook, and mergedRow
 * writes the full-width rows with it. Block writers that return a row number return the next free
 * row, so blocks can be stacked. newWorkbook comes first, because its font is the one later styles
 * take over. Borders are added to cells already written, and finishWorkbook and applyWatermark
 * touch just what exists when they run.
 */
#include "outputs/workbooks/blocks.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/base64.h"
#include "base/utf8.h"
#include "engine/common/code_points.h"
#include "engine/common/date_text.h"
#include "outputs/xlsx/xlsx_writer.h"

namespace moasem::workbooks {

using xlsx::BorderSide;
using xlsx::BorderStyle;
using xlsx::HorizontalAlignment;
using xlsx::VerticalAlignment;

std::string workbookFontName(bool windows) { return windows ? kWindowsFontName : kDefaultFontName; }

std::string unitWord(std::int64_t unitKrw) { return unitKrw == 1 ? "후원 금액" : "후원하트"; }

// The representative mark wins when both flags are set.
std::string groupTitle(std::string_view name, bool isRepresentative, bool isUnassigned) {
  std::string out(name);
  if (isRepresentative) out += "  ★ 대표";
  else if (isUnassigned) out += "  (미지정)";
  return out;
}

std::string tagWithDocNo(std::string_view title, std::string_view docNo) {
  std::string out(title);
  if (!docNo.empty()) {
    out += " · 문서번호 ";
    out += docNo;
  }
  return out;
}

// Existing white space goes first so that no gap is doubled: "지급 명세서" becomes "지 급 명 세 서". Working
// by code point keeps the bytes of a Hangul syllable together.
std::string spacedTitle(std::string_view title) {
  std::string out;
  for (char32_t c : decodeCodePoints(removeWhiteSpace(title))) {
    if (!out.empty()) out += ' ';
    appendCodePoint(out, c);
  }
  return out;
}

xlsx::SheetNamer makeSheetNamer() { return xlsx::SheetNamer(kSheetNameLength, "미지정"); }

// ---- styles -------------------------------------------------------------

BorderSide thinLine() { return {BorderStyle::Thin, palette::LINE}; }
BorderSide mediumOutline() { return {BorderStyle::Medium, palette::OUTLINE}; }
BorderSide doubleOutline() { return {BorderStyle::Double, palette::OUTLINE}; }
xlsx::Border thinBox() { return {thinLine(), thinLine(), thinLine(), thinLine()}; }

xlsx::StyleId lookStyle(xlsx::Workbook& workbook, const Look& look) {
  // Every field is set below; keeping the style between calls saves
  // allocating its texts for every cell.
  static thread_local xlsx::Style style;
  // The font name comes from the workbook's default style, id 0, not from the look. A field added
  // to Style must be assigned here as well, or it would carry over from the previous call on this
  // thread, perhaps made for another workbook.
  style.font.name = workbook.styles.get(0).font.name;
  style.font.size = look.size;
  style.font.bold = look.bold;
  style.font.italic = look.italic;
  style.font.underline = look.underline;
  style.font.color = look.color;
  style.fill.color = look.fill;
  style.border = look.border;
  style.alignment = {look.horizontal, look.vertical, look.wrap, look.indent};
  style.numberFormat = look.numberFormat;
  return workbook.styles.add(style);
}

Look headerLook() {
  Look look;
  look.bold = true;
  look.horizontal = HorizontalAlignment::Center;
  look.wrap = true;
  look.fill = palette::HEADER;
  look.border = thinBox();
  return look;
}

Look totalLook() {
  Look look;
  look.bold = true;
  look.fill = palette::HEADER;
  look.border = thinBox();
  // Has to follow the box, which would otherwise replace the double line with a thin one.
  look.border.top = doubleOutline();
  return look;
}

Look cellLook(HorizontalAlignment horizontal, std::string numberFormat) {
  Look look;
  look.horizontal = horizontal;
  look.numberFormat = std::move(numberFormat);
  look.border = thinBox();
  return look;
}

// ---- workbook -----------------------------------------------------------

xlsx::Workbook newWorkbook(const std::string& fontName) {
  xlsx::Workbook workbook;
  xlsx::Font font;
  font.name = fontName;
  font.size = 10;
  font.color = palette::INK;
  // Replaces the whole registry and makes this font style id 0, so it must happen before any style
  // id is handed out.
  workbook.styles = xlsx::StyleRegistry(font);
  workbook.properties.creator = kProductName;
  return workbook;
}

// Gives the style of each cell the workbook font, and an indent of 1 where it is aligned left or
// right without one. Call it once the cells are written; cells added later are not covered. A
// second run changes nothing more, as the indent is no longer 0.
void finishWorkbook(xlsx::Workbook& workbook) {
  // A copy, so registering styles in the loop cannot disturb it.
  const std::string fontName = workbook.styles.get(0).font.name;
  // A separate marker is needed because 0 is a valid id.
  constexpr xlsx::StyleId kNotYet = ~xlsx::StyleId{0};
  std::vector<xlsx::StyleId> finished(workbook.styles.all().size(), kNotYet);  // by the id before
  auto finish = [&](xlsx::StyleId id) {
    // Cells share a small number of styles, so each id from before the loop is worked out once and
    // then looked up.
    if (id < finished.size() && finished[id] != kNotYet) return finished[id];
    xlsx::Style style = workbook.styles.get(id);
    style.font.name = fontName;
    auto h = style.alignment.horizontal;
    // An indent chosen by the block itself stays, and so do centred cells and those with no
    // horizontal alignment set.
    if ((h == HorizontalAlignment::Left || h == HorizontalAlignment::Right) && style.alignment.indent == 0) style.alignment.indent = 1;
    xlsx::StyleId result = workbook.styles.add(style);
    finished[id] = result;
    return result;
  };
  for (auto& sheet : workbook.sheets)
    for (auto& [row, cells] : sheet.rows)
      for (auto& [column, cell] : cells) cell.style = finish(cell.style);
}

Bytes workbookToBuffer(const xlsx::Workbook& workbook) {
  xlsx::XlsxWriteOptions options;
  options.method = ZipMethod::Stored;
  return xlsx::writeXlsx(workbook, options);
}

// ---- blocks ---------------------------------------------------------------

namespace {

// Puts the text in column 1 and merges across to the last column. A column count of 0 is treated
// as 1.
void mergedRow(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string text, const Look& look,
               double height) {
  xlsx::StyleId style = lookStyle(workbook, look);
  sheet.set(row, 1, std::move(text), style);
  // The covered cells get the style too, since the borders of a merged range are drawn from the
  // cells along its edges.
  for (std::uint32_t c = 2; c <= columns; ++c) sheet.setStyle(row, c, style);
  sheet.merge(row, 1, row, std::max<std::uint32_t>(columns, 1));
  sheet.rowHeights[row] = height;
}

// The style of a cell, copied into a style kept between calls (its texts
// reuse their room) for the caller to change and register.
xlsx::Style& styleAt(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t column) {
  // One style per thread is shared by all calls, so the returned reference is good until the next
  // call. Change it and register it before asking for another cell.
  static thread_local xlsx::Style style;
  const xlsx::Cell* cell = sheet.find(row, column);
  // A cell that does not exist yet starts from the default style.
  style = workbook.styles.get(cell ? cell->style : 0);
  return style;
}

}  // namespace

// Always fills rows 1 to 3 and sets the height of row 4 as a gap, so the content can start at the
// returned row 5.
std::uint32_t writeTitleBlock(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t columns, std::string_view tag, std::string_view title,
                              std::string_view sub, double spacerHeight) {
  Look tagLook;
  tagLook.size = 9;
  tagLook.horizontal = HorizontalAlignment::Left;
  mergedRow(workbook, sheet, 1, columns, "■ " + std::string(tag), tagLook, 16);

  Look titleLook;
  titleLook.size = 20;
  titleLook.bold = true;
  titleLook.horizontal = HorizontalAlignment::Center;
  mergedRow(workbook, sheet, 2, columns, spacedTitle(title), titleLook, 36);

  Look subLook;
  subLook.horizontal = HorizontalAlignment::Center;
  mergedRow(workbook, sheet, 3, columns, sub.empty() ? std::string() : "( " + std::string(sub) + " )", subLook, 18);
  // mergedRow has stored an empty string; this turns it into a cell with a style and no value. The
  // cell surely exists, as it was written just above.
  if (sub.empty()) sheet.find(3, 1)->value = std::monostate{};

  sheet.rowHeights[4] = spacerHeight;
  return 5;
}

std::uint32_t writeSectionHeading(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string_view text) {
  Look look;
  look.size = 11;
  look.bold = true;
  look.horizontal = HorizontalAlignment::Left;
  look.vertical = VerticalAlignment::Bottom;
  mergedRow(workbook, sheet, row, columns, std::string(text), look, 21);
  return row + 1;
}

std::string noteText(std::string_view note) {
  // Compares the leading bytes, three for this mark in UTF-8, so a note that already has it does
  // not get a second one. substr copes with notes shorter than that.
  if (note.substr(0, std::string_view("※").size()) == "※") return std::string(note);
  return "※ " + std::string(note);
}

// Estimates the height from the number of characters, rounding lines up: 100 characters at 40 per
// line make 3 lines and 3 * 13 + 5 = 44. Empty text gets the minimum of 16.
double noteRowHeight(std::string_view text, std::size_t charsPerLine) {
  std::size_t length = countCodePoints(text);
  // Keeps a line length of 0 from dividing by zero.
  std::size_t per = std::max<std::size_t>(charsPerLine, 1);
  std::size_t lines = (length + per - 1) / per;
  return std::max(16.0, static_cast<double>(lines) * 13 + 5);
}

std::uint32_t writeNoteBlock(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns,
                             const std::vector<std::string>& notes, std::size_t charsPerLine) {
  // Without this, r - 1 below would name the row above the block and the outline range would be
  // upside down.
  if (notes.empty()) return row;
  Look look;
  look.size = 9;
  look.horizontal = HorizontalAlignment::Left;
  look.wrap = true;
  look.indent = 1;
  std::uint32_t r = row;
  for (const auto& note : notes) {
    std::string text = noteText(note);
    // Measured with the mark included, and before the text is moved away in the next call.
    double height = noteRowHeight(text, charsPerLine);
    mergedRow(workbook, sheet, r, columns, std::move(text), look, height);
    ++r;
  }
  // Comes after all rows are written, because the outline is added to the style each cell already
  // has.
  outlineRange(workbook, sheet, {row, 1, r - 1, std::max<std::uint32_t>(columns, 1)}, thinLine());
  return r;
}

namespace {

// The style id of a cell (0 when it has none).
xlsx::StyleId styleIdAt(const xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t column) {
  const xlsx::Cell* cell = sheet.find(row, column);
  return cell ? cell->style : 0;
}

}  // namespace

// A change of borders depends only on the style it starts from (and which
// edges the cell is on), so each is worked out and registered once per call:
// tables repeat a handful of styles over thousands of cells. The first cell
// of each kind registers its style, in cell order, so the ids are the ones
// registering every cell would give.
void outlineRange(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const xlsx::CellRange& range, const BorderSide& side) {
  std::unordered_map<std::uint64_t, xlsx::StyleId> done;  // (style before, edges) → style after
  for (std::uint32_t r = range.firstRow; r <= range.lastRow; ++r)
    for (std::uint32_t c = range.firstColumn; c <= range.lastColumn; ++c) {
      bool top = r == range.firstRow, bottom = r == range.lastRow;
      bool left = c == range.firstColumn, right = c == range.lastColumn;
      // Inner cells keep their style untouched.
      if (!top && !bottom && !left && !right) continue;
      const unsigned edges = unsigned(top) | unsigned(bottom) << 1 | unsigned(left) << 2 | unsigned(right) << 3;
      // The low four bits hold the edges and the rest the style id: style 7 in the top left corner
      // has edges 1 + 4 = 5 and the key 7 * 16 + 5 = 117.
      const std::uint64_t key = std::uint64_t(styleIdAt(sheet, r, c)) << 4 | edges;
      auto [it, added] = done.try_emplace(key, 0);
      if (added) {
        xlsx::Style& style = styleAt(workbook, sheet, r, c);
        // Sides that are not on the edge of the range keep the line they had.
        if (top) style.border.top = side;
        if (bottom) style.border.bottom = side;
        if (left) style.border.left = side;
        if (right) style.border.right = side;
        it->second = workbook.styles.add(style);
      }
      sheet.setStyle(r, c, it->second);
    }
}

// Draws thin lines around every cell, then a medium outline around the table. The style before is
// enough as a key here, since the first step treats each cell alike wherever it stands.
void applyTableBox(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const xlsx::CellRange& range) {
  std::unordered_map<xlsx::StyleId, xlsx::StyleId> done;  // style before → style after
  for (std::uint32_t r = range.firstRow; r <= range.lastRow; ++r)
    for (std::uint32_t c = range.firstColumn; c <= range.lastColumn; ++c) {
      auto [it, added] = done.try_emplace(styleIdAt(sheet, r, c), 0);
      if (added) {
        xlsx::Style& style = styleAt(workbook, sheet, r, c);
        style.border.left = thinLine();
        style.border.right = thinLine();
        // An existing top or bottom line is kept, which lets the double line above a total row
        // survive inside the table.
        if (style.border.top.style == BorderStyle::None) style.border.top = thinLine();
        if (style.border.bottom.style == BorderStyle::None) style.border.bottom = thinLine();
        it->second = workbook.styles.add(style);
      }
      sheet.setStyle(r, c, it->second);
    }
  // Runs last so that it overrides the thin lines on the outer edge. A total row at the bottom
  // keeps its double top and gets a medium bottom.
  outlineRange(workbook, sheet, range, mediumOutline());
}

void writeHeaderRow(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, const std::vector<std::string>& headers, double height,
                    std::uint32_t firstColumn) {
  xlsx::StyleId style = lookStyle(workbook, headerLook());
  std::uint32_t c = firstColumn;
  for (const auto& header : headers) sheet.set(row, c++, header, style);
  sheet.rowHeights[row] = height;
}

std::string signerLine(const Signer& signer) {
  return signer.role + " :  " + (signer.name.empty() ? std::string("______________") : signer.name) + "   (서명 또는 인)";
}

// Uses one row for the statement, one for the date and one for each signer, and returns the row
// after them. Without signers that is row + 2, and no picture is placed.
std::uint32_t writeSignatureBlock(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string_view statement,
                                  std::string_view madeOn, const std::vector<Signer>& signers, std::string_view signatureDataUrl) {
  Look statementLook;
  statementLook.size = 11;
  statementLook.horizontal = HorizontalAlignment::Center;
  mergedRow(workbook, sheet, row, columns, std::string(statement), statementLook, 24);

  Look rightLook;
  rightLook.size = 11;
  rightLook.horizontal = HorizontalAlignment::Right;
  mergedRow(workbook, sheet, row + 1, columns, fullKoreanDateText(madeOn), rightLook, 22);

  std::uint32_t r = row + 2;
  for (const auto& signer : signers) mergedRow(workbook, sheet, r++, columns, signerLine(signer), rightLook, 24);
  // The picture goes on the first signer's row. It has to come after mergedRow, which sets that
  // row to 24, while a placed signature needs 36. The result is not used: data that cannot be
  // decoded leaves the text lines as they are.
  if (!signers.empty() && !signatureDataUrl.empty()) placeSignature(sheet, row + 2, columns, signatureDataUrl);
  return r;
}

// Returns nothing unless the prefix matches exactly, the base64 decodes, the data starts with the
// PNG signature and both dimensions are above zero.
std::optional<DecodedPng> decodePngDataUrl(std::string_view dataUrl) {
  constexpr std::string_view kPrefix = "data:image/png;base64,";
  if (dataUrl.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  auto bytes = base64Decode(dataUrl.substr(kPrefix.size()));
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // 24 bytes reach to the end of the height: 8 of signature, 8 of chunk length and type, then 4
  // each for width and height. The length is tested before any byte is read.
  if (!bytes || bytes->size() < 24 || !std::equal(kSignature, kSignature + 8, bytes->begin())) return std::nullopt;
  auto be32 = [&](std::size_t at) {
    // Collected in 64 bits, so a value with its top bit set stays positive.
    std::int64_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>((*bytes)[at + i]);
    return v;
  };
  PixelSize size{be32(16), be32(20)};
  // Both dimensions are later used as divisors, so zero must not get through.
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  return DecodedPng{std::move(*bytes), size};
}

namespace {
// round(a × b ÷ c) for positive numbers, halves up.
std::int64_t roundedRatio(std::int64_t a, std::int64_t b, std::int64_t c) {
  __int128 num = static_cast<__int128>(a) * b;
  // Adding c before dividing by 2c rounds halves up: 42 x 5 / 4 = 52.5 gives (420 + 4) / 8 = 53.
  return static_cast<std::int64_t>((2 * num + c) / (2 * static_cast<__int128>(c)));
}
}  // namespace

// Scales to 42 px high. If that is wider than 110 px, the width is fixed at 110 and the height
// worked out again, but not below 8: 84 x 42 stays as it is, 400 x 100 becomes 110 x 28, and 2000
// x 100 would be 6 high and gets 8.
PixelSize signaturePictureSize(PixelSize png) {
  PixelSize out{roundedRatio(42, png.width, png.height), 42};
  if (out.width > 110) out = {110, std::max<std::int64_t>(8, roundedRatio(110, png.height, png.width))};
  return out;
}

// The column widths must be set before this call, since the position is worked out from them. When
// the data URL cannot be decoded it returns false and leaves the sheet unchanged.
bool placeSignature(xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string_view signatureDataUrl) {
  auto png = decodePngDataUrl(signatureDataUrl);
  if (!png) return false;
  PixelSize size = signaturePictureSize(png->size);
  double rightEdge = 0;
  for (std::uint32_t c = 1; c <= columns; ++c) {
    auto width = sheet.columnWidths.find(c);
    // A column is 7 px per character plus 5, with 8.43 characters where no width is set. Widths of
    // 24, 22 and 44 give 173 + 159 + 313 = 645 px.
    rightEdge += (width == sheet.columnWidths.end() ? 8.43 : width->second) * 7 + 5;
  }
  // Centres the picture 132 px in from the right edge: at 645 px, a picture 84 px wide starts at
  // 645 - 132 - 42 = 471. On a narrow table it stops at the left edge.
  double left = std::max(0.0, rightEdge - 132 - static_cast<double>(size.width) / 2);
  // The row is set to 36 points below, which is 48 px, so a picture 42 px high starts 3 px down.
  double top = std::max(0.0, (48 - static_cast<double>(size.height)) / 2);
  xlsx::Picture picture;
  picture.png = std::move(png->bytes);
  picture.row = row;
  // Anchored to the first column with the whole distance as its offset; the writer carries an
  // offset wider than the column over into the following ones.
  picture.column = 1;
  // Adding 0.5 before the cast rounds to the nearest unit, which works because left and top are
  // never negative here.
  picture.offsetXEmu = static_cast<std::int64_t>(left * xlsx::kEmuPerPixel + 0.5);
  picture.offsetYEmu = static_cast<std::int64_t>(top * xlsx::kEmuPerPixel + 0.5);
  picture.widthEmu = size.width * xlsx::kEmuPerPixel;
  picture.heightEmu = size.height * xlsx::kEmuPerPixel;
  picture.name = "서명";
  sheet.pictures.push_back(std::move(picture));
  sheet.rowHeights[row] = 36;
  return true;
}

void applyPageSetup(xlsx::Sheet& sheet, const PageOptions& options) {
  auto& page = sheet.pageSetup;
  page.orientation = options.landscape ? xlsx::Orientation::Landscape : xlsx::Orientation::Portrait;
  page.paperSize = 9;
  // One page wide in both cases; a height of 0 lets a long table run on over further pages.
  page.fit = xlsx::FitToPages{1, options.onePage ? 1u : 0u};
  page.margins = {0.5, 0.5, 0.6, 0.6, 0.3, 0.3};
  page.centerHorizontally = true;
  page.printGridLines = false;
  if (options.repeatRow) page.printTitleRows = xlsx::RowSpan{*options.repeatRow, *options.repeatRow};
  else page.printTitleRows.reset();
  // The product name directly follows the size code &9, so it must not begin with a digit, which
  // would be read as part of the size.
  sheet.headerFooter.oddFooter = std::string("&C&9&P / &N&R&9") + kProductName;
  sheet.showGridLines = false;
}

// Replaces the odd-page header on the sheets present at the time of the call; an empty text leaves
// the headers alone.
void applyWatermark(xlsx::Workbook& workbook, std::string_view text) {
  if (text.empty()) return;
  std::string escaped;
  for (char c : text) {
    escaped += c;
    // "&" starts a code in header text, so a literal one is doubled: "A&B" becomes "A&&B". Going
    // byte by byte is fine, as this byte never occurs inside a longer UTF-8 character.
    if (c == '&') escaped += '&';
  }
  for (auto& sheet : workbook.sheets) sheet.headerFooter.oddHeader = "&C&\"-,Bold\"&18&K9CA3AF" + escaped;
}

}  // namespace moasem::workbooks
