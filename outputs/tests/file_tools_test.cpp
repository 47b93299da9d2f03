// The file tools' table, page and image rules, and their workbooks read back.
#include <gtest/gtest.h>

#include "base/user_error.h"
#include "base/xlsx_reader.h"
#include "base/zip_writer.h"
#include "outputs/file_tools/page_list.h"
#include "outputs/file_tools/table_helpers.h"
#include "outputs/file_tools/table_merge.h"
#include "outputs/file_tools/tool_reading.h"

namespace moasem::file_tools {
namespace {

// Checks the file tools on small inputs held in memory: CSV writing and reading, cell typing,
// naming, workbook reading, merging, page lists and image sizes. Text rules run as tables of input
// and expected result, and workbooks are built from tables and read back. Bad input has to end in
// a UserError, whose exact Korean message is compared where the wording matters to the user. The
// helper here turns literals into file bytes without the terminating NUL.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(FileToolsCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  EXPECT_EQ(csvField("홍길동"), "홍길동");
  // Spaces at the ends neither force quotes nor get trimmed; a comma, a quote or a line break does
  // force them.
  EXPECT_EQ(csvField(" 앞뒤 공백 "), " 앞뒤 공백 ");
  EXPECT_EQ(csvField("1,000"), "\"1,000\"");
  EXPECT_EQ(csvField("그가 \"네\""), "\"그가 \"\"네\"\"\"");
  EXPECT_EQ(csvField("두\n줄"), "\"두\n줄\"");
  // The last row ends in CR LF too, and an empty last cell leaves a trailing comma, so the column
  // count survives.
  EXPECT_EQ(toCsv({{"a", "b"}, {"1,2", ""}}), "a,b\r\n\"1,2\",\r\n");
  EXPECT_EQ(toCsv({}), "");
  // The flag alone decides about the byte order mark: one already in the text is not doubled, and
  // it is removed when the flag is false.
  EXPECT_EQ(utf8Text("\xEF\xBB\xBF가", true), "\xEF\xBB\xBF가");
  EXPECT_EQ(utf8Text("\xEF\xBB\xBF가", false), "가");
}

TEST(FileToolsCsv, CellsFromTextKeepNumbersThatAreNamesAsText) {
  struct Case {
    const char* text;
    bool number;
  };
  // A leading zero, a thousands comma, an exponent or a bare trailing dot keeps the text. So do 16
  // digits, because a double is only sure to hold 15 decimal digits exactly; 123456789012345 is
  // the longest integer here that turns into a number.
  for (const Case& c : std::initializer_list<Case>{{"010-1234-5678", false},
                                                   {"0123", false},
                                                   {"1234.50", true},
                                                   {"-12", true},
                                                   {"0", true},
                                                   {"0.5", true},
                                                   {"1234567890123456", false},
                                                   {"123456789012345", true},
                                                   {"1,000", false},
                                                   {"1e5", false},
                                                   {"12.", false},
                                                   {" 42 ", true},
                                                   {"-0123", false}}) {
    xlsx::CellValue value = cellFromText(c.text);
    EXPECT_EQ(std::holds_alternative<double>(value), c.number) << c.text;
  }
  EXPECT_DOUBLE_EQ(std::get<double>(cellFromText("1234.50")), 1234.5);
  // Empty text gives an empty cell, not a cell with an empty string.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(cellFromText("")));
}

TEST(FileToolsNames, SheetNamesBaseNamesAndRepeats) {
  // Each forbidden character becomes its own underscore, so "]/" gives two.
  EXPECT_EQ(toolSheetName("3월[정산]/최종"), "3월_정산__최종");
  EXPECT_EQ(toolSheetName("   "), "Sheet1");
  EXPECT_EQ(toolSheetName("'따옴표'"), "따옴표");
  // Excel allows at most 31 characters in a sheet name.
  EXPECT_EQ(toolSheetName(std::string(40, 'a')).size(), 31u);
  EXPECT_EQ(baseName("정산.csv"), "정산");
  // Nothing is left before the extension, so a default name steps in; the fixed name below uses
  // the same one.
  EXPECT_EQ(baseName(".csv"), "파일");
  EXPECT_EQ(baseName("메모"), "메모");
  EXPECT_EQ(fixedName("후원.csv"), "후원-고침.csv");
  // An existing extension is kept as typed, including its case; only a name without one gets
  // ".csv".
  EXPECT_EQ(fixedName("후원.TSV"), "후원-고침.TSV");
  EXPECT_EQ(fixedName("후원"), "후원-고침.csv");
  EXPECT_EQ(fixedName(".csv"), "파일-고침.csv");
  // Names are compared without regard to case, as some file systems do, so "A.csv" clashes with
  // "a.csv". The number goes before the extension, and the last "a.csv" gets 3 because 2 is
  // already used.
  EXPECT_EQ(uniqueNames({"a.csv", "A.csv", "b.csv", "a.csv", "시트"}),
            (std::vector<std::string>{"a.csv", "A (2).csv", "b.csv", "a (3).csv", "시트"}));
}

TEST(FileToolsReading, CsvEncodingsAndDelimiters) {
  // These bytes are not valid UTF-8, which leaves the Korean code page as the reading; 0x3B is the
  // semicolon.
  const Bytes cp949{0xC0, 0xCC, 0xB8, 0xA7, 0x3B, 0xB1, 0xDD, 0xBE, 0xD7, 0x0A, 0xC8, 0xAB, 0x3B, 0x31, 0x0A};  // 이름;금액 / 홍;1
  ToolCsv csv = readToolCsv("a.csv", cp949);
  EXPECT_EQ(csv.encodingLabel, "CP949(EUC-KR)");
  EXPECT_EQ(csv.delimiterLabel, "세미콜론");
  EXPECT_FALSE(csv.hasBom);
  EXPECT_EQ(csv.rows, (CsvTable{{"이름", "금액"}, {"홍", "1"}}));

  // Blank lines are dropped in the middle as well as at the end, and the mark must not stick to
  // the first header.
  ToolCsv bom = readToolCsv("b.csv", bytesOf("\xEF\xBB\xBF이름\t금액\n\n김\t2\n\n"));
  EXPECT_EQ(bom.encodingLabel, "UTF-8 (BOM 있음)");
  EXPECT_TRUE(bom.hasBom);
  EXPECT_EQ(bom.delimiterLabel, "탭");
  EXPECT_EQ(bom.rows, (CsvTable{{"이름", "금액"}, {"김", "2"}}));

  ToolCsv ragged = readToolCsv("c.csv", bytesOf("a,b,c\n1\n"));
  EXPECT_EQ(ragged.encodingLabel, "UTF-8 (BOM 없음)");
  // Short rows are padded to the widest one, so later code can index any column.
  EXPECT_EQ(ragged.rows, (CsvTable{{"a", "b", "c"}, {"1", "", ""}}));

  const Bytes utf16{0xFF, 0xFE, 'a', 0, ',', 0, 'b', 0};
  EXPECT_EQ(readToolCsv("d.csv", utf16).encodingLabel, "UTF-16 LE");

  Bytes binary;
  // 37 is odd, so the products run through all 256 byte values before repeating. That gives
  // repeatable data that is no text in any encoding, and it must be refused instead of being read
  // as garbage.
  for (int i = 0; i < 400; ++i) binary.push_back(static_cast<std::uint8_t>((i * 37) % 256));
  EXPECT_THROW(readToolCsv("그림.csv", binary), UserError);
}

TEST(FileToolsReading, WorkbooksRoundTripAndBadFilesSayWhy) {
  Bytes book = tablesToXlsx({{"명단", {{"이름", "전화", "금액"}, {"김", "010-1234-5678", "1234.50"}}}, {"빈 시트", {}}});
  // Either sign is enough: here the content decides despite the ".bin" name, and on the next line
  // the extension does, in any case, despite the content.
  EXPECT_TRUE(looksLikeWorkbook("x.bin", book));
  EXPECT_TRUE(looksLikeWorkbook("a.XLSX", bytesOf("a")));
  std::vector<NamedTable> sheets = readToolWorkbook("a.xlsx", book);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "명단");
  // "1234.50" was stored as a number and comes back as 1234.5, while the phone number stays text.
  EXPECT_EQ(sheets[0].rows, (CsvTable{{"이름", "전화", "금액"}, {"김", "010-1234-5678", "1234.5"}}));
  // An empty sheet stays in the list with its name and no rows.
  EXPECT_TRUE(sheets[1].rows.empty());
  XlsxWorkbook raw = readXlsx(book);
  EXPECT_EQ(raw.sheets[0].text(1, 1), "010-1234-5678");

  auto messageOf = [](const Bytes& bytes) {
    try {
      readToolWorkbook("표.xlsx", bytes);
    } catch (const UserError& e) {
      return std::string(e.what());
    }
    // Reached only when nothing was thrown, so a missing error shows up as a text mismatch.
    return std::string("(no error)");
  };
  // The first four bytes open the container format of old Office files, so the content reveals an
  // .xls behind an .xlsx name and the user gets advice that fits.
  EXPECT_EQ(messageOf({0xD0, 0xCF, 0x11, 0xE0, 0, 0}), "「표.xlsx」 파일은 옛 엑셀(.xls) 형식이에요. 엑셀에서 .xlsx로 저장한 뒤 올려 주세요.");
  EXPECT_EQ(messageOf(bytesOf("hello")), "「표.xlsx」 파일은 엑셀(.xlsx) 파일이 아니에요.");
  EXPECT_EQ(messageOf(bytesOf("PK\x03\x04broken")), "「표.xlsx」 파일을 엑셀로 열지 못했어요. 파일이 깨졌거나 암호가 걸려 있을 수 있어요.");
  // A readable archive whose workbook lists no sheets, which must be told apart from a file that
  // can't be opened.
  ZipWriter sheetless;
  sheetless.add("xl/workbook.xml",
                std::string_view("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets/></workbook>"));
  EXPECT_EQ(messageOf(sheetless.finish()), "「표.xlsx」 파일에 시트가 없어요.");
}

TEST(FileToolsMerge, HeadersAreLinedUpByName) {
  std::vector<NamedTable> files{{"a.csv", {{"이름", "금액"}, {"김", "1"}, {"", " "}}},
                                {"b.csv", {{"금액", " 이름 ", "메모", "넘침"}, {"2", "이", "메모1", "x", "버림"}}},
                                {"c.csv", {{"", ""}}}};
  MergedTable merged = mergeIntoOneSheet(files, {.headers = true, .fileNames = true});
  // c.csv holds only blank cells and does not count as a file; the blank last row of a.csv is not
  // a data row either.
  EXPECT_EQ(merged.files, 2u);
  EXPECT_EQ(merged.dataRows, 2u);
  // 메모 and 넘침 are missing from the first file's header, so they are appended at the right. " 이름 "
  // matches once trimmed, and "버림" is dropped because no header stands above it.
  EXPECT_EQ(merged.addedColumns, 2u);
  EXPECT_EQ(merged.rows, (CsvTable{{"파일", "이름", "금액", "메모", "넘침"}, {"a.csv", "김", "1", "", ""}, {"b.csv", "이", "2", "메모1", "x"}}));

  std::vector<NamedTable> two{{"a.csv", {{"이름", "금액"}, {"김", "1"}}}, {"b.csv", {{"금액", "이름", "메모"}, {"2", "이", "m"}}}};
  MergedTable named = mergeIntoOneSheet(two, {.headers = true, .fileNames = true});
  EXPECT_EQ(named.rows.front(), (CsvRow{"파일", "이름", "금액", "메모"}));
  EXPECT_EQ(named.addedColumns, 1u);

  MergedTable blankHeader = mergeIntoOneSheet({{"a.csv", {{"이름", ""}, {"김", "1"}}}}, {.headers = true, .fileNames = false});
  // A blank header is named after its position, counted from 1.
  EXPECT_EQ(blankHeader.rows.front(), (CsvRow{"이름", "칸 2"}));

  MergedTable plain = mergeIntoOneSheet(two, {.headers = false, .fileNames = false});
  // Without headers cells keep their positions and the header rows count as data, 2 + 2 = 4; the
  // narrower file is padded to three columns.
  EXPECT_EQ(plain.rows, (CsvTable{{"이름", "금액", ""}, {"김", "1", ""}, {"금액", "이름", "메모"}, {"2", "이", "m"}}));
  EXPECT_EQ(plain.dataRows, 4u);

  std::vector<NamedTable> sheets = sheetPerFile({{"정산.csv", {{"a"}}}, {"정산.xlsx", {{"b"}}}, {"[빈].csv", {{""}}}});
  // The blank file gets no sheet. The other two share a base name once the extension is gone, so
  // the second is numbered.
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "정산");
  EXPECT_EQ(sheets[1].name, "정산 (2)");
}

TEST(FileToolsPages, PageListsAsTyped) {
  // An open end runs to the last page, here 10, and the result is sorted whatever the typed order.
  EXPECT_EQ(parsePageList("8-, 1~3 5", 10), (std::vector<int>{1, 2, 3, 5, 8, 9, 10}));
  EXPECT_EQ(parsePageList("3-1", 10), (std::vector<int>{1, 2, 3}));
  // Spaces around a dash belong to the range, the full-width comma separates too, and an open
  // start means page 1. Page 2 lies in both ranges but is listed once.
  EXPECT_EQ(parsePageList(" 2 - 4，-2 ", 10), (std::vector<int>{1, 2, 3, 4}));
  struct Bad {
    const char* text;
    const char* message;
  };
  // A bad part is quoted in the message so the user can find it. A range past the end, like 9-12
  // of 10 pages, is refused and not shortened.
  for (const Bad& bad : std::initializer_list<Bad>{{"", "페이지를 적어 주세요. 예: 1-3, 5, 8-"},
                                                   {" , ", "페이지를 적어 주세요. 예: 1-3, 5, 8-"},
                                                   {"0-2", "페이지는 1부터 적어 주세요."},
                                                   {"-", "「-」 부분을 알아볼 수 없어요. 예: 1-3, 5, 8-"},
                                                   {"1-2-3", "「1-2-3」 부분을 알아볼 수 없어요. 예: 1-3, 5, 8-"},
                                                   {"셋", "「셋」 부분을 알아볼 수 없어요. 예: 1-3, 5, 8-"},
                                                   {"9-12", "이 파일은 10쪽까지 있어요. 「9-12」 부분을 고쳐 주세요."}}) {
    try {
      parsePageList(bad.text, 10);
      // Without this line a list that is wrongly accepted would pass, since the comparison sits in
      // the catch block.
      ADD_FAILURE() << bad.text;
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), bad.message) << bad.text;
    }
  }
}

TEST(FileToolsImages, FitSizesAndPhotoPages) {
  struct Case {
    PixelSize image;
    FitMode mode;
    double value;
    bool enlarge;
    PixelSize expected;
  };
  // The long side sets the scale: 1920 / 4000 = 0.48, and 3000 × 0.48 = 1440. A smaller image
  // grows only when allowed, 1920 / 800 = 2.4. Ten percent of 3 × 1 would round to nothing, so
  // each side is kept at 1 at least, and a negative percentage leaves the size alone.
  for (const Case& c : std::initializer_list<Case>{{{4000, 3000}, FitMode::LongSide, 1920, false, {1920, 1440}},
                                                   {{4000, 3000}, FitMode::Percent, 50, false, {2000, 1500}},
                                                   {{800, 600}, FitMode::LongSide, 1920, false, {800, 600}},
                                                   {{800, 600}, FitMode::LongSide, 1920, true, {1920, 1440}},
                                                   {{800, 600}, FitMode::Original, 0, true, {800, 600}},
                                                   {{3, 1}, FitMode::Percent, 10, false, {1, 1}},
                                                   {{800, 600}, FitMode::Percent, -5, false, {800, 600}}}) {
    PixelSize got = fitSize(c.image, c.mode, c.value, c.enlarge);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
  }
  PagePlacement landscape = photoPage({4000, 3000}, true);
  // A4 in points, turned on its side because the photo is wider than tall.
  EXPECT_DOUBLE_EQ(landscape.pageWidth, 841.89);
  EXPECT_DOUBLE_EQ(landscape.pageHeight, 595.28);
  // Height is the tighter limit here: filling the width, 841.89 − 56 = 785.89, would need a height
  // of 589.42 at 4:3, but only 539.28 is available.
  EXPECT_NEAR(landscape.height, 595.28 - 56, 1e-9);
  EXPECT_NEAR(landscape.x, (841.89 - landscape.width) / 2, 1e-9);
  PagePlacement portrait = photoPage({600, 800}, true);
  EXPECT_DOUBLE_EQ(portrait.pageWidth, 595.28);
  EXPECT_NEAR(portrait.width, 595.28 - 56, 1e-9);
  // Without fitting to A4 the page takes the photo's own size, one point per pixel and no margin.
  PagePlacement asIs = photoPage({640, 480}, false);
  EXPECT_EQ(asIs.pageWidth, 640);
  EXPECT_EQ(asIs.height, 480);
}

}  // namespace
}  // namespace moasem::file_tools
