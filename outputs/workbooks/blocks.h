#pragma once
// The common look of every workbook the program writes: palette, number
// formats, the title block, section headings, note blocks, table boxes,
// header and total rows, the signature block, page setup and watermark.
//
// Styles are described by a Look (font size, weight, colours, alignment,
// borders, number format) and registered with lookStyle. The font name is
// the workbook's: newWorkbook sets it, finishWorkbook gives it to every used
// cell together with the indent rule, just before the bytes are written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"
#include "outputs/xlsx/sheet_names.h"
#include "outputs/xlsx/workbook.h"

namespace moasem::workbooks {

namespace palette {
inline constexpr const char* HEADER = "FFF2F2F2";
inline constexpr const char* INK = "FF000000";
inline constexpr const char* MUTED = "FF404040";
inline constexpr const char* WHITE = "FFFFFFFF";
inline constexpr const char* LINE = "FF404040";
inline constexpr const char* OUTLINE = "FF000000";
inline constexpr const char* BRAND = "FFFD68BA";
inline constexpr const char* MONEY_INK = "FF1D6FB8";
inline constexpr const char* GOLD = "FFFFC000";
inline constexpr const char* GRAY = "FF9CA3AF";
inline constexpr const char* ISSUE_NEG = "FFFEF2F2";
inline constexpr const char* ISSUE_UNASSIGNED = "FFF3F4F6";
inline constexpr const char* ISSUE_DUP = "FFFEFCE8";
inline constexpr const char* ISSUE_FIX = "FFFFF7ED";
}  // namespace palette

namespace numfmt {
inline constexpr const char* MONEY = "#,##0;-#,##0";
inline constexpr const char* COUNT = "#,##0";  // counts and units
inline constexpr const char* RATE = "0.0#%";   // rate ÷ 100
inline constexpr const char* SHARE = "0.0%";   // share of a total
inline constexpr const char* MANAGER_CHECK = "#,##0;[Red](#,##0)";
inline constexpr const char* TALLY_CHECK = "#,##0;[Red]-#,##0";
inline constexpr const char* SCORE = "#,##0;-#,##0";
}  // namespace numfmt

inline constexpr const char* kProductName = "모아셈";
inline constexpr const char* kWindowsFontName = "Malgun Gothic";
inline constexpr const char* kDefaultFontName = "Apple SD Gothic Neo";
inline constexpr std::size_t kSheetNameLength = 28;

// The font for the system the user runs ("Malgun Gothic" on Windows). The
// caller says which system it is: builders never look at the machine.
std::string workbookFontName(bool windows);

// "후원 금액" at a unit price of 1 won, else "후원하트".
std::string unitWord(std::int64_t unitKrw);

// The group's name with "  ★ 대표" (representative) or "  (미지정)" (unassigned).
std::string groupTitle(std::string_view name, bool isRepresentative, bool isUnassigned);

// "{title} · 문서번호 {docNo}", just the title without a number.
std::string tagWithDocNo(std::string_view title, std::string_view docNo);

// White space removed, one space between every two characters: "지 급 명 세 서".
std::string spacedTitle(std::string_view title);

// A sheet namer for broadcaster and group names: 28 characters, "미지정" for
// an empty name, " (2)", " (3)" … for names already used.
xlsx::SheetNamer makeSheetNamer();

// ---- styles -------------------------------------------------------------

struct Look {
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::string color = palette::INK;
  std::string fill;  // empty: none
  xlsx::HorizontalAlignment horizontal = xlsx::HorizontalAlignment::General;
  xlsx::VerticalAlignment vertical = xlsx::VerticalAlignment::Center;
  bool wrap = false;
  int indent = 0;
  std::string numberFormat = "General";
  xlsx::Border border;
};

xlsx::BorderSide thinLine();       // thin LINE
xlsx::BorderSide mediumOutline();  // medium OUTLINE
xlsx::BorderSide doubleOutline();  // double OUTLINE
xlsx::Border thinBox();            // thin LINE on all four sides

// Registers the look with the workbook's font name.
xlsx::StyleId lookStyle(xlsx::Workbook& workbook, const Look& look);

// Header cells: bold, centred, wrapped, HEADER fill, thin borders.
Look headerLook();
// Total cells: bold, HEADER fill, double OUTLINE top, thin other borders.
Look totalLook();
// Ordinary table cells: thin borders, the given alignment and format.
Look cellLook(xlsx::HorizontalAlignment horizontal, std::string numberFormat = "General");

// ---- workbook -----------------------------------------------------------

// An empty workbook: creator "모아셈", default font of size 10 in INK.
xlsx::Workbook newWorkbook(const std::string& fontName = kDefaultFontName);

// Gives every used cell the workbook's font name (size, weight and colour
// kept) and indent 1 to left- or right-aligned cells without an indent.
void finishWorkbook(xlsx::Workbook& workbook);

// The .xlsx bytes, parts stored so that both builds give the same bytes.
Bytes workbookToBuffer(const xlsx::Workbook& workbook);

// ---- blocks ---------------------------------------------------------------
// Each writer returns the first row after what it wrote.

// Rows 1–3 merged across `columns`: "■ {tag}", the spaced title, "( {sub} )"
// (empty when sub is empty); row 4 a spacer of `spacerHeight` points.
std::uint32_t writeTitleBlock(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t columns, std::string_view tag, std::string_view title,
                              std::string_view sub, double spacerHeight = 6);

// One merged row, size 11 bold, bottom-left, height 21.
std::uint32_t writeSectionHeading(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string_view text);

// "※ " before every note that does not start with "※"; one merged row each,
// height max(16, ceil(length ÷ charsPerLine) × 13 + 5); a thin LINE border
// around the whole block. No notes writes nothing.
std::string noteText(std::string_view note);
double noteRowHeight(std::string_view text, std::size_t charsPerLine);
std::uint32_t writeNoteBlock(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns,
                             const std::vector<std::string>& notes, std::size_t charsPerLine = 90);

// Thin LINE borders on every cell of the range (top and bottom borders a cell
// already has are kept inside the range) and a medium OUTLINE around it.
void applyTableBox(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const xlsx::CellRange& range);

// Sets the outer edges of the range to `side` (other sides kept).
void outlineRange(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const xlsx::CellRange& range, const xlsx::BorderSide& side);

// Header texts from `firstColumn` on with headerLook, row height `height`.
void writeHeaderRow(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, const std::vector<std::string>& headers, double height = 24,
                    std::uint32_t firstColumn = 1);

struct Signer {
  std::string role;
  std::string name;  // empty: a line to sign on
};

// "{role} :  {name}   (서명 또는 인)", "______________" for an empty name.
std::string signerLine(const Signer& signer);

// The statement, the date "{YYYY}년 {M}월 {D}일" of `madeOn` (YYYY-MM-DD) and
// one row per signer, each merged across `columns`. With a signature PNG data
// URL and at least one signer the picture goes on the first signer row.
std::uint32_t writeSignatureBlock(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string_view statement,
                                  std::string_view madeOn, const std::vector<Signer>& signers, std::string_view signatureDataUrl = {});

struct PixelSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// The PNG inside a "data:image/png;base64,…" URL and its pixel size from the
// header; none for anything else.
struct DecodedPng {
  Bytes bytes;
  PixelSize size;
};
std::optional<DecodedPng> decodePngDataUrl(std::string_view dataUrl);

// 42 px high, at most 110 px wide (then at least 8 px high).
PixelSize signaturePictureSize(PixelSize png);

// Places the picture on `row` (made 36 points high): centred 132 px left of
// the right edge of columns 1..`columns`, centred in a 48 px band. False when
// the data URL holds no usable PNG.
bool placeSignature(xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::string_view signatureDataUrl);

struct PageOptions {
  bool landscape = false;
  bool onePage = false;                    // one page tall as well as wide
  std::optional<std::uint32_t> repeatRow;  // the header row printed on every page
};

// A4, fit to one page wide, centred horizontally, no grid lines, the standard
// margins and the footer "&C&9&P / &N&R&9모아셈".
void applyPageSetup(xlsx::Sheet& sheet, const PageOptions& options = {});

// The header code `&C&"-,Bold"&18&K9CA3AF` and the text ("&" doubled) on
// every sheet. An empty text leaves the headers alone.
void applyWatermark(xlsx::Workbook& workbook, std::string_view text);

}  // namespace moasem::workbooks
