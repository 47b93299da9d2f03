/*
 * Checks the CSV code in both directions: guessing the delimiter, splitting text into cells, and
 * writing tables that read back unchanged. The guess cases matter to the other tests too, because
 * parsing without a given delimiter relies on the guess. The round trips tie reader and writer
 * together: the writer has to quote whatever the reader would otherwise split, skip or take for
 * another delimiter.
 */
#include "base/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moasem {
namespace {

TEST(GuessCsvDelimiter, PicksTheConsistentCandidate) {
  struct Case {
    const char* name;
    std::string text;
    char delimiter;
  };
  // What counts is the same number of delimiters on each line, outside quotes. In "consistent
  // count beats a higher total" the comma appears 1, 1, 1 times and the semicolon 1, 4, 2 times,
  // so the comma wins with 3 against 7. In the tab file the tabs appear 2, 2, 2 times and the
  // commas 0, 1, 1 times.
  const std::vector<Case> cases = {
      {"comma", "a,b,c\n1,2,3\n", ','},
      {"tab", "a\tb\tc\n1\t2\t3\n", '\t'},
      {"bar", "a|b\n1|2\n", '|'},
      {"semicolon", "a;b;c\n1;2;3\n", ';'},
      {"record separator",
       "a\x1e"
       "b\n1\x1e"
       "2\n",
       '\x1e'},
      {"unit separator",
       "a\x1f"
       "b\n1\x1f"
       "2\n",
       '\x1f'},
      {"nothing fits", "후원\n1000\n", ','},
      {"empty", "", ','},
      {"delimiters inside quotes do not count", "\"a;b;c\",x\n\"1;2;3\",y\n", ','},
      {"quoted line break does not end the line", "a;\"x\ny;z;w\"\n1;2\n", ';'},
      {"consistent count beats a higher total", "a,b;c\n1,2;;;;3\nx,y;;z\n", ','},
      {"tab file with thousands commas", "시간\t아이디\t금액\n1\tid\t1,000\n2\tid2\t2,500\n", '\t'},
      {"equal evidence: earlier candidate", "a,b;c\n1,2;3\n", ','},
      {"empty lines are not counted", "\n\n\na;b\n\n1;2\n", ';'},
  };
  for (const auto& c : cases) EXPECT_EQ(guessCsvDelimiter(c.text), c.delimiter) << c.name;
}

TEST(ParseCsvCells, KeepsTheTextAndViewsThatSurviveAMove) {
  CsvCells cells = parseCsvCells(
      "\xEF\xBB\xBF"
      "a,\"b\"\"c\"\n1,2\n");
  // The source text loses the byte-order mark but keeps its quotes as written; unquoting shows
  // only in the cells.
  EXPECT_EQ(cells.source(), "a,\"b\"\"c\"\n1,2\n");
  // The view is taken before the move and read after it, so moving the cells must not invalidate
  // what a view refers to.
  const CsvRowView first = cells.row(0);
  const CsvCells moved = std::move(cells);
  ASSERT_EQ(moved.rowCount(), 2u);
  EXPECT_EQ(first.strings(), (CsvRow{"a", "b\"c"}));
  EXPECT_EQ(moved.row(1).strings(), (CsvRow{"1", "2"}));
  // Includes a row with no cells, which must stay distinct from a row with one empty cell.
  const CsvTable table = {{"x", ""}, {}, {"후원"}};
  EXPECT_EQ(CsvCells::fromTable(table).toTable(), table);
  EXPECT_TRUE(parseCsvCells("").empty());
}

TEST(GuessCsvDelimiter, LooksOnlyAtTheFirstTenNonEmptyLines) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "a;b\n\n";
  // These thirty lines would favour the comma if they were counted, but the ten lines above
  // already fill the sample.
  for (int i = 0; i < 30; ++i) text += "a,b,c\n";
  EXPECT_EQ(guessCsvDelimiter(text), ';');
}

TEST(ParseCsv, ReadsFieldsQuotesAndLineEnds) {
  struct Case {
    const char* name;
    std::string text;
    CsvReadOptions options;
    CsvTable table;
  };
  // The defaults guess the delimiter, skip empty lines and leave spaces around cells alone.
  const CsvReadOptions guess;
  CsvReadOptions keepEmpty;
  keepEmpty.skipEmptyLines = false;
  CsvReadOptions trimmed;
  trimmed.trimCells = true;
  CsvReadOptions semicolon;
  semicolon.delimiter = ';';
  // A quote opens a quoted cell only at the cell's start, so 5" tv keeps its quote. A line holding
  // just "" is a row with one empty cell, while a blank line is skipped by default. Trimming
  // happens after unquoting and also removes the no-break space and the ideographic space (E3 80
  // 80).
  const std::vector<Case> cases = {
      {"plain", "a,b\n1,2\n", guess, {{"a", "b"}, {"1", "2"}}},
      {"no final line end", "a,b\n1,2", guess, {{"a", "b"}, {"1", "2"}}},
      {"CRLF", "a,b\r\n1,2\r\n", guess, {{"a", "b"}, {"1", "2"}}},
      {"CR only", "a,b\r1,2\r", guess, {{"a", "b"}, {"1", "2"}}},
      {"empty cells", ",a,,\n", guess, {{"", "a", "", ""}}},
      {"delimiter ends the text", "a,b\n1,", guess, {{"a", "b"}, {"1", ""}}},
      {"quoted delimiter and doubled quote", "\"a,b\",\"say \"\"hi\"\"\"\n", guess, {{"a,b", "say \"hi\""}}},
      {"quoted line breaks", "\"line1\nline2\",\"x\r\ny\"\n2,3\n", guess, {{"line1\nline2", "x\r\ny"}, {"2", "3"}}},
      {"quote inside an unquoted field is literal", "5\" tv,a\"b\"\n", guess, {{"5\" tv", "a\"b\""}}},
      {"text after a closing quote is kept", "\"ab\"cd,e\n", guess, {{"abcd", "e"}}},
      {"unterminated quote takes the rest", "a,\"b\nc", guess, {{"a", "b\nc"}}},
      {"empty quoted cell", "\"\"\n", guess, {{""}}},
      {"empty lines skipped", "a\n\n\r\n\rb\n", guess, {{"a"}, {"b"}}},
      {"line of delimiters is not empty", "a,b\n,\n", guess, {{"a", "b"}, {"", ""}}},
      {"empty lines kept", "a\n\nb\n", keepEmpty, {{"a"}, {""}, {"b"}}},
      {"byte-order mark dropped",
       "\xEF\xBB\xBF"
       "후원,금액\n",
       guess,
       {{"후원", "금액"}}},
      {"trim cells",
       " a ,\"  b \",\xC2\xA0"
       "c\n",
       trimmed,
       {{"a", "b", "c"}}},
      {"trim quoted cells that need bytes of their own", "\" \"\"x\"\" \" ,\" a\" b ,\"\xE3\x80\x80\"  \n", trimmed, {{"\"x\"", "a b", ""}}},
      {"trim a cell of spaces only", " ,\xC2\xA0\n", trimmed, {{"", ""}}},
      {"given delimiter", "a,b;c\n", semicolon, {{"a,b", "c"}}},
      {"rows keep their own widths", "a,b,c\n1\n1,2,3,4\n", guess, {{"a", "b", "c"}, {"1"}, {"1", "2", "3", "4"}}},
      {"empty text", "", guess, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseCsv(c.text, c.options), c.table) << c.name;
}

TEST(WriteCsv, QuotesOnlyWhatNeedsIt) {
  // Cells with a bar or tab are quoted although the comma is the delimiter, so they cannot mislead
  // a later guess. Outer spaces are quoted too, while an empty cell in a wider row stays bare.
  const CsvTable table = {{"plain", "후원", "a,b", "say \"hi\"", "two\nlines", " lead", "trail\xE3\x80\x80", "a|b", "a\tb", ""}};
  EXPECT_EQ(writeCsv(table), "plain,후원,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\" lead\",\"trail\xE3\x80\x80\",\"a|b\",\"a\tb\",\n");
  CsvWriteOptions options;
  options.delimiter = ';';
  options.lineEnd = "\r\n";
  options.byteOrderMark = true;
  EXPECT_EQ(writeCsv({{"a", "b;c"}, {"1", "2"}}, options),
            "\xEF\xBB\xBF"
            "a;\"b;c\"\r\n1;2\r\n");
}

TEST(WriteCsv, ReaderReadsTheTableBackCellForCell) {
  // The row with one empty cell needs quotes from the writer, since a bare empty line would be
  // skipped on reading. The last row checks that bytes which are not UTF-8 pass through unchanged.
  const CsvTable tricky = {
      {"이름", "금액", "메모"},
      {"", "", ""},
      {""},
      {"\"", "\"\"", "\"quoted\""},
      {"a,b", "c;d", "e|f\tg"},
      {"\x1e", "\x1f", "x"},
      {"line\nbreak", "cr\ronly", "crlf\r\nend"},
      {" ", "\xEF\xBB\xBF", "\xC2\xA0nbsp"},
      {"\xEF\xBB\xBF"
       "starts with a mark"},
      {"한글 ＢＪ", "1,000", "😀"},
      {"trailing", ""},
      {"\xFF\xFE not utf-8"},
  };
  for (const char* lineEnd : {"\n", "\r\n"}) {
    for (bool bom : {false, true}) {
      CsvWriteOptions options;
      options.lineEnd = lineEnd;
      options.byteOrderMark = bom;
      EXPECT_EQ(parseCsv(writeCsv(tricky, options)), tricky) << "line end " << testing::PrintToString(lineEnd) << " bom " << bom;
    }
  }
  for (char delimiter : {'\t', '|', ';', '\x1e', '\x1f'}) {
    CsvWriteOptions write;
    write.delimiter = delimiter;
    CsvReadOptions read;
    read.delimiter = delimiter;
    EXPECT_EQ(parseCsv(writeCsv(tricky, write), read), tricky) << "delimiter " << int(delimiter);
    // Reads the same text without naming the delimiter. The guess must still find it although
    // cells contain the other candidates, which works because those cells are quoted.
    EXPECT_EQ(parseCsv(writeCsv(tricky, write)), tricky) << "guessed delimiter " << int(delimiter);
  }
}

TEST(ParseCsvCells, WideLinesOfEmptyCells) {
  // The first line alone, a line far wider than the first, and empty cells everywhere.
  CsvCells single = parseCsvCells(std::string(9999, ',') + "\n");
  ASSERT_EQ(single.rowCount(), 1u);
  // A line has one cell more than it has delimiters: 9999 commas make 10,000 cells.
  EXPECT_EQ(single.row(0).size(), 10000u);
  CsvCells table = parseCsvCells("a,b\n" + std::string(9999, ',') + "x\n,\n");
  ASSERT_EQ(table.rowCount(), 3u);
  EXPECT_EQ(table.row(1).size(), 10000u);
  EXPECT_EQ(table.row(1)[9999], "x");
  EXPECT_EQ(table.row(1)[5000], "");
  // The row after the wide one must go back to its own two cells.
  EXPECT_EQ(table.row(2).strings(), (CsvRow{"", ""}));
  EXPECT_EQ(table.row(0).strings(), (CsvRow{"a", "b"}));
}

}  // namespace
}  // namespace moasem
