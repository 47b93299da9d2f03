// The cross-check with the operator's own settlement file: header words,
// amount cells, names, the layout guess, the comparison and its texts, the
// reading failures, and ledgers written by openpyxl compared with the
// fixture season, the cross-check workbook read back, opened by openpyxl and
// converted by LibreOffice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/csv.h"
#include "base/user_error.h"
#include "base/xlsx_reader.h"
#include "outputs/ledger/ledger_check.h"
#include "outputs/ledger/ledger_check_json.h"
#include "outputs/ledger/ledger_check_workbook.h"
#include "outputs/ledger/ledger_layout.h"
#include "outputs/ledger/ledger_metrics.h"
#include "outputs/ledger/ledger_money.h"
#include "outputs/ledger/ledger_reading.h"
#include "outputs/ledger/ledger_texts.h"
#include "outputs/tests/fixture_season.h"
#include "outputs/tests/model_expectations.h"
#include "outputs/tests/scratch_dir.h"
#include "outputs/workbooks/blocks.h"

namespace moasem {
namespace {

using namespace ledger;

// ---- header words, amounts, names ----------------------------------------

TEST(LedgerHeaders, RecognisesNameAndMetricColumns) {
  struct Case {
    const char* header;
    bool name;
    std::optional<Metric> metric;
  };
  // Spaces, brackets, a tax rate inside the text and lower case must not hinder recognition. A
  // bare 금액 gives no metric, since it does not say which amount is meant.
  const Case cases[] = {
      {"실지급액(원)", false, Metric::net},   {"세전 총지급", false, Metric::preTax},
      {"원천징수(3.3%)", false, Metric::tax}, {"3.3% 세금", false, Metric::tax},
      {"정산금", false, Metric::share},       {"총 후원", false, Metric::gross},
      {"별풍선 개수", false, Metric::units},  {"최종 지급", false, Metric::net},
      {"BJ 이름", true, std::nullopt},        {"bj", true, std::nullopt},
      {"닉네임", true, std::nullopt},         {"받는 분", true, std::nullopt},
      {"담당 BJ명", true, std::nullopt},      {"이름 세전", false, Metric::preTax},  // a name header that also names an amount
      {"비고", false, std::nullopt},          {"금액", false, std::nullopt},
  };
  // Both functions see the same header, so 이름 세전 shows that the amount reading wins and the column
  // is not taken for names as well.
  for (const auto& c : cases) {
    EXPECT_EQ(isNameHeader(c.header), c.name) << c.header;
    EXPECT_EQ(metricOfHeader(c.header), c.metric) << c.header;
  }
}

// Text that is not an amount gives no value instead of 0, because the comparison treats a missing
// amount differently from a zero. Halves round away from zero (12.5 to 13, -12.5 to -13).
// Parentheses, the Unicode minus and the en dash negate, but a sign inside parentheses is refused,
// as are a plus sign, exponents, a trailing point and a number too long for 64 bits.
TEST(LedgerMoney, ReadsAmountCells) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"(1,200)", -1200},
      {"1,200원", 1200},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"−500", -500},
      {"–7", -7},
      {"₩ 3,000", 3000},
      {"10개", 10},
      {"12.5", 13},
      {"-12.5", -13},
      {"12.4999", 12},
      {"1.2.3", std::nullopt},
      {"12.", std::nullopt},
      {"+5", std::nullopt},
      {"(-5)", std::nullopt},
      {"1e5", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parseLedgerMoney(c.text), c.value) << c.text;
}

// Keys let a ledger name with a job title meet the plain name in the settlement. Total words must
// fill the whole name, apart from outer spaces and case: 계 is a total, while 계란 and 합계금 may be
// people and must stay in the comparison.
TEST(LedgerNames, KeysDropTitlesSpacesAndCase) {
  EXPECT_EQ(nameKey("[실장]가나다"), nameKey("가나다"));
  EXPECT_EQ(nameKey("가 나다 (팀장)"), nameKey("가나다"));
  EXPECT_EQ(nameKey("Star BJ"), "starbj");
  for (const char* total : {"합계", " 총계 ", "소계", "총합", "계", "TOTAL", "Sum"}) EXPECT_TRUE(isTotalName(total)) << total;
  for (const char* name : {"계란", "합계금", "summer"}) EXPECT_FALSE(isTotalName(name)) << name;
}

// ---- layout guess -----------------------------------------------------------

LedgerSheet sheetOf(std::vector<std::vector<std::string>> rows) { return {"시트", ledgerGrid(rows)}; }

// The expected scores fit 100 for a name column, 10 per metric column and 1 per row under the
// header. The first case has a name column, two metrics and one data row, so 100 + 20 + 1 = 121;
// the last has neither name nor metric and scores 1 for its single data row.
TEST(LedgerLayoutGuess, FindsHeaderRowAndColumns) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> rows;
    std::size_t headerRow;
    std::optional<std::size_t> nameColumn;
    std::vector<std::pair<Metric, std::size_t>> metrics;
    int score;
  };
  // Header rows count within the grid after blank rows are dropped, so the first case expects row
  // 1 and not 2. In the third case 이체액 원천세 would also fit the net amount, but 실이체액 has already
  // taken it, so the cell falls to the tax.
  const std::vector<Case> cases = {
      {"title above, blank row dropped",
       {{"3월 정산표"}, {}, {"BJ", "실지급액", "세전"}, {"가", "1", "2"}},
       1,
       0,
       {{Metric::net, 1}, {Metric::preTax, 2}},
       121},
      {"a 이름 header saying 세전 is an amount",
       {{"이름 세전", "닉네임", "실지급"}, {"1", "가", "2"}},
       0,
       1,
       {{Metric::net, 2}, {Metric::preTax, 0}},
       121},
      {"a cell takes the first metric not yet taken",
       {{"BJ", "실이체액", "이체액 원천세"}, {"가", "1", "2"}, {"나", "3", "4"}},
       0,
       0,
       {{Metric::net, 1}, {Metric::tax, 2}},
       122},
      {"a name column alone does not make the header",
       {{"이름", "비고"}, {"이름", "실지급", "메모"}, {"가", "1", ""}},
       1,
       0,
       {{Metric::net, 1}},
       111},
      {"no header: the first row with two cells", {{"제목"}, {"날짜", "금액"}, {"3/1", "1000"}}, 1, std::nullopt, {}, 1},
  };
  for (const auto& c : cases) {
    LedgerLayout layout = guessLedgerLayout(sheetOf(c.rows));
    EXPECT_EQ(layout.headerRow, c.headerRow) << c.what;
    EXPECT_EQ(layout.nameColumn, c.nameColumn) << c.what;
    // Flattened to pairs so that one comparison covers metric, column and order. The order is that
    // of the metrics, not of the columns: in the second case net in column 2 comes before pre-tax
    // in column 0.
    std::vector<std::pair<Metric, std::size_t>> metrics;
    for (const auto& mc : layout.metricColumns) metrics.emplace_back(mc.metric, mc.column);
    EXPECT_EQ(metrics, c.metrics) << c.what;
    EXPECT_EQ(layout.score, c.score) << c.what;
  }
}

// Both tables have the same header, so the extra data row decides: 112 points against 111. Once
// the last sheet is removed the shorter table wins over the memo sheet, which has no header to
// find.
TEST(LedgerLayoutGuess, PrefersTheSheetWithTheBestLayout) {
  std::vector<LedgerSheet> sheets = {sheetOf({{"메모"}, {"다음 주 정산"}}), sheetOf({{"이름", "실지급"}, {"가", "1"}}),
                                     sheetOf({{"이름", "실지급"}, {"가", "1"}, {"나", "2"}})};
  EXPECT_EQ(bestLedgerSheet(sheets), 2u);
  sheets.pop_back();
  EXPECT_EQ(bestLedgerSheet(sheets), 1u);
}

// ---- comparison ---------------------------------------------------------------

SettlementRow appRow(std::string name, std::int64_t net, std::int64_t preTax = 0) {
  // Sets just the two amounts that the small sheets below carry; the other fields keep their
  // defaults.
  SettlementRow row;
  row.name = std::move(name);
  row.netPay = net;
  row.preTaxKrw = preTax;
  return row;
}

// One input for compareLedger. Aliases lead from a name in the operator's file to the name in the
// app, and the excluded names are broadcasters left out of the settlement on purpose.
struct SmallCase {
  std::vector<SettlementRow> rows;
  LedgerSheet sheet;
  NameAliases aliases;
  std::vector<std::string> excluded{"제외됨"};
};

// One small ledger that reaches the six line statuses at once. Several tests address its lines by
// index, so adding, removing or reordering a row here shifts their expectations too.
SmallCase smallCase() {
  SmallCase c;
  // 바사 has zero amounts and is absent from the sheet, 아자 is absent but has money, 차카 is 2 won off
  // and 타파 1 won off.
  c.rows = {appRow("가나다", 1000, 1100), appRow("라마", 2000), appRow("바사", 0), appRow("아자", 500), appRow("차카", 300), appRow("타파", 100)};
  // The sheet has a row with this same name and amount, yet the two must not meet: donations
  // without a broadcaster are no person to compare with.
  SettlementRow unassigned = appRow("(미지정)", 10);
  unassigned.isUnassigned = true;
  c.rows.push_back(unassigned);
  // Makes two file rows belong to one broadcaster: 1,000 under 하하 and 1,000 under 라마 add up to the
  // app's 2,000.
  c.aliases["하하"] = "라마";
  // Leads to an excluded name, which shows that the alias is resolved before the exclusion is
  // checked.
  c.aliases["별명"] = "제외됨";
  c.sheet = sheetOf({{"이름", "실지급액", "세전"},
                     {"[실장]가나다", "1,000원", "1100"},
                     {"하하", "1000", ""},
                     {"라마", "1000", ""},
                     {"차카", "302", ""},
                     {"타파", "101", ""},
                     {"abc", "", "없음"},
                     {"제외됨", "700", ""},
                     {"별명", "50", ""},
                     {"누구", "900", ""},
                     {"(미지정)", "10", ""},
                     {"합계", "99999", ""},
                     {"Total", "99999", ""}});
  return c;
}

// Uses the guessed layout, so a change in the guess also shows up in the comparison tests.
LedgerComparison compareSmall(const SmallCase& c) { return compareLedger(c.rows, c.sheet, guessLedgerLayout(c.sheet), c.aliases, c.excluded); }

// Lines needing attention come first: differences, then names found on one side, then excluded
// names, rounding and matches. Two file rows merge into one line when they lead to the same app
// row, as for 라마, whereas the two excluded names keep a line each.
TEST(LedgerCompare, LinesUpRowsByNameAndOrdersByStatus) {
  SmallCase c = smallCase();
  LedgerComparison result = compareSmall(c);
  struct Expected {
    const char* name;
    const char* theirName;
    std::int64_t theirRows;
    LineStatus status;
  };
  // 바사 (all zero, not in the file) and the unassigned row have no line;
  // "abc" has no amount; the total rows are ignored.
  const Expected expected[] = {
      {"차카", "차카", 1, LineStatus::diff},  {"누구", "누구", 1, LineStatus::onlyTheirs},      {"(미지정)", "(미지정)", 1, LineStatus::onlyTheirs},
      {"아자", "", 0, LineStatus::onlyApp},   {"제외됨", "제외됨", 1, LineStatus::excluded},    {"별명", "별명", 1, LineStatus::excluded},
      {"타파", "타파", 1, LineStatus::round}, {"가나다", "[실장]가나다", 1, LineStatus::match}, {"라마", "하하", 2, LineStatus::match},
  };
  // Stops the test on a wrong count, because the loop below indexes `expected` by the position in
  // the result.
  ASSERT_EQ(result.lines.size(), std::size(expected));
  for (std::size_t i = 0; i < result.lines.size(); ++i) {
    const auto& line = result.lines[i];
    EXPECT_EQ(line.name, expected[i].name) << i;
    EXPECT_EQ(line.theirName, expected[i].theirName) << i;
    EXPECT_EQ(line.theirRows, expected[i].theirRows) << i;
    EXPECT_EQ(line.status, expected[i].status) << line.name;
  }
  EXPECT_EQ(result.metrics, (std::vector<Metric>{Metric::net, Metric::preTax}));
  // The slots are difference, only theirs, excluded, only app, rounding and match. This is not
  // quite the order of the lines, where only-app comes before excluded.
  EXPECT_EQ(result.counts, (std::array<std::int64_t, 6>{1, 2, 2, 1, 1, 2}));
  // One sum per metric, taken from lines marked as different. 차카 gives 302 - 300 = 2; the 1 won of
  // 타파 is rounding and stays out, otherwise the sum would be 3.
  EXPECT_EQ(result.diffSum, (std::vector<std::int64_t>{2, 0}));

  // Cells: a side without a value leaves the cell without status.
  const LedgerLine& rama = result.lines[8];
  // The sum of the two file rows, 1,000 each, and not the amount of the last one read.
  EXPECT_EQ(rama.cells[0].theirs, 2000);
  EXPECT_EQ(rama.cells[0].diff, 0);
  // The app has a real zero here, while both file cells are blank. Reading the blanks as 0 would
  // turn a missing figure into an agreement.
  EXPECT_EQ(rama.cells[1].app, 0);
  EXPECT_FALSE(rama.cells[1].theirs || rama.cells[1].diff || rama.cells[1].status);
  const LedgerLine& onlyApp = result.lines[3];
  EXPECT_EQ(onlyApp.cells[0].app, 500);
  EXPECT_FALSE(onlyApp.cells[0].status);
  const LedgerLine& theirs = result.lines[1];
  EXPECT_FALSE(theirs.cells[0].app);
  EXPECT_EQ(theirs.cells[0].theirs, 900);
}

// Pins the tolerance on both sides of the app's 1,000: 999 and 1001 pass as rounding, 998 and 1002
// do not. The sign of the difference must not matter.
TEST(LedgerCompare, ExactlyOneIsRoundingAndTwoIsADifference) {
  struct Case {
    std::string theirs;
    LineStatus status;
  };
  const Case cases[] = {
      {"1000", LineStatus::match}, {"1001", LineStatus::round}, {"999", LineStatus::round}, {"1002", LineStatus::diff}, {"998", LineStatus::diff}};
  for (const auto& c : cases) {
    LedgerSheet sheet = sheetOf({{"이름", "실지급"}, {"가람", c.theirs}});
    auto result = compareLedger({appRow("가람", 1000)}, sheet, guessLedgerLayout(sheet), {}, {});
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_EQ(result.lines[0].status, c.status) << c.theirs;
  }
}

// The message from layoutProblem and the one thrown by compareLedger must be the same text, so a
// caller can ask beforehand or catch the error and show the user the same thing.
TEST(LedgerCompare, NeedsANameColumnAndAnAmountColumn) {
  struct Case {
    std::vector<std::vector<std::string>> rows;
    const char* message;
  };
  const Case cases[] = {{{{"날짜", "실지급"}, {"3/1", "1"}}, "이름 칸을 골라 주세요."},
                        {{{"이름", "비고"}, {"가람", "x"}}, "맞춰 볼 금액 칸을 하나 이상 골라 주세요."}};
  for (const auto& c : cases) {
    LedgerSheet sheet = sheetOf(c.rows);
    LedgerLayout layout = guessLedgerLayout(sheet);
    EXPECT_EQ(layoutProblem(layout), c.message);
    try {
      compareLedger({appRow("가람", 1)}, sheet, layout, {}, {});
      // Reached when compareLedger returns normally; without it a missing exception would let the
      // test pass.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const UserError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(LedgerTexts, SummaryResultAndCellTexts) {
  SmallCase c = smallCase();
  LedgerComparison result = compareSmall(c);
  // Statuses with a count of zero are left out, and so is a metric whose differences sum to zero,
  // which is why pre-tax pay does not appear here.
  EXPECT_EQ(comparisonSummary(result), "일치 2 · 1원 차이 1 · 다름 1 · 내 파일에만 2 · 뺀 출연자 2 · 앱에만 1 · 실이체액 차이 합 +2");
  EXPECT_EQ(ledgerResultText(result), "일치 2 · 1원 차이 1 · 다름 1 · 내 파일에만 2 · 뺀 출연자 2 · 앱에만 1");
  // An empty text means there is no good news to show; a difference or a name on one side is
  // enough for that.
  EXPECT_EQ(allMatchText(result), "");
  EXPECT_EQ(mappingSummary(guessLedgerLayout(c.sheet)), "칸: 이름 「이름」 · 실이체액 「실지급액」 · 세전 지급 「세전」 · 바꾸기");
  // With no amount column recognised there is no mapping to describe, so the text asks for the
  // columns instead.
  EXPECT_EQ(mappingSummary(guessLedgerLayout(sheetOf({{"이름", "비고"}}))), "칸 고르기");
  EXPECT_EQ(cellText(Metric::net, result.lines[0].cells[0]), "실이체액 · 앱 300 · 내 파일 302 · 차이 +2원");
  // A missing amount is shown as a dash and without a difference, unlike the app's real zero
  // beside it.
  EXPECT_EQ(cellText(Metric::preTax, result.lines[0].cells[1]), "세전 지급 · 앱 0 · 내 파일 —");
  EXPECT_EQ(theirNameText(result.lines[8]), "하하 (2줄 합)");
  // The arrow appears when the file's name text differs from the app's or several rows were added
  // up; 차카 below has neither and stays plain.
  EXPECT_EQ(lineTitleText(result.lines[8]), "라마 ← 하하 (2줄 합)");
  EXPECT_EQ(lineTitleText(result.lines[7]), "가나다 ← [실장]가나다");
  EXPECT_EQ(lineTitleText(result.lines[0]), "차카");
  EXPECT_EQ(statusLabel(LineStatus::round), "1원 차이");
  EXPECT_EQ(toneId(statusTone(LineStatus::diff)), "danger");

  // Rounding and excluded names do not spoil the agreement: 201 against 200 counts as rounding,
  // and 제외됨 has no counterpart in the app.
  LedgerSheet agreeing = sheetOf({{"이름", "실지급"}, {"가", "100"}, {"나", "201"}, {"제외됨", "5"}});
  auto allGood = compareLedger({appRow("가", 100), appRow("나", 200)}, agreeing, guessLedgerLayout(agreeing), {}, {"제외됨"});
  EXPECT_EQ(allMatchText(allGood), "모든 BJ가 맞아요 (1원 반올림 차이 1명).");
  // Carries no sum for the 1 won, since rounding lines add nothing to the totals.
  EXPECT_EQ(comparisonSummary(allGood), "일치 1 · 1원 차이 1 · 뺀 출연자 1");
}

// ---- reading the picked file --------------------------------------------------

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A picked file arrives either as decoded text or as raw bytes. These two helpers fill one side
// and leave the other unset.
DonationFile textFile(std::string name, std::string text) { return {std::move(name), std::nullopt, std::move(text)}; }
DonationFile byteFile(std::string name, Bytes bytes) { return {std::move(name), std::move(bytes), std::nullopt}; }

// One sheet has no cells and the other holds a cell of spaces, so the reader must judge emptiness
// by trimmed content and not by the presence of cells.
Bytes emptyWorkbook() {
  xlsx::Workbook book = workbooks::newWorkbook();
  book.addSheet("Sheet1");
  book.addSheet("Sheet2").set(3, 2, std::string("   "));
  return workbooks::workbookToBuffer(book);
}

TEST(LedgerReading, BadFilesEndInTheirMessage) {
  Bytes binary;
  // A fixed sequence, so the test runs the same each time. The multiplier is odd, so 256 steps in
  // a row go through all byte values once, including zero bytes, commas and line breaks.
  for (int i = 0; i < 2048; ++i) binary.push_back(static_cast<std::uint8_t>((i * 7919) % 256));
  struct Case {
    DonationFile file;
    std::string message;
    // Set where the message ends in the workbook reader's own reason, whose wording is not pinned
    // here.
    bool prefixOnly = false;
  };
  // Failures fall into two groups: files that cannot be read or hold nothing name the file in
  // their message, while readable ones without usable columns ask for the column. When both
  // columns are missing, as in memo.csv, the name column is asked for first. The upper-case
  // extension must also lead to the workbook reader, although the content is plain CSV.
  const std::vector<Case> cases = {
      {{"mine.xlsx", std::nullopt, std::nullopt}, "파일을 읽지 못했어요. mine.xlsx: 엑셀 내용을 읽지 못했어요"},
      {byteFile("broken.XLSX", bytesOf("이름,실지급\n가람,1\n")),
       "파일을 읽지 못했어요. broken.XLSX: 엑셀 파일을 열지 못했어요. 엑셀(.xlsx)로 저장한 파일인지 확인해 주세요. 원래 "
       "오류: ",
       true},
      {byteFile("empty.xlsx", emptyWorkbook()), "파일을 읽지 못했어요. empty.xlsx: 내용이 있는 시트가 없어요"},
      {textFile("empty.csv", ""), "파일을 읽지 못했어요. empty.csv: 내용이 있는 시트가 없어요"},
      {textFile("blank.csv", "\xEF\xBB\xBF , \n\n,,\n"), "파일을 읽지 못했어요. blank.csv: 내용이 있는 시트가 없어요"},
      {byteFile("photo.png", binary), "이름 칸을 골라 주세요."},
      {textFile("memo.csv", "날짜,금액\n3/1,1000\n"), "이름 칸을 골라 주세요."},
      {textFile("names.csv", "이름,비고\n가람,좋음\n"), "맞춰 볼 금액 칸을 하나 이상 골라 주세요."},
  };
  const SettlementResult& settlement = testing::fixtureSeason().result;
  for (const auto& c : cases) {
    try {
      // Goes through the whole path from reading to comparing, so an error raised at either stage
      // must reach the caller as a UserError.
      checkLedgerFile(c.file, settlement, {});
      ADD_FAILURE() << c.file.name << " read without error";
    } catch (const UserError& e) {
      std::string message = e.what();
      if (c.prefixOnly) {
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
        // Makes sure the prefix does not stand alone, with nothing said about the cause.
        EXPECT_GT(message.size(), c.message.size()) << "the reader's own reason follows";
      } else {
        EXPECT_EQ(message, c.message);
      }
    }
  }
}

// The text has a byte order mark, padded cells, a blank line and a quoted comma. The three
// variants must lose the mark, the padding and the blank line but keep the comma inside 101,540.
TEST(LedgerReading, CsvTextAndBytesReadAlike) {
  std::string csv = "\xEF\xBB\xBF 이름 , 실지급 \r\n\r\n가람,\"101,540\"\r\n";
  Bytes utf16 = {0xFF, 0xFE};  // the same text as UTF-16 LE
  for (char32_t c : std::u32string(U" 이름 , 실지급 \r\n\r\n가람,\"101,540\"\r\n")) {
    // Low byte first, as the mark 0xFF 0xFE announces. Two bytes per character suffice because the
    // characters here lie below U+10000, so no surrogate pairs are needed.
    utf16.push_back(static_cast<std::uint8_t>(c & 0xFF));
    utf16.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  const std::vector<std::vector<std::string>> expected = {{"이름", "실지급"}, {"가람", "101,540"}};
  for (const auto& file : {textFile("내 정산.csv", csv), byteFile("내 정산.txt", bytesOf(csv)), byteFile("u16.csv", utf16)}) {
    auto sheets = readLedgerFile(file);
    ASSERT_EQ(sheets.size(), 1u) << file.name;
    // A text file has no sheets of its own, so the file name stands in as the sheet name.
    EXPECT_EQ(sheets[0].name, file.name);
    EXPECT_EQ(sheets[0].rows, expected) << file.name;
  }
}

// ---- ledgers written by openpyxl, against the fixture season --------------------

std::string readFile(const std::filesystem::path& path) {
  // Binary mode keeps workbook bytes unchanged on platforms that translate line ends. A file that
  // cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Json appCell(const SettlementRow& row, Metric metric) { return appValue(row, metric); }

// The operator's ledger agreeing with the settlement: a title line, job
// titles on some names, amounts as numbers, texts with 원, a negative in
// parentheses, and a total line.
Json matchingLedger(const SettlementResult& s) {
  // The amounts come from the settlement itself, so this ledger keeps agreeing when the fixture
  // season's figures change; what varies is the way names and amounts are written.
  Json rows = Json::array();
  rows.push_back(Json::array({"3월 시즌 정산 (직접 계산)"}));
  rows.push_back(Json::array());
  rows.push_back(Json::array({"No", "BJ 이름", "총 후원", "세전 지급액", "원천징수(3.3%)", "실지급액(원)", "비고"}));
  std::int64_t net = 0;
  int n = 0;
  for (const auto& row : s.rows) {
    // The titles stand before one name in square brackets and after another in round ones, so both
    // forms must be dropped for the rows to meet the app's.
    std::string name = row.name == "가람" ? "[실장]가람" : row.name == "나래" ? "나래 (팀장)" : row.name;
    Json netCell = appCell(row, Metric::net);
    if (row.name == "다솜") netCell = std::to_string(row.netPay) + "원";
    // Needed for 바다, whose deduction exceeds the share; the parentheses must be read back as a
    // minus.
    if (row.netPay < 0) netCell = "(" + std::to_string(-row.netPay) + ")";
    // A fraction under half a won has to vanish on reading: 12000.4 becomes 12,000 and counts as a
    // full match, not as rounding.
    if (row.name == "마루") netCell = static_cast<double>(row.netPay) + 0.4;
    rows.push_back(Json::array({++n, name, appCell(row, Metric::gross), appCell(row, Metric::preTax), appCell(row, Metric::tax), netCell, nullptr}));
    net += row.netPay;
  }
  // The total is correct here and must still be skipped, or it would appear as an unknown person.
  rows.push_back(Json::array({nullptr, "합계", nullptr, nullptr, nullptr, net, nullptr}));
  // The memo sheet comes first, so taking the first sheet instead of the best one would fail.
  return {{"sheets", Json::array({{{"name", "메모"}, {"rows", Json::array({Json::array({"다음 시즌부터 엔터 몫 따로"})})}},
                                  {{"name", "3월 정산"}, {"rows", rows}}})}};
}

// Differs: 가람's net by 1, 나래's pre-tax by +5,000, 마루's net by −2; 다솜
// missing; 라온 on two lines; a name the app does not know.
Json differingLedger(const SettlementResult& s) {
  // Starts from the settlement's own figures and bends a few of them, so the expected differences
  // hold whatever the amounts are. Rows without a change serve as the matches.
  Json rows = Json::array();
  rows.push_back(Json::array({"이름", "실이체액", "세전", "원천세액"}));
  for (const auto& row : s.rows) {
    // The file has one tax column, so income tax and local tax are added before writing.
    std::int64_t net = row.netPay, preTax = row.preTaxKrw, tax = row.incomeTax + row.localTax;
    if (row.name == "다솜") continue;
    if (row.name == "가람") net += 1;
    if (row.name == "나래") preTax += 5000;
    if (row.name == "마루") net -= 2;
    if (row.name == "라온") {
      // A fixed first part and the remainder in the second row: whatever the real amounts are, the
      // two add up to them, so the line must end as a match.
      rows.push_back(Json::array({"라온", 30000, 20000, 0}));
      rows.push_back(Json::array({"라온", net - 30000, preTax - 20000, tax}));
      continue;
    }
    rows.push_back(Json::array({row.name, net, preTax, tax}));
  }
  rows.push_back(Json::array({"새 얼굴", 5000, nullptr, nullptr}));
  // Deliberately wrong totals; if the row were compared, it would show up as another line.
  rows.push_back(Json::array({"합계", 1, 2, 3}));
  return {{"sheets", Json::array({{{"name", "Sheet1"}, {"rows", rows}}})}};
}

// Two ledgers are written once by openpyxl and then read by the tests through the real file path.
// This gives the reader workbooks that the project's own writer did not make.
class LedgerFromOpenpyxl : public ::testing::Test {
 protected:
  // Writes both ledgers as one JSON request and runs the script a single time for the suite, which
  // saves starting Python for each test. The script path is relative, so the tests must run from
  // the project root.
  static void SetUpTestSuite() {
    dir_ = new testing::ScratchDir("moasem_ledger");
    const SettlementResult& s = testing::fixtureSeason().result;
    Json books = Json::array();
    Json matching = matchingLedger(s), differing = differingLedger(s);
    matching["path"] = (dir_->path() / "내 정산.xlsx").string();
    differing["path"] = (dir_->path() / "mine.xlsx").string();
    // Kept for the CSV test, which needs the same rows without going through a workbook.
    differingRows_ = differing["sheets"][0]["rows"];
    books.push_back(matching);
    books.push_back(differing);
    auto request = dir_->write("ledgers.json", dumpJson(books));
    // The outcome is stored here and examined in check(), so a failed script is reported with its
    // output by the tests that need the ledgers.
    made_ = testing::runCommand("/usr/bin/python3 outputs/tests/make_ledger_openpyxl.py " + testing::shellQuote(request.string()));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static DonationFile ledgerFile(const std::string& name) {
    std::string bytes = readFile(dir_->path() / name);
    return byteFile(name, Bytes(bytes.begin(), bytes.end()));
  }
  static LedgerCheck check(const std::string& name) {
    // EXPECT and not ASSERT, since GoogleTest's fatal assertions cannot be used in a function that
    // returns a value.
    EXPECT_EQ(made_.status, 0) << made_.output;
    return checkLedgerFile(ledgerFile(name), testing::fixtureSeason().result, {});
  }
  static testing::ScratchDir* dir_;
  static testing::CommandResult made_;
  static Json differingRows_;
};

testing::ScratchDir* LedgerFromOpenpyxl::dir_ = nullptr;
testing::CommandResult LedgerFromOpenpyxl::made_;
Json LedgerFromOpenpyxl::differingRows_;

TEST_F(LedgerFromOpenpyxl, MatchingLedgerAgreesOnEveryBroadcaster) {
  LedgerCheck c = check("내 정산.xlsx");
  EXPECT_EQ(c.sheets.size(), 2u);
  // Addressed through the chosen sheet index, which also proves that the memo sheet lost.
  EXPECT_EQ(c.sheets[c.sheet].name, "3월 정산");
  EXPECT_EQ(c.layout.headerRow, 1u);  // the empty row is not part of the grid
  EXPECT_EQ(c.layout.nameColumn, 1u);
  // The file lists these columns as gross, pre-tax, tax and net; the comparison puts them in its
  // own fixed order, on which the cell indexes in other tests rely.
  EXPECT_EQ(c.comparison.metrics, (std::vector<Metric>{Metric::net, Metric::tax, Metric::preTax, Metric::gross}));
  const auto& rows = testing::fixtureSeason().result.rows;
  EXPECT_EQ(c.comparison.count(LineStatus::match), static_cast<std::int64_t>(rows.size()));
  EXPECT_EQ(c.comparison.lines.size(), rows.size());
  // Without the rounding remark, which confirms that the 0.4 won on 마루 left no difference behind.
  EXPECT_EQ(allMatchText(c.comparison), "모든 BJ가 맞아요.");
  for (const auto& line : c.comparison.lines)
    if (line.name == "가람") EXPECT_EQ(line.theirName, "[실장]가람");
}

// The lines are checked by position: within the differences 나래 comes before 마루, followed by the
// name only in the file, the one only in the app, and rounding.
TEST_F(LedgerFromOpenpyxl, DifferingLedgerShowsEachDisagreement) {
  LedgerCheck c = check("mine.xlsx");
  const auto& cmp = c.comparison;
  EXPECT_EQ(cmp.metrics, (std::vector<Metric>{Metric::net, Metric::tax, Metric::preTax}));
  // Guards the fixed indexes 0 to 4 used below.
  ASSERT_GE(cmp.lines.size(), 5u);
  EXPECT_EQ(cmp.lines[0].name, "나래");
  EXPECT_EQ(cmp.lines[0].status, LineStatus::diff);
  EXPECT_EQ(cmp.lines[0].cells[2].diff, 5000);
  // One differing cell is enough to mark the whole line, while the cells that agree keep their own
  // match.
  EXPECT_EQ(cmp.lines[0].cells[0].status, LineStatus::match);
  EXPECT_EQ(cmp.lines[1].name, "마루");
  EXPECT_EQ(cmp.lines[1].cells[0].diff, -2);
  EXPECT_EQ(cmp.lines[2].name, "새 얼굴");
  EXPECT_EQ(cmp.lines[2].status, LineStatus::onlyTheirs);
  EXPECT_EQ(cmp.lines[3].name, "다솜");
  EXPECT_EQ(cmp.lines[3].status, LineStatus::onlyApp);
  EXPECT_EQ(cmp.lines[3].cells[0].app, testing::rowByName(testing::fixtureSeason().result, "다솜").netPay);
  EXPECT_EQ(cmp.lines[4].name, "가람");
  EXPECT_EQ(cmp.lines[4].status, LineStatus::round);
  for (const auto& line : cmp.lines)
    if (line.name == "라온") {
      EXPECT_EQ(line.theirRows, 2);
      EXPECT_EQ(line.status, LineStatus::match);
    }
  // Nine lines from eight settlement rows and one unknown name; the two file rows of 라온 count
  // once.
  EXPECT_EQ(cmp.counts, (std::array<std::int64_t, 6>{2, 1, 0, 1, 1, 4}));
  // Net is -2 from 마루 alone. The +1 of 가람 is rounding; adding it would give -1.
  EXPECT_EQ(cmp.diffSum, (std::vector<std::int64_t>{-2, 0, 5000}));
  EXPECT_EQ(comparisonSummary(cmp), "일치 4 · 1원 차이 1 · 다름 2 · 내 파일에만 1 · 앱에만 1 · 실이체액 차이 합 −2 · 세전 지급 차이 합 +5,000");
}

TEST_F(LedgerFromOpenpyxl, JsonCarriesTheComparisonAndCsvGivesTheSame) {
  LedgerCheck c = check("mine.xlsx");
  Json json = ledgerCheckJson(c);
  EXPECT_EQ(json["file"], "mine.xlsx");
  EXPECT_EQ(json["sheet"], "Sheet1");
  EXPECT_EQ(json["layout"]["nameColumn"], 0);
  // Compared as dumped text, because key order matters here: metrics follow the comparison's
  // order, not the column numbers.
  EXPECT_EQ(dumpJson(json["layout"]["columns"]), R"({"net":1,"tax":3,"preTax":2})");
  EXPECT_EQ(json["layout"]["summary"], "칸: 이름 「이름」 · 실이체액 「실이체액」 · 원천징수 「원천세액」 · 세전 지급 「세전」 · 바꾸기");
  // Pins the full shape of a line, including the ready-made texts, so a renamed, reordered or
  // dropped field fails here.
  EXPECT_EQ(dumpJson(json["lines"][0]),
            R"({"name":"나래","theirName":"나래","theirRows":1,"status":"diff","label":"다름","tone":"danger",)"
            R"("title":"나래","cells":[)"
            R"({"metric":"net","app":68990,"theirs":68990,"diff":0,"status":"match","text":"실이체액 · 앱 68,990 · 내 파일 68,990"},)"
            R"({"metric":"tax","app":2510,"theirs":2510,"diff":0,"status":"match","text":"원천징수 · 앱 2,510 · 내 파일 2,510"},)"
            R"({"metric":"preTax","app":71500,"theirs":76500,"diff":5000,"status":"diff",)"
            R"("text":"세전 지급 · 앱 71,500 · 내 파일 76,500 · 차이 +5,000원"}]})");
  EXPECT_EQ(json["lines"][3]["cells"][0]["theirs"], nullptr);
  EXPECT_EQ(dumpJson(json["counts"]), R"({"diff":2,"onlyTheirs":1,"excluded":0,"onlyApp":1,"round":1,"match":4})");
  EXPECT_EQ(dumpJson(json["diffSum"]), R"({"net":-2,"tax":0,"preTax":5000})");
  // Null and not an empty string when the ledgers disagree, although allMatchText itself returns
  // an empty text.
  EXPECT_EQ(json["allMatch"], nullptr);

  // The same ledger saved as CSV compares the same.
  CsvTable table;
  for (const auto& row : differingRows_) {
    CsvRow cells;
    // Strings are taken as they are, because dump() would put JSON quotes around them; null
    // becomes an empty cell, as a CSV has no other way to say it.
    for (const auto& cell : row) cells.push_back(cell.is_null() ? "" : cell.is_string() ? cell.get<std::string>() : cell.dump());
    table.push_back(cells);
  }
  LedgerCheck fromCsv = checkLedgerFile(textFile("mine.csv", writeCsv(table, {',', "\r\n", true})), testing::fixtureSeason().result, {});
  // Compares the comparison part alone, since the file and sheet names differ between the two
  // sources.
  EXPECT_EQ(dumpJson(ledgerComparisonJson(fromCsv.comparison)), dumpJson(ledgerComparisonJson(c.comparison)));
}

// The key cells of the differing ledger's cross-check workbook (3 metrics,
// 12 columns): summary rows 6–10, table header rows 12–13, lines from 14.
std::vector<testing::CellCheck> differingWorkbookCells(const LedgerComparison& comparison) {
  const std::string s = "정산 대조표";
  const std::string money = workbooks::numfmt::MONEY;
  std::uint32_t formulaLike = 0;  // the row of the broadcaster named "=1+2": a text, not a formula
  // Searched for, because the position among the matching lines depends on the sort; lines start
  // at row 14, so index 5 would be row 19.
  for (std::size_t i = 0; i < comparison.lines.size(); ++i)
    if (comparison.lines[i].name == "=1+2") formulaLike = 14 + static_cast<std::uint32_t>(i);
  // The row numbers hold for this comparison alone: rows 6 to 8 are fixed, and each non-zero
  // difference sum adds one, here net and pre-tax but not tax. Metric number m, counted from 0,
  // fills the three columns from 4 + 3m, so pre-tax (m = 2) has app, file and difference in
  // columns 10, 11 and 12.
  return {
      {s, formulaLike, 2, "=1+2", "=1+2"},
      {s, formulaLike, 3, "=1+2", "=1+2"},
      {s, 1, 1, "■ 직접 체크한 파일 대조표", "■ 직접 체크한 파일 대조표"},
      {s, 2, 1, "정 산 대 조 표", "정 산 대 조 표", "s", "", "", true},
      {s, 3, 1, "( 3월 시즌 )", "( 3월 시즌 )"},
      {s, 5, 1, "① 요약", "① 요약", "s", "", "", true},
      {s, 6, 1, "맞춘 파일", "맞춘 파일", "s", "", "", true},
      {s, 6, 2, "mine.xlsx", "mine.xlsx"},
      {s, 7, 2, "실이체액 · 원천징수 · 세전 지급", "실이체액 · 원천징수 · 세전 지급"},
      {s, 8, 2, "일치 4 · 1원 차이 1 · 다름 2 · 내 파일에만 1 · 앱에만 1", "일치 4 · 1원 차이 1 · 다름 2 · 내 파일에만 1 · 앱에만 1"},
      {s, 9, 1, "실이체액 차이 합", "실이체액 차이 합", "s", "", "", true},
      {s, 9, 2, "−2원 (내 파일 − 앱, 「다름」 줄만)", "−2원 (내 파일 − 앱, 「다름」 줄만)"},
      {s, 10, 1, "세전 지급 차이 합", "세전 지급 차이 합", "s", "", "", true},
      {s, 10, 2, "5,000원 (내 파일 − 앱, 「다름」 줄만)", "5,000원 (내 파일 − 앱, 「다름」 줄만)"},
      {s, 11, 1, "② BJ별 대조 (다른 줄부터)", "② BJ별 대조 (다른 줄부터)", "s", "", "", true},
      {s, 12, 1, "결과", "결과", "s", "", "", true},
      {s, 12, 2, "BJ (앱)", "BJ (앱)", "s", "", "", true},
      {s, 12, 3, "내 파일 이름", "내 파일 이름", "s", "", "", true},
      {s, 12, 4, "실이체액 (원)", "실이체액 (원)", "s", "", "", true},
      {s, 12, 7, "원천징수 (원)", "원천징수 (원)", "s", "", "", true},
      {s, 12, 10, "세전 지급 (원)", "세전 지급 (원)", "s", "", "", true},
      {s, 13, 10, "앱", "앱", "s", "", "", true},
      {s, 13, 11, "내 파일", "내 파일", "s", "", "", true},
      {s, 13, 12, "차이", "차이", "s", "", "", true},
      {s, 14, 1, "다름", "다름", "s", "", "", true},
      {s, 14, 2, "나래", "나래"},
      {s, 14, 10, "71500", 71500, "n", money},
      {s, 14, 11, "76500", 76500, "n", money},
      {s, 14, 12, "5000", 5000, "n", money},
      {s, 15, 4, "12000", 12000, "n", money},
      {s, 15, 6, "-2", -2, "n", money},
      {s, 16, 1, "내 파일에만", "내 파일에만"},
      {s, 16, 2, "", nullptr, "n"},
      {s, 16, 3, "새 얼굴", "새 얼굴"},
      {s, 16, 4, "", nullptr, "n", money},
      {s, 16, 5, "5000", 5000, "n", money},
      {s, 17, 1, "앱에만", "앱에만"},
      {s, 17, 2, "다솜", "다솜"},
      {s, 17, 4, "46420", 46420, "n", money},
      {s, 17, 5, "", nullptr, "n", money},
      {s, 18, 1, "1원 차이", "1원 차이"},
      {s, 18, 6, "1", 1, "n", money},
  };
}

TEST_F(LedgerFromOpenpyxl, WorkbookReadsBackWithItsValuesMergesAndFormats) {
  LedgerCheck c = check("mine.xlsx");
  LedgerCheckWorkbookOptions options{ledgerCheckTitle("3월 시즌", "1회차.csv"), "mine.xlsx", "2026-03-15"};
  Bytes bytes = ledgerCheckWorkbookBytes(c.comparison, options);
  // Building twice must give identical bytes. The date comes in through the options, so the output
  // must not depend on the clock.
  EXPECT_EQ(bytes, ledgerCheckWorkbookBytes(c.comparison, options));
  XlsxWorkbook back = readXlsx(bytes);
  ASSERT_EQ(back.sheets.size(), 1u);
  const XlsxSheet& sheet = back.sheets[0];
  EXPECT_EQ(sheet.name, "정산 대조표");
  // The expectations count rows and columns from 1, as a spreadsheet shows them, and the reader
  // counts from 0, hence the subtraction.
  for (const auto& cell : differingWorkbookCells(c.comparison)) {
    EXPECT_EQ(sheet.text(cell.row - 1, cell.column - 1), cell.text) << cell.row << ":" << cell.column;
    if (!cell.text.empty() && cell.type == "n") EXPECT_EQ(sheet.format(cell.row - 1, cell.column - 1), cell.format) << cell.row << ":" << cell.column;
  }
  // Name and status headers span both header rows, while a metric title spans its three columns.
  // The summary values and the title reach to L, the last of 12 columns, so another metric would
  // change these ranges.
  for (const char* merge : {"A12:A13", "B12:B13", "C12:C13", "D12:F12", "G12:I12", "J12:L12", "B6:L6", "A1:L1"})
    EXPECT_NE(std::find(sheet.merges.begin(), sheet.merges.end(), merge), sheet.merges.end()) << merge;

  // 라온's two file rows, the notes two rows below the table, the signature.
  std::size_t lastLine = 13 + c.comparison.lines.size();  // 1-based row of the last line
  // Looks through column C of the table rows, index 13 being row 14, since the place of this
  // matching line is not fixed.
  bool raon = false;
  for (std::size_t r = 13; r < lastLine; ++r) raon = raon || sheet.text(r, 2) == "라온 (2줄 합)";
  EXPECT_TRUE(raon);
  // With nine lines `lastLine` is 22. As an index from 0 that is row 23, which must be empty, so
  // the notes begin on row 24.
  EXPECT_EQ(sheet.text(lastLine, 0), "");
  EXPECT_EQ(sheet.text(lastLine + 1, 0), "※ 차이 = 내 파일 − 앱. 0 이면 일치, 절댓값 1 이하는 반올림 차이로 본다.");
  EXPECT_EQ(sheet.text(lastLine + 5, 0), "위와 같이 정산 금액을 대조하였습니다.");
  EXPECT_EQ(sheet.text(lastLine + 6, 0), "2026년 3월 15일");
  EXPECT_EQ(sheet.text(lastLine + 7, 0), "확인자 :  ______________   (서명 또는 인)");
  EXPECT_EQ(sheet.text(lastLine + 8, 0), "작성자 :  ______________   (서명 또는 인)");

  // The model: ISSUE_NEG only on differing cells, print settings, row height.
  xlsx::Workbook book = buildLedgerCheckWorkbook(c.comparison, options);
  const xlsx::Sheet& model = book.sheets[0];
  // Follows a cell's style id into the workbook's style table. Rows and columns count from 1 here,
  // and the cell must exist, because the result of find() is dereferenced without a check.
  auto fillAt = [&](std::uint32_t row, std::uint32_t column) { return book.styles.get(model.find(row, column)->style).fill.color; };
  EXPECT_EQ(fillAt(14, 12), workbooks::palette::ISSUE_NEG);
  EXPECT_EQ(fillAt(14, 6), "");
  EXPECT_EQ(fillAt(18, 6), "");  // a one-won difference is not flagged
  EXPECT_EQ(model.pageSetup.orientation, xlsx::Orientation::Landscape);
  // Fatal, because the next two lines dereference the optional.
  ASSERT_TRUE(model.pageSetup.printTitleRows);
  // Both header rows repeat on printed pages; the metric titles alone would not tell the app's
  // column from the file's.
  EXPECT_EQ(model.pageSetup.printTitleRows->first, 12u);
  EXPECT_EQ(model.pageSetup.printTitleRows->last, 13u);
  EXPECT_EQ(model.rowHeights.at(14), 20);
  EXPECT_EQ(model.columnWidths.at(1), 13);
  EXPECT_EQ(model.columnWidths.at(12), 12);
  EXPECT_EQ(book.properties.creator, "모아셈");
  // The season name was preferred over the file name as title, and its space becomes an
  // underscore.
  EXPECT_EQ(ledgerCheckFileName(options.title), "정산대조표_3월_시즌.xlsx");
}

TEST_F(LedgerFromOpenpyxl, TitleFallsBackToTheFileNameThenSeason) {
  // A season name of nothing but spaces counts as missing.
  EXPECT_EQ(ledgerCheckTitle("  ", "1회차.csv"), "1회차.csv");
  EXPECT_EQ(ledgerCheckTitle("", ""), "시즌");
  // The slash and the colon are dropped, since file systems refuse them in names, and the space
  // turns into an underscore: "a/b: c" becomes "ab_c".
  EXPECT_EQ(ledgerCheckFileName("a/b: c"), "정산대조표_ab_c.xlsx");
}

// Three workbooks are collected and handed to the outside programs in one call, so these slow
// programs need not be started for each block. The blocks differ in metric count and in lines:
// three metrics with differences, four in full agreement, and two with an empty table.
TEST_F(LedgerFromOpenpyxl, OpenpyxlAndLibreOfficeOpenTheWorkbooks) {
  std::vector<testing::WrittenWorkbook> written;
  {
    LedgerCheck c = check("mine.xlsx");
    LedgerCheckWorkbookOptions options{"3월 시즌", "mine.xlsx", "2026-03-15"};
    xlsx::Workbook book = buildLedgerCheckWorkbook(c.comparison, options);
    auto file = dir_->write("정산대조표_다름.xlsx", workbooks::workbookToBuffer(book));
    // The expectations come from the model that was written, with the hand-listed cells added, so
    // the outside readers are also held to values not derived from the model.
    written.push_back({file, testing::modelExpectations(book, file, differingWorkbookCells(c.comparison))});
  }
  {
    LedgerCheck c = check("내 정산.xlsx");
    LedgerCheckWorkbookOptions options{"3월 시즌", "내 정산.xlsx", "2026-03-15"};
    xlsx::Workbook book = buildLedgerCheckWorkbook(c.comparison, options);
    EXPECT_EQ(book.sheets[0].pageSetup.orientation, xlsx::Orientation::Landscape);  // four metrics
    auto file = dir_->write("정산대조표_일치.xlsx", workbooks::workbookToBuffer(book));
    written.push_back({file, testing::modelExpectations(book, file, {})});
  }
  {
    // Two metrics stay portrait; no lines at all still makes a workbook.
    LedgerSheet sheet = sheetOf({{"이름", "실지급", "세전"}, {"합계", "1", "2"}});
    // The file has nothing but a total row, which is ignored, and the app side is empty, so the
    // table has headers and no lines.
    LedgerComparison empty = compareLedger({}, sheet, guessLedgerLayout(sheet), {}, {});
    xlsx::Workbook book = buildLedgerCheckWorkbook(empty, {"시즌", "빈 파일.csv", "2026-03-15"});
    EXPECT_EQ(book.sheets[0].pageSetup.orientation, xlsx::Orientation::Portrait);
    auto file = dir_->write("정산대조표_빈.xlsx", workbooks::workbookToBuffer(book));
    written.push_back({file, testing::modelExpectations(book, file, {})});
  }
  // The empty string means that no reader had a complaint; otherwise the text returned appears in
  // the failure message.
  EXPECT_EQ(testing::checkWithExternalReaders(dir_->path(), written), "");
}

}  // namespace
}  // namespace moasem
