/*
 * Builds small workbooks in memory and pairs each with expectations: what its cells read back as,
 * how its sheets are set up, and which XML texts its package parts hold or lack. A case function
 * fills c.workbook through sheet and style calls, then lists the matching checks in c.cells,
 * c.sheets and c.parts. The two halves are linked by hand in most places, so a changed cell or
 * setting may need the same change in its check. workbookCases gathers the cases for the tests,
 * which do the writing and reading.
 */
#include "outputs/tests/xlsx_test_cases.h"

#include "outputs/tests/tiny_png.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem::testing {
namespace {

using namespace xlsx;

Style bold() {
  Style s;
  s.font.bold = true;
  return s;
}

Style withFormat(std::string code) {
  Style s;
  s.numberFormat = std::move(code);
  return s;
}

// Builds the same workbook for both ways of storing text. With sharedStrings off, two expectations
// change: the escape-like text is no longer checked through openpyxl, and the shared strings part
// must be missing.
WorkbookCase valuesCase(std::string file, bool sharedStrings) {
  WorkbookCase c;
  c.file = std::move(file);
  c.options.sharedStrings = sharedStrings;
  Workbook& wb = c.workbook;
  Sheet& s = wb.addSheet("값");
  // Style ids come from this workbook's own registry and mean nothing in another workbook.
  StyleId header = wb.styles.add(bold());
  StyleId money = wb.styles.add(withFormat("#,##0;-#,##0"));
  StyleId rate = wb.styles.add(withFormat("0.0#%"));
  StyleId text = wb.styles.add(withFormat("@"));
  StyleId lines = wb.styles.add(withFormat("0\"줄\""));
  Style filled;
  filled.fill.color = "FFF2F2F2";
  StyleId gray = wb.styles.add(filled);

  // Positions are row first, then column, both counted from 1, so (2, 1) is A2.
  s.set(1, 1, std::string("이름"), header);
  s.set(1, 2, std::string("금액"), header);
  s.set(2, 1, std::string("홍길동"));
  // The value does not fit in 32 bits. The check expects the plain digits 99999999999, without the
  // separators its number format would show.
  s.set(2, 2, std::int64_t{99999999999}, money);
  s.set(3, 2, 1.5);
  s.set(4, 2, -0.25, rate);
  s.set(5, 2, true);
  // This formula has a leading "=" and the next one has none; both are expected back without it.
  // The cached result is B2 + B3 = 99999999999 + 1.5 = 100000000000.5.
  s.set(6, 2, Formula{"=SUM(B2:B3)", 100000000000.5}, money);
  s.set(7, 2, Formula{"B2&\"원\"", std::string("99999999999원")});
  s.set(3, 1, std::string("  앞뒤 공백  "));
  s.set(4, 1, std::string("줄\n바꿈"));
  // XML parsers turn a raw CR LF into a single LF, so this text survives just when the CR is
  // written as a character reference.
  s.set(5, 1, std::string("CR\r\nLF"));
  // Looks like the spreadsheet escape for "A" but is plain text, so it must come back as these
  // seven characters.
  s.set(6, 1, std::string("_x0041_"));
  s.set(7, 1, std::string("<a & \"b\" 'c'>"));
  // XML 1.0 cannot hold these two control characters; the check expects the text with both
  // dropped.
  s.set(8, 1, std::string("제어\x01문자\x1F"));
  // A cell with a style and no value: it reads back as empty text, null and type n.
  s.setStyle(9, 1, gray);
  // Stored as text, the digits keep their leading zeros; as a number they would become 12345.
  s.set(2, 3, std::string("0012345"), text);
  s.set(3, 3, std::int64_t{3}, lines);
  // The byte FF cannot occur in UTF-8, so U+FFFD (EF BF BD) is expected in its place.
  s.set(4, 3, std::string("깨진 \xFF 바이트"));

  const std::string sh = "값";
  c.cells = {
      {sh, 1, 1, "이름", "이름", "s", "", "", true},
      {sh, 2, 1, "홍길동", "홍길동"},
      {sh, 2, 2, "99999999999", 99999999999LL, "n", "#,##0;-#,##0"},
      {sh, 3, 2, "1.5", 1.5, "n"},
      {sh, 4, 2, "-0.25", -0.25, "n", "0.0#%"},
      {sh, 5, 2, "TRUE", true, "b"},
      {sh, 6, 2, "100000000000.5", 100000000000.5, "f", "#,##0;-#,##0", "SUM(B2:B3)"},
      {sh, 7, 2, "99999999999원", "99999999999원", "f", "", "B2&\"원\""},
      {sh, 3, 1, "  앞뒤 공백  ", "  앞뒤 공백  "},
      {sh, 4, 1, "줄\n바꿈", "줄\n바꿈"},
      {sh, 5, 1, "CR\r\nLF", "CR\r\nLF"},
      {sh, 6, 1, "_x0041_", "_x0041_", "s", "", "", false, sharedStrings},
      {sh, 7, 1, "<a & \"b\" 'c'>", "<a & \"b\" 'c'>"},
      {sh, 8, 1, "제어문자", "제어문자"},
      {sh, 9, 1, "", nullptr, "n"},
      {sh, 2, 3, "0012345", "0012345", "s", "@"},
      {sh, 3, 3, "3", 3, "n", "0\"줄\""},
      {sh, 4, 3, "깨진 \xEF\xBF\xBD 바이트", "깨진 \xEF\xBF\xBD 바이트"},
  };
  c.sheets = {{sh}};
  // An empty text together with absent means that the part itself must not exist.
  if (!sharedStrings) c.parts = {{"xl/sharedStrings.xml", "", true}};
  return c;
}

WorkbookCase layoutCase() {
  WorkbookCase c;
  c.file = "layout.xlsx";
  Workbook& wb = c.workbook;
  // The creation time is expected in the core properties as 2026-03-31T09:30:00Z, the same clock
  // time with no zone shift.
  wb.properties = {"모아셈", "지급 명세서", {2026, 3, 31, 9, 30, 0}};
  Sheet& s = wb.addSheet("지급 명세");
  Style tag;
  tag.font.size = 9;
  tag.alignment.horizontal = HorizontalAlignment::Left;
  Style title = bold();
  title.font.size = 20;
  title.alignment.horizontal = HorizontalAlignment::Center;
  Style header = bold();
  header.fill.color = "F2F2F2";
  header.alignment = {HorizontalAlignment::Center, VerticalAlignment::Center, true, 0};
  // Three sides share one thin line and the top gets its own, so a writer that mixed up the sides
  // would fail the style checks below.
  header.border.left = header.border.right = header.border.bottom = {BorderStyle::Thin, "FF404040"};
  header.border.top = {BorderStyle::Medium, "FF000000"};
  Style item;
  item.alignment.horizontal = HorizontalAlignment::Left;
  item.alignment.indent = 2;
  item.alignment.vertical = VerticalAlignment::Top;
  Style total = bold();
  total.border.top = {BorderStyle::Double, "FF000000"};
  total.numberFormat = "#,##0;-#,##0";

  s.set(1, 1, std::string("■ 홍길동 지급 명세서 · 문서번호 2026-001"), wb.styles.add(tag));
  s.set(2, 1, std::string("지 급 명 세 서"), wb.styles.add(title));
  s.set(3, 1, std::string("( 2026 봄 시즌 )"));
  // Gives the merges A1:C1, A2:C2 and A3:C3; the text of each sits in the first cell of its range.
  for (std::uint32_t r = 1; r <= 3; ++r) s.merge(r, 1, r, 3);
  // Row 4 has a height but no cells, and must still be written as an empty row element.
  s.rowHeights = {{1, 16}, {2, 36}, {3, 18}, {4, 6}};
  s.columnWidths = {{1, 24}, {2, 22}, {3, 44}};
  StyleId headerId = wb.styles.add(header);
  s.set(5, 1, std::string("구분"), headerId);
  s.set(5, 2, std::string("금액 (원)"), headerId);
  s.set(5, 3, std::string("비고"), headerId);
  s.set(6, 1, std::string("  + 지원"), wb.styles.add(item));
  s.set(6, 2, std::int64_t{150000});
  s.set(7, 1, std::string("실이체액"), wb.styles.add(bold()));
  s.set(7, 2, Formula{"B6", std::int64_t{150000}}, wb.styles.add(total));
  // Five frozen rows and no frozen column: the pane splits after row 5 and the first scrolling
  // cell is A6.
  s.freeze = {5, 0};
  s.tabColor = "FF1D6FB8";
  s.showGridLines = false;
  s.pageSetup.orientation = Orientation::Landscape;
  // One page wide; a height of 0 leaves the number of pages downwards open.
  s.pageSetup.fit = FitToPages{1, 0};
  s.pageSetup.margins = {0.5, 0.5, 0.6, 0.6, 0.3, 0.3};
  s.pageSetup.centerHorizontally = true;
  s.pageSetup.printTitleRows = RowSpan{5, 5};
  s.headerFooter.oddFooter = "&C&9&P / &N&R&9모아셈";
  // The colour code takes exactly six hex digits, so the "A" right after it is text although it is
  // a hex digit too. "&&" stands for one literal ampersand.
  s.headerFooter.oddHeader = "&C&\"-,Bold\"&18&K9CA3AF" + std::string("A&&B <사본>");

  const std::string sh = "지급 명세";
  const std::string ws = "xl/worksheets/sheet1.xml";
  c.cells = {
      {sh, 2, 1, "지 급 명 세 서", "지 급 명 세 서", "s", "", "", true},
      {sh, 6, 2, "150000", 150000, "n"},
      {sh, 7, 2, "150000", 150000, "f", "#,##0;-#,##0", "B6", true},
  };
  c.sheets = {{sh, {"A1:C1", "A2:C2", "A3:C3"}, "A6", {{"A", 24}, {"B", 22}, {"C", 44}}, {}, "FF1D6FB8", "5:5", "landscape"}};
  // These are compared as substrings of the raw XML, so they also fix the order of attributes and
  // child elements in the writer's output.
  c.parts = {
      {ws, "<sheetPr><tabColor rgb=\"FF1D6FB8\"/><pageSetUpPr fitToPage=\"1\"/></sheetPr>"},
      {ws, "showGridLines=\"0\""},
      {ws, "<pane ySplit=\"5\" topLeftCell=\"A6\" activePane=\"bottomLeft\" state=\"frozen\"/>"},
      {ws, "<row r=\"4\" ht=\"6\" customHeight=\"1\"/>"},
      {ws, "<printOptions horizontalCentered=\"1\"/>"},
      {ws, "<pageMargins left=\"0.5\" right=\"0.5\" top=\"0.6\" bottom=\"0.6\" header=\"0.3\" footer=\"0.3\"/>"},
      {ws, "<pageSetup paperSize=\"9\" orientation=\"landscape\" fitToWidth=\"1\" fitToHeight=\"0\"/>"},
      {ws, "<oddHeader>&amp;C&amp;\"-,Bold\"&amp;18&amp;K9CA3AFA&amp;&amp;B &lt;사본&gt;</oddHeader>"},
      {ws, "<oddFooter>&amp;C&amp;9&amp;P / &amp;N&amp;R&amp;9모아셈</oddFooter>"},
      {"xl/workbook.xml", "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">'지급 명세'!$5:$5</definedName>"},
      {"xl/styles.xml", "<top style=\"medium\"><color rgb=\"FF000000\"/></top>"},
      {"xl/styles.xml", "<top style=\"double\"><color rgb=\"FF000000\"/></top>"},
      {"xl/styles.xml", "<left style=\"thin\"><color rgb=\"FF404040\"/></left>"},
      {"xl/styles.xml", "<alignment horizontal=\"left\" vertical=\"top\" indent=\"2\"/>"},
      {"xl/styles.xml", "<alignment horizontal=\"center\" vertical=\"center\" wrapText=\"1\"/>"},
      {"docProps/core.xml", "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2026-03-31T09:30:00Z</dcterms:created>"},
      {"docProps/core.xml", "<dc:creator>모아셈</dc:creator>"},
  };
  return c;
}

WorkbookCase linksCase() {
  WorkbookCase c;
  c.file = "links.xlsx";
  Workbook& wb = c.workbook;
  // The space and the apostrophe force quoting in a location: the name is wrapped in apostrophes
  // and its own one doubled, giving '그룹 A''s'!A1.
  const std::string group = "그룹 A's";
  Bytes signature = tinyPng(84, 42, 200, 30, 30);
  // Placed on both sheets. Together with the signature that makes three placements but two
  // distinct images, so a third media part must not appear.
  Bytes watermark = tinyPng(40, 40, 156, 163, 175);
  Style link;
  link.font.underline = true;
  link.font.color = "FF1D6FB8";
  StyleId linkId = wb.styles.add(link);

  Sheet& overview = wb.addSheet("개요");
  overview.set(2, 2, group, linkId);
  // The leading "#" marks a place inside the workbook; the expected location comes without it. The
  // sheet it names is added further down.
  overview.linkTo(2, 2, "#" + cellLocation(group, 1, 1));
  overview.set(2, 3, std::string("누리집"), linkId);
  overview.hyperlinks.push_back({2, 3, "", "https://example.com/?a=1&b=2", "열기"});
  overview.pictures.push_back({watermark, 4, 1, 0, 0, 40 * kEmuPerPixel, 40 * kEmuPerPixel, "워터마크"});

  Sheet& sheet = wb.addSheet(group);
  sheet.set(1, 1, std::string("후원자별 정산표"));
  sheet.columnWidths = {{1, 10}, {2, 10}, {3, 10}};
  sheet.set(10, 3, std::string("소득자 :  홍길동   (서명 또는 인)"));
  sheet.rowHeights[10] = 36;
  // 100 px into a 75 px column lands 25 px into the next one.
  sheet.pictures.push_back({signature, 10, 1, 100 * kEmuPerPixel, 3 * kEmuPerPixel, 84 * kEmuPerPixel, 42 * kEmuPerPixel, "서명"});
  sheet.pictures.push_back({watermark, 1, 1, 0, 0, 40 * kEmuPerPixel, 40 * kEmuPerPixel, ""});

  c.cells = {
      {"개요", 2, 2, group, group},
      {group, 10, 3, "소득자 :  홍길동   (서명 또는 인)", "소득자 :  홍길동   (서명 또는 인)"},
  };
  c.sheets = {{"개요", {}, "", {}, {{"B2", "'그룹 A''s'!A1", ""}, {"C2", "", "https://example.com/?a=1&b=2"}}}, {group}};
  // The drawing counts rows and columns from 0 and measures in EMU, 9525 to a pixel: row 10
  // becomes 9, the 25 px left over in the second column become 238125, and 84 x 42 px become
  // 800100 x 400050.
  c.parts = {
      {"xl/worksheets/sheet1.xml", "<hyperlink ref=\"B2\" location=\"'그룹 A''s'!A1\"/>"},
      {"xl/worksheets/_rels/sheet1.xml.rels", "Target=\"https://example.com/?a=1&amp;b=2\" TargetMode=\"External\""},
      {"xl/drawings/drawing2.xml",
       "<xdr:from><xdr:col>1</xdr:col><xdr:colOff>238125</xdr:colOff><xdr:row>9</xdr:row><xdr:rowOff>28575</xdr:rowOff>"
       "</xdr:from><xdr:ext cx=\"800100\" cy=\"400050\"/>"},
      {"xl/media/image1.png", ""},
      {"xl/media/image2.png", ""},
      {"xl/media/image3.png", "", true},
      {"[Content_Types].xml", "<Default Extension=\"png\" ContentType=\"image/png\"/>"},
  };
  return c;
}

// Texts that a spreadsheet program could take for formulas. Given as strings they must stay
// strings: type s, unchanged characters and no formula element in the sheet.
WorkbookCase injectionCase() {
  WorkbookCase c;
  c.file = "injection.xlsx";
  Sheet& s = c.workbook.addSheet("주입");
  const std::vector<std::string> texts = {"=1+1", "+82", "-5", "@SUM(A1)", "\tx", "\rx", "=HYPERLINK(\"http://x\")"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto row = static_cast<std::uint32_t>(i + 1);
    s.set(row, 1, texts[i]);
    c.cells.push_back({"주입", row, 1, texts[i], texts[i], "s"});
  }
  // A bare literal is a const char*, which C++ converts to bool more readily than to std::string
  // when both are on offer; the check requires text.
  s.set(8, 1, "=2*3");
  c.cells.push_back({"주입", 8, 1, "=2*3", "=2*3", "s"});
  c.sheets = {{"주입"}};
  c.parts = {{"xl/worksheets/sheet1.xml", "<f>", true}};
  return c;
}

}  // namespace

// Builds new workbooks on every call, so a test may change or move from what it gets, or call
// twice to compare two independent builds.
std::vector<WorkbookCase> workbookCases() {
  std::vector<WorkbookCase> cases;
  cases.push_back(valuesCase("values.xlsx", true));
  cases.push_back(valuesCase("values_inline.xlsx", false));
  cases.push_back(layoutCase());
  cases.push_back(linksCase());
  cases.push_back(injectionCase());
  return cases;
}

}  // namespace moasem::testing
