/*
 * Builds workbooks in memory as ZIP archives of XML parts, reads them with readXlsx and compares
 * names, rows, formats and formulas. makeXlsx produces well-formed files, while the failure tests
 * assemble entries by hand so that parts can be missing, broken or wrongly declared. Other tests
 * check that small files demanding huge work are refused, one of them by swapping the installed
 * compression service for a counting one. The last test reads files from disk, so it depends on
 * the working directory.
 */
#include "base/xlsx_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/tests/test_zip_builder.h"

namespace moasem {
namespace {

using testing::buildTestZip;
using testing::TestZipEntry;
using Rows = std::vector<std::vector<std::string>>;

const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* kPackageRels = "http://schemas.openxmlformats.org/package/2006/relationships";
// Ends in a slash because the kind of part, such as worksheet or styles, is appended to it.
const char* kRelTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Cell styles of the test workbooks, by index: 0 General, 1 built-in 22
// (m/d/yy h:mm), 2 custom "yyyy-mm-dd hh:mm", 3 custom "#,##0 \"원\"" (not a
// date), 4 built-in 14, 5 built-in 3 (#,##0).
const char* kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd hh:mm\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"#,##0 &quot;원&quot;\"/></numFmts>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"22\"/></cellStyleXfs>"
    "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"22\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"14\"/><xf numFmtId=\"3\"/></cellXfs>"
    "</styleSheet>";

// Name and body are pasted into the XML unescaped, so a text with & or < must be passed already
// escaped.
struct TestSheet {
  std::string name;
  std::string body;  // what stands inside <worksheet>
};

// Filled by position in the tests: sheets, shared strings, date system, compression. New members
// belong at the end, or existing initializers would change meaning.
struct TestWorkbook {
  std::vector<TestSheet> sheets;
  std::string sharedStrings = "";  // the <si> elements; no part when empty
  bool date1904 = false;
  bool deflate = true;
};

// Sheet parts go into the archive before the workbook and relationships that name them, so the
// reader has to find parts by name and not by position. The workbook and rels texts grow together
// in the loop and must use the same rId for a sheet.
Bytes makeXlsx(const TestWorkbook& w) {
  std::vector<TestZipEntry> entries;
  auto add = [&](std::string name, std::string data) { entries.push_back({std::move(name), std::move(data), w.deflate}); };
  add("[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
  add("_rels/.rels", std::string("<Relationships xmlns=\"") + kPackageRels + "\"><Relationship Id=\"rId1\" Type=\"" + kRelTypes +
                         "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  std::string workbook = std::string("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelNs + "\">";
  if (w.date1904) workbook += "<workbookPr date1904=\"1\"/>";
  workbook += "<sheets>";
  std::string rels = std::string("<Relationships xmlns=\"") + kPackageRels + "\">";
  for (std::size_t i = 0; i < w.sheets.size(); ++i) {
    // Sheet numbers start at 1, so index 0 becomes rId1 and worksheets/sheet1.xml.
    std::string n = std::to_string(i + 1);
    workbook += "<sheet name=\"" + w.sheets[i].name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelTypes + "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    add("xl/worksheets/sheet" + n + ".xml", std::string("<worksheet xmlns=\"") + kMain + "\">" + w.sheets[i].body + "</worksheet>");
  }
  workbook += "</sheets></workbook>";
  // This target is absolute while the sheets' targets are relative to xl/, so both ways of naming
  // a part are exercised by every workbook built here.
  rels += std::string("<Relationship Id=\"rIdS\" Type=\"") + kRelTypes + "styles\" Target=\"/xl/styles.xml\"/>";
  // Without shared strings both the part and its relationship are left out, which the reader must
  // accept.
  if (!w.sharedStrings.empty()) {
    rels += std::string("<Relationship Id=\"rIdT\" Type=\"") + kRelTypes + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    add("xl/sharedStrings.xml", std::string("<sst xmlns=\"") + kMain + "\">" + w.sharedStrings + "</sst>");
  }
  rels += "</Relationships>";
  add("xl/workbook.xml", workbook);
  add("xl/_rels/workbook.xml.rels", rels);
  // The styles also hold a cellStyleXfs list with a date format in it. A cell's s attribute counts
  // only within cellXfs; taking both lists as one would shift the indexes by one and make plain
  // cells dates.
  add("xl/styles.xml", kStyles);
  return buildTestZip(entries);
}

// Wraps the rows in sheetData, so the body may hold only row elements. Workbooks with merges or
// several sheets go through makeXlsx directly.
XlsxWorkbook readOneSheet(const std::string& body, const std::string& sst = "", bool date1904 = false) {
  Bytes bytes = makeXlsx({{{"Sheet1", "<sheetData>" + body + "</sheetData>"}}, sst, date1904});
  return readXlsx(bytes);
}

// The expected rows leave out trailing empty cells and trailing empty rows, while gaps before a
// value must be written as "" or {}.
struct CellCase {
  const char* label;
  std::string sheetData;
  std::string sharedStrings;
  bool date1904;
  Rows rows;
};

// Cells without a reference continue from the previous one: after E1 comes F1, and after row 5
// comes row 6, with rows 3 and 4 filled in as empty. In the case of trailing empties, C2, D2 and
// all of row 3 vanish, but the absent row 1 stays as {}. Column aa is 26 + 1 = 27, so 26 empty
// cells precede its value. A formula without a cached value leaves an empty text.
TEST(ReadXlsx, CellValuesAsText) {
  std::vector<CellCase> cases = {
      {"shared strings, plain and rich, phonetic runs left out",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>",
       "<si><t>후원자</t></si><si><r><rPr><b/></rPr><t>금</t></r><r><t xml:space=\"preserve\">액 </t></r>"
       "<rPh sb=\"0\" eb=\"1\"><t>きん</t></rPh></si>",
       false,
       {{"후원자", "금액 "}}},
      {"inline strings, plain and rich",
       "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>닉네임</t></is></c>"
       "<c r=\"B1\" t=\"inlineStr\"><is><r><t>a</t></r><r><t>b</t></r></is></c></row>",
       "",
       false,
       {{"닉네임", "ab"}}},
      {"escaped control characters in strings",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>x_x000A_y</t></is></c></row>",
       "<si><t>a_x000D_b</t></si>",
       false,
       {{"a\rb", "x\ny"}}},
      {"numbers: integers plain, others to 6 decimals",
       "<row r=\"1\"><c r=\"A1\"><v>1000</v></c><c r=\"B1\"><v>1.5</v></c><c r=\"C1\"><v>0.1234567</v></c>"
       "<c r=\"D1\" t=\"n\"><v>1E+15</v></c><c r=\"E1\"><v>-42</v></c><c r=\"F1\" s=\"5\"><v>12345</v></c>"
       "<c r=\"G1\" s=\"3\"><v>5000</v></c></row>",
       "",
       false,
       {{"1000", "1.5", "0.123457", "1000000000000000", "-42", "12345", "5000"}}},
      {"dates in the 1900 system: built-in 22 and 14, custom code",
       "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45292.520833333336</v></c><c r=\"B1\" s=\"2\"><v>45366.75</v></c>"
       "<c r=\"C1\" s=\"4\"><v>45000</v></c><c r=\"D1\" s=\"1\"><v>60</v></c></row>",
       "",
       false,
       {{"2024-01-01 12:30:00", "2024-03-15 18:00:00", "2023-03-15 00:00:00", "1900-02-29 00:00:00"}}},
      {"dates in the 1904 system",
       "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43830.5</v></c><c r=\"B1\" s=\"2\"><v>0</v></c></row>",
       "",
       true,
       {{"2024-01-01 12:00:00", "1904-01-01 00:00:00"}}},
      {"a date style on a string or boolean changes nothing",
       "<row r=\"1\"><c r=\"A1\" s=\"1\" t=\"str\"><v>45000</v></c><c r=\"B1\" s=\"1\" t=\"b\"><v>1</v></c></row>",
       "",
       false,
       {{"45000", "TRUE"}}},
      {"ISO date cells", "<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2024-05-06T07:08:09Z</v></c></row>", "", false, {{"2024-05-06 07:08:09"}}},
      {"booleans and errors",
       "<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c><c r=\"C1\" t=\"e\"><v>#DIV/0!</v></c></row>",
       "",
       false,
       {{"TRUE", "FALSE", "#DIV/0!"}}},
      {"formulas by cached value, none when not cached",
       "<row r=\"1\"><c r=\"A1\"><f>1+1</f><v>2</v></c><c r=\"B1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"
       "<c r=\"C1\" t=\"b\"><f>TRUE()</f><v>1</v></c><c r=\"D1\"><f>NOW()</f></c><c r=\"E1\" s=\"1\"><f>A1</f><v>45292.5</v></c></row>",
       "",
       false,
       {{"2", "ab", "TRUE", "", "2024-01-01 12:00:00"}}},
      {"missing r attributes: next column, next row",
       "<row><c><v>1</v></c><c><v>2</v></c><c r=\"E1\"><v>5</v></c><c><v>6</v></c></row>"
       "<row><c t=\"inlineStr\"><is><t>x</t></is></c></row><row r=\"5\"><c r=\"B5\"><v>9</v></c></row><row><c><v>7</v></c></row>",
       "",
       false,
       {{"1", "2", "", "", "5", "6"}, {"x"}, {}, {}, {"", "9"}, {"7"}}},
      {"empty cells, empty rows and trailing empties",
       "<row r=\"2\"><c r=\"A2\" s=\"1\"/><c r=\"B2\"><v>3</v></c><c r=\"C2\" t=\"s\"/><c r=\"D2\" t=\"inlineStr\"><is><t></t></is></c></row>"
       "<row r=\"3\"><c r=\"A3\"/></row>",
       "",
       false,
       {{}, {"", "3"}}},
      {"rows out of order", "<row r=\"2\"><c r=\"A2\"><v>2</v></c></row><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", "", false, {{"1"}, {"2"}}},
      {"prefixed element names", "<row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>p</x:t></x:is></x:c></row>", "", false, {{"p"}}},
      {"lower-case column letters", "<row r=\"1\"><c r=\"aa1\"><v>1</v></c></row>", "", false, {{"", "", "", "", "", "", "", "", "",
                                                                                                 "", "", "", "", "", "", "", "", "",
                                                                                                 "", "", "", "", "", "", "", "", "1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    XlsxWorkbook book = readOneSheet(c.sheetData, c.sharedStrings, c.date1904);
    // Ends the test before sheets[0] is touched if the reader returned no sheet.
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].rows, c.rows);
    EXPECT_EQ(book.date1904, c.date1904);
  }
}

// Merges and hyperlinks stand after sheetData, and sheetPr stands before it, so the reader has to
// cope with elements on either side of the rows. The hyperlink names rId9, for which the sheet has
// no relationships part; that must not fail the read, and the cell keeps its own text.
TEST(ReadXlsx, SheetsInWorkbookOrderWithMergesAndHyperlinks) {
  Bytes bytes =
      makeXlsx({{{"후원 내역",
                  "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                  "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c></row></sheetData>"
                  "<mergeCells count=\"2\"><mergeCell ref=\"A1:C1\"/><mergeCell ref=\"A2:A3\"/></mergeCells>"
                  "<hyperlinks><hyperlink ref=\"A2\" r:id=\"rId9\"/></hyperlinks>"},
                 {"BJ별 합계", "<sheetPr><tabColor rgb=\"FFFF0000\"/></sheetPr><sheetData><row r=\"1\"><c r=\"B1\"><v>7</v></c></row></sheetData>"},
                 {"빈 시트", "<sheetData/>"}},
                "<si><t>제목</t></si><si><t>https://example.com</t></si>"});
  XlsxWorkbook book = readXlsx(bytes);
  ASSERT_EQ(book.sheets.size(), 3u);
  EXPECT_EQ(book.sheets[0].name, "후원 내역");
  EXPECT_EQ(book.sheets[0].rows, (Rows{{"제목"}, {"https://example.com"}}));
  EXPECT_EQ(book.sheets[0].merges, (std::vector<std::string>{"A1:C1", "A2:A3"}));
  EXPECT_EQ(book.sheets[1].name, "BJ별 합계");
  EXPECT_EQ(book.sheets[1].rows, (Rows{{"", "7"}}));
  // A sheet without rows is still listed, so sheet positions match the workbook.
  EXPECT_TRUE(book.sheets[2].rows.empty());
}

// Rows and columns count from 0 here, so (0, 1) is B1 and (2, 1) is B3. Formats and formulas are
// kept apart from the cell text: D1 has both although its text is empty.
TEST(ReadXlsx, FormatsAndFormulasForWritersToCheck) {
  XlsxWorkbook book = readOneSheet(
      "<row r=\"1\"><c r=\"A1\" s=\"5\"><v>1000</v></c><c r=\"B1\" s=\"3\"><f>A1*2</f><v>2000</v></c>"
      "<c r=\"C1\"><v>1</v></c><c r=\"D1\" s=\"2\"><f>TODAY()</f></c></row>"
      "<row r=\"2\"><c r=\"A2\" s=\"4\"><v>45000</v></c><c r=\"B2\"><f t=\"shared\" ref=\"B2:B3\" si=\"0\">A2+1</f><v>45001</v></c></row>"
      "<row r=\"3\"><c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>3</v></c></row>");
  const XlsxSheet& sheet = book.sheets[0];
  EXPECT_EQ(sheet.format(0, 0), "#,##0");
  EXPECT_EQ(sheet.format(0, 1), "#,##0 \"원\"");
  // General comes back as an empty string, the same as no format.
  EXPECT_EQ(sheet.format(0, 2), "");
  EXPECT_EQ(sheet.format(0, 3), "yyyy-mm-dd hh:mm");
  EXPECT_EQ(sheet.format(1, 0), "mm-dd-yy");
  EXPECT_EQ(sheet.formula(0, 1), "A1*2");
  EXPECT_EQ(sheet.formula(0, 3), "TODAY()");
  EXPECT_EQ(sheet.formula(1, 1), "A2+1");
  // B3 shares the formula of B2 but holds no text of its own. The reader reports that as empty and
  // does not work out A3+1.
  EXPECT_EQ(sheet.formula(2, 1), "");
  EXPECT_EQ(sheet.text(0, 1), "2000");
  EXPECT_EQ(sheet.text(0, 3), "");
  // Positions outside the sheet give an empty string, so callers need no bounds check of their
  // own.
  EXPECT_EQ(sheet.text(99, 99), "");
  EXPECT_EQ(sheet.formula(99, 0), "");
}

// The sheet is reached only if several rules work together: the target ../parts/s%201.xml is
// resolved against book/, its %20 is decoded to a space, and the result parts/s 1.xml matches
// PARTS/S 1.XML regardless of case. The sheet part also starts with a UTF-8 mark, and there are no
// styles or shared strings to load.
TEST(ReadXlsx, StoredPartsAndAbsoluteTargetsOutsideXl) {
  // A workbook part in another folder, found through the package relationships.
  std::vector<TestZipEntry> entries = {
      {"_rels/.rels", std::string("<Relationships xmlns=\"") + kPackageRels + "\"><Relationship Id=\"r\" Type=\"" + kRelTypes +
                          "officeDocument\" Target=\"/book/main.xml\"/></Relationships>"},
      {"book/main.xml", std::string("<workbook xmlns:r=\"") + kRelNs +
                            "\"><workbookPr date1904=\"true\"/><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"a\"/>"
                            "<sheet name=\"Chart\" sheetId=\"2\" r:id=\"b\"/></sheets></workbook>"},
      {"book/_rels/main.xml.rels", std::string("<Relationships><Relationship Id=\"a\" Type=\"") + kRelTypes +
                                       "worksheet\" Target=\"../parts/s%201.xml\"/><Relationship Id=\"b\" Type=\"" + kRelTypes +
                                       "chartsheet\" Target=\"c.xml\"/></Relationships>"},
      {"PARTS/S 1.XML", "\xEF\xBB\xBF<worksheet><sheetData><row><c t=\"str\"><v>ok</v></c></row></sheetData></worksheet>"},
  };
  XlsxWorkbook book = readXlsx(buildTestZip(entries));
  // The chart sheet is skipped by its relationship type. Its target c.xml is not in the archive,
  // so trying to open it would be an error.
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_TRUE(book.date1904);
  EXPECT_EQ(book.sheets[0].name, "S");
  EXPECT_EQ(book.sheets[0].rows, (Rows{{"ok"}}));
}

// The reason is a fragment looked for inside the message, so the rest of the wording can change
// freely. Cases that name no failure kind expect damaged.
struct BadCase {
  const char* label;
  Bytes bytes;
  const char* reason;
  XlsxFailure failure = XlsxFailure::damaged;
};

// Keeps the first bytes; a count above the size would pad with zeros instead. A ZIP is found
// through the record at its end, so cutting off the second half makes it unrecognizable as one.
Bytes cut(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

Bytes zipOf(std::vector<TestZipEntry> entries) { return buildTestZip(entries); }

// Each case must end in an XlsxError with the right reason and kind. Most archives carry one
// defect only, so that no other check can refuse them first. When adding a limit to the reader,
// see that these files still reach the check they were made for.
TEST(ReadXlsx, BadFilesEndInXlsxError) {
  Bytes good = makeXlsx({{{"S", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"}}});
  std::string workbook = std::string("<workbook xmlns:r=\"") + kRelNs + "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"x\"/></sheets></workbook>";
  // A declared size of 0 means the headers tell the truth. Otherwise only the stated size changes
  // and the deflated body stays as it is.
  auto withSheet = [&](std::string sheetXml, std::uint32_t declaredSize = 0) {
    TestZipEntry sheet{"xl/worksheets/sheet1.xml", std::move(sheetXml), true};
    if (declaredSize) sheet.declaredSize = declaredSize;
    return zipOf({{"xl/workbook.xml", workbook}, sheet});
  };
  std::string deep;
  // The elements are left open, so the depth limit has to act during parsing, before the missing
  // end tags are noticed. A parser that recursed this far could run out of stack.
  for (int i = 0; i < 100000; ++i) deep += "<x>";
  std::string padding(400 * 1024, ' ');
  // The limits are hit from just outside: XFE is column 16,385 and row 1,048,577 is one past the
  // last. A sheet of 12 bytes declared as 5,000,000 is far below 256 MB, so only the ratio check
  // can refuse it. The encrypted entry merely has its flag set, which shows that the flag alone
  // decides.
  std::vector<BadCase> cases = {
      {"empty bytes", {}, "empty", XlsxFailure::notWorkbook},
      {"random bytes", Bytes(3000, 0x5A), "not a ZIP", XlsxFailure::notWorkbook},
      {"text file", Bytes{'a', ',', 'b', '\n'}, "not a ZIP", XlsxFailure::notWorkbook},
      {"compound file (encrypted or .xls)", Bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0, 0}, "password-protected", XlsxFailure::locked},
      {"truncated ZIP", cut(good, good.size() / 2), "not a ZIP", XlsxFailure::notWorkbook},
      {"encrypted entry", zipOf({{"xl/workbook.xml", workbook, true, 0x0001}}), "encrypted", XlsxFailure::locked},
      {"CRC mismatch", zipOf({{"xl/workbook.xml", workbook, true, 0, 0xFFFF, std::nullopt, 7}}), "CRC"},
      {"declared 300 MB", withSheet("<worksheet/>" + padding, 300u << 20), "256 MB", XlsxFailure::tooLarge},
      {"ratio over 1000", withSheet("<worksheet/>", 5'000'000), "ratio", XlsxFailure::tooLarge},
      {"no workbook part", zipOf({{"hello.txt", "hi"}}), "no workbook part", XlsxFailure::notWorkbook},
      {"broken workbook XML", zipOf({{"xl/workbook.xml", "<workbook><sheets></workbook>"}}), "xl/workbook.xml: end tag"},
      {"broken sheet XML", withSheet("<worksheet><sheetData><row></sheetData></worksheet>"), "xl/worksheets/sheet1.xml"},
      {"huge nesting depth", withSheet("<worksheet>" + deep), "nested deeper"},
      {"missing sheet part", zipOf({{"xl/workbook.xml", workbook}}), "missing worksheet part"},
      {"shared string out of range", withSheet("<worksheet><sheetData><row><c t=\"s\"><v>3</v></c></row></sheetData></worksheet>"),
       "shared string index 3"},
      {"bad cell reference", withSheet("<worksheet><sheetData><row><c r=\"A1B\"><v>1</v></c></row></sheetData></worksheet>"), "bad cell reference"},
      {"column past XFD", withSheet("<worksheet><sheetData><row><c r=\"XFE1\"><v>1</v></c></row></sheetData></worksheet>"), "out of range"},
      {"row past the sheet", withSheet("<worksheet><sheetData><row r=\"1048577\"/></sheetData></worksheet>"), "bad row number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      readXlsx(c.bytes);
      // Records the failure and lets the loop go on, so one file that reads without error does not
      // hide the remaining cases.
      ADD_FAILURE() << "read without error";
    } catch (const XlsxError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      // Checked besides the message because the kind selects the sentence tested below.
      EXPECT_EQ(e.failure, c.failure) << e.what();
    }
  }
}

// The texts are compared whole, so any change in wording has to be made here too. One sentence
// covers both passwords and old .xls files, since the two arrive in the same kind of container and
// share the locked kind.
TEST(ReadXlsx, EachFailureKindHasItsOwnKoreanSentence) {
  EXPECT_STREQ(xlsxFailureText(XlsxFailure::notWorkbook), "엑셀(.xlsx) 통합 문서의 짜임이 아니에요");
  EXPECT_STREQ(xlsxFailureText(XlsxFailure::locked), "암호가 걸린 파일이거나 옛 엑셀(.xls) 형식이에요");
  EXPECT_STREQ(xlsxFailureText(XlsxFailure::tooLarge), "풀어 보니 내용이 너무 커요");
  EXPECT_STREQ(xlsxFailureText(XlsxFailure::damaged), "파일 일부가 잘렸거나 깨졌어요");
}

TEST(ReadXlsx, SheetsSharingOnePartCannotMultiplyTheWork) {
  // Thousands of sheets naming one large part would inflate and parse it
  // thousands of times.
  std::string sheets;
  // All 2,000 sheets use the relationship id a and therefore the same part; only their names
  // differ.
  for (int i = 0; i < 2000; ++i) sheets += "<sheet name=\"S" + std::to_string(i) + "\" sheetId=\"1\" r:id=\"a\"/>";
  Bytes bytes = zipOf({{"xl/workbook.xml", std::string("<workbook xmlns:r=\"") + kRelNs + "\"><sheets>" + sheets + "</sheets></workbook>"},
                       {"xl/_rels/workbook.xml.rels",
                        std::string("<Relationships><Relationship Id=\"a\" Type=\"") + kRelTypes + "worksheet\" Target=\"s.xml\"/></Relationships>"},
                       {"xl/s.xml", "<worksheet><sheetData/>" + std::string(200 * 1024, ' ') + "</worksheet>", true}});
  try {
    readXlsx(bytes);
    ADD_FAILURE() << "read without error";
  } catch (const XlsxError& e) {
    // Naming S0 and S1 shows that the reader stops at the first repeated part and does not work
    // through the list.
    EXPECT_NE(std::string(e.what()).find("sheets S0 and S1 share"), std::string::npos) << e.what();
  }
}

TEST(ReadXlsx, FarCellsInEveryRowCannotExhaustMemory) {
  // 1,000 rows with one cell in column XFD would be 16 million cells.
  std::string rows;
  // The rows carry no number and count up from 1, so the cell references have to follow with XFD1,
  // XFD2 and so on. XFD is column 16,384, and filling each row up to it would take 16,384,000
  // cells for 1,000 values.
  for (int r = 1; r <= 1000; ++r) rows += "<row><c r=\"XFD" + std::to_string(r) + "\"><v>1</v></c></row>";
  EXPECT_THROW(readOneSheet(rows), XlsxError);
}

// Counts inflate calls so a test can show that limits stop a file before
// anything is inflated.
class CountingCompression : public Compression {
 public:
  // Keeps a reference only, so the wrapped service must live longer than this object.
  explicit CountingCompression(const Compression& real) : real_(real) {}
  Bytes inflateRaw(ByteView data, std::size_t expected, std::size_t limit) const override {
    // Counted before forwarding, so an inflation that throws is included.
    ++inflates;
    return real_.inflateRaw(data, expected, limit);
  }
  Bytes deflateRaw(ByteView data) const override { return real_.deflateRaw(data); }
  // Mutable because the interface declares inflateRaw const, while the counter has to change in
  // it.
  mutable int inflates = 0;

 private:
  const Compression& real_;
};

// The order is save, install, test, restore. Services are shared by the whole process, so leaving
// the counter in place would affect later tests.
TEST(ReadXlsx, RefusesOversizedArchivesBeforeInflating) {
  Bytes bytes = makeXlsx({{{"S", "<sheetData/>"}}});
  // Declare the workbook part (deflated, a few hundred bytes) as 300 MB.
  Bytes big = buildTestZip(
      {{"xl/workbook.xml", std::string(300 * 1024, 'a'), true, 0, 0xFFFF, 300u << 20}, {"xl/worksheets/sheet1.xml", "<worksheet/>", true}});
  // A copy, so the original pointers survive the installation below.
  Services saved = services();
  CountingCompression counting(*saved.compression);
  // The counter lives on this function's stack, so the saved services must be back before it
  // returns. The checks in between are EXPECT and not ASSERT, because a failed ASSERT would return
  // early and skip that.
  installServices({saved.text, &counting});
  EXPECT_THROW(readXlsx(big), XlsxError);
  // Zero means the refusal rested on the headers alone: the part states 1,024 times its real 300
  // KiB, and nothing was unpacked to find out.
  EXPECT_EQ(counting.inflates, 0);
  EXPECT_NO_THROW(readXlsx(bytes));
  // Shows that the reader really goes through the counting service; without this, the zero above
  // would prove nothing.
  EXPECT_GT(counting.inflates, 0);
  installServices(saved);
}

// The fixtures in base/tests/data are made by make_workbooks.py with
// openpyxl, a writer other than ours.
Bytes fixture(const std::string& name) {
  std::ifstream in("base/tests/data/" + name, std::ios::binary);
  // An ASSERT cannot be used in a function that returns a value. With a missing file the test
  // therefore goes on with empty bytes, which readXlsx refuses with an XlsxError; this message
  // tells the actual cause.
  EXPECT_TRUE(in) << name << ": run from the repository root";
  // Stream buffer iterators copy every byte, whereas formatted reading would skip whitespace.
  // Binary mode keeps line ends unconverted.
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Positions count from 0, so (5, 3) is D6, the total. It has a formula but no cached result, which
// is why the last row ends after 합계.
TEST(ReadXlsx, ReadsWorkbooksWrittenByOpenpyxl) {
  XlsxWorkbook mac = readXlsx(fixture("openpyxl_1904.xlsx"));
  EXPECT_TRUE(mac.date1904);
  ASSERT_EQ(mac.sheets.size(), 1u);
  EXPECT_EQ(mac.sheets[0].rows, (Rows{{"2024-01-01 12:00:00", "5"}}));

  XlsxWorkbook book = readXlsx(fixture("openpyxl_sample.xlsx"));
  // Both sheets are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(book.sheets.size(), 2u);
  const XlsxSheet& list = book.sheets[0];
  EXPECT_EQ(list.name, "후원 목록");
  EXPECT_EQ(list.rows, (Rows{
                           {"시간", "참여BJ", "후원자", "후원하트", "비율", "확인"},
                           {"2024-03-01 20:15:30", "가나다", "fan01(별빛)", "1000", "0.123457", "TRUE"},
                           {"2024-03-01 21:00:00", "라마바", "fan02", "25000", "1.5", "FALSE"},
                           {"2024-03-02 00:00:00", "가나다", "줄\n바꿈", "300"},
                           {},
                           {"합계"},  // openpyxl stores no cached formula results
                       }));
  EXPECT_EQ(list.formula(5, 3), "SUM(D2:D4)");
  EXPECT_EQ(list.format(1, 0), "yyyy-mm-dd hh:mm:ss");
  EXPECT_EQ(list.format(1, 3), "#,##0");
  EXPECT_EQ(list.merges, (std::vector<std::string>{"A6:C6"}));
  const XlsxSheet& summary = book.sheets[1];
  EXPECT_EQ(summary.name, "BJ별 합계");
  // The totals agree with the list above: 가나다 has 1000 + 300 = 1300. These are stored values and
  // not formulas, or they would come back empty.
  EXPECT_EQ(summary.rows, (Rows{{"BJ", "합계"}, {"가나다", "1300"}, {"라마바", "25000"}}));
}

}  // namespace
}  // namespace moasem
