// The creator tools' pasted transfer list and 3.3 % list: money tokens, the
// line rules, entry and account checks, the problem texts, the workbooks
// read back (and loaded by openpyxl) and the CSV.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/json.h"
#include "base/xlsx_reader.h"
#include "outputs/bank/pasted_list.h"
#include "outputs/bank/tax_list.h"
#include "outputs/tests/model_expectations.h"
#include "outputs/tests/scratch_dir.h"
#include "outputs/workbooks/blocks.h"

namespace moasem {
namespace {

// Sends the workbook through its file bytes, so the tests see what was really written and not the
// model in memory. The reader gives cells back as strings, which is why amounts are compared as
// text.
XlsxWorkbook readBack(const xlsx::Workbook& book) { return readXlsx(workbooks::workbookToBuffer(book)); }

// Throws when the sheet is missing, so a renamed sheet fails with its name. The returned reference
// points into book, which must outlive it.
const XlsxSheet& sheetNamed(const XlsxWorkbook& book, const std::string& name) {
  for (const auto& s : book.sheets)
    if (s.name == name) return s;
  throw std::runtime_error("no sheet " + name);
}

using Row = std::vector<std::string>;

// ---- money tokens and account-number-looking cells ----------------------------

TEST(PastedMoney, TokensAndValues) {
  struct Case {
    std::string token;
    // nullopt means that the token is no money at all, which differs from a valid 0.
    std::optional<std::int64_t> value;
  };
  // A negative token gives the marker -1 whatever its size, so "-1,000" and "-0.5" both read as
  // -1, while "-0" and "-0.00" are plain zero. Commas carry no meaning and may stand anywhere, but
  // a decimal point needs digits on both sides and 원 may close the token once. Values above
  // 99,999,999,999 are held at that cap, which also keeps a thirty-digit token from overflowing.
  const std::vector<Case> cases = {
      {"1000", 1000},
      {"1,000", 1000},
      {"1,000원", 1000},
      {"00012", 12},
      {",5,0,0,", 500},
      {"-1,000", -1},
      {"\u22121,000원", -1},
      {"-0", 0},
      {"-0.00", 0},
      {"-0.5", -1},
      {"1,000.99", 1000},  // decimals dropped, not read as more digits
      {"0.5원", 0},
      {"99,999,999,999", 99999999999},
      {"100,000,000,000", 99999999999},
      {"123456789012345678901234567890", 99999999999},
      {".5", std::nullopt},
      {"1.", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1,000 원", std::nullopt},
      {"원", std::nullopt},
      {",", std::nullopt},
      {"-", std::nullopt},
      {"--1", std::nullopt},
      {"1-000", std::nullopt},
      {"12원원", std::nullopt},
      {"1,000원정", std::nullopt},
      {"５０００", std::nullopt},  // full-width digits are not money
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(pastedMoneyValue(c.token), c.value) << c.token;
}

TEST(PastedMoney, AccountNumberLookingCells) {
  // These cases fit one rule: digits only, and either ten or more of them, or six or more with a
  // leading zero. So "012345" counts but "123456789" does not, and a comma or hyphen rules a cell
  // out.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1234567890", true}, {"123456789", false},        {"012345", true}, {"01234", false}, {"0123-45678", false}, {"1,234,567,890", false},
      {"", false},          {"12345678901234567", true}, {"00000", false}, {"000000", true},
  };
  for (const auto& [cell, looks] : cases) EXPECT_EQ(looksLikeAccountNumber(cell), looks) << cell;
}

// ---- the line rules -----------------------------------------------------------

struct ReadLine {
  std::size_t line;
  std::string name;
  std::string account;
  std::int64_t amount;
  // The defaulted comparison lets whole vectors be compared in one EXPECT_EQ, so a surplus or
  // misplaced line fails as well.
  bool operator==(const ReadLine&) const = default;
};
// Leaves out the original line text that a problem also carries; a test of its own checks that.
struct ReadProblem {
  std::size_t line;
  std::string name;
  std::string reason;
  bool operator==(const ReadProblem&) const = default;
};
// GoogleTest finds PrintTo through the argument's namespace, so both overloads must stay beside
// their types. Without them a failed comparison would print raw bytes.
void PrintTo(const ReadLine& l, std::ostream* os) { *os << "{" << l.line << ", " << l.name << ", " << l.account << ", " << l.amount << "}"; }
void PrintTo(const ReadProblem& p, std::ostream* os) { *os << "{" << p.line << ", " << p.name << ", " << p.reason << "}"; }

// One pasted text with everything it must give. An empty list of problems is a claim too: nothing
// may be reported.
struct LineCase {
  std::string what;
  std::string text;
  std::vector<ReadLine> lines;
  std::vector<ReadProblem> problems;
};

std::vector<LineCase> lineCases() {
  const std::string noAmount = kPastedNoAmount;
  const std::string noName = kPastedNoName;
  // This is the wording readPastedLines uses when its caller passes none, as the test over this
  // table does.
  const std::string negative = kPastedNegativeNotComputed;
  // In a tabbed line the amount is the last cell that reads as money, and the name must come
  // before it. With more than two cells an account-looking cell is passed over, so "홍길동", "50000",
  // "12345678901234" gives 50000; with just two cells such a number is the amount. In a typed line
  // the amount must end the line after a separator, and an account-looking number directly after a
  // bank is not taken. A line without digits counts as a heading only until the first line has
  // been read. Line numbers start at 1 and count empty lines.
  return {
      // With tabs.
      {"tab: name and amount", "홍길동\t50,000", {{1, "홍길동", "", 50000}}, {}},
      {"tab: bank, number, holder cells joined with dots",
       "홍길동\t국민\t123456-01-234567\t가나다\t1,000원",
       {{1, "홍길동", "국민 · 123456-01-234567 · 가나다", 1000}},
       {}},
      {"tab: an account-looking digit cell before the amount belongs to the account",
       "홍길동\t국민\t12345678901234\t50000",
       {{1, "홍길동", "국민 · 12345678901234", 50000}},
       {}},
      {"tab: an account-looking last cell is skipped with more than two cells", "홍길동\t50000\t12345678901234", {{1, "홍길동", "", 50000}}, {}},
      {"tab: with two cells an account-looking number is the amount", "홍길동\t12345678901", {{1, "홍길동", "", 12345678901}}, {}},
      {"tab: one account cell taken unchanged",
       "홍길동\t국민 123456-01-234567 가나다\t30000",
       {{1, "홍길동", "국민 123456-01-234567 가나다", 30000}},
       {}},
      {"tab: a number after a bank cell is part of the account", "홍길동\t신한\t110123\t5000", {{1, "홍길동", "신한 · 110123", 5000}}, {}},
      {"tab: a number after no bank is left out", "홍길동\t3\t5000", {{1, "홍길동", "", 5000}}, {}},
      {"tab: cells that read as no account are joined by spaces", "홍길동\t메모\t비고\t5000", {{1, "홍길동", "메모 비고", 5000}}, {}},
      {"tab: empty cells are passed over", "홍길동\t\t\t50000\t", {{1, "홍길동", "", 50000}}, {}},
      {"tab: no money cell", "가\t1\n홍길동\t국민\t123456-01-234567", {{1, "가", "", 1}}, {{2, "홍길동", noAmount}}},
      {"tab: no name before the amount", "5000\t7000", {}, {{1, "", noName}}},
      {"tab: a name after the amount does not count", "50000\t홍길동", {}, {{1, "", noName}}},
      {"tab: negative", "홍길동\t\u22125000", {}, {{1, "홍길동", negative}}},
      {"a heading before the first line read is ignored", "이름\t은행\t금액\n가\t1", {{2, "가", "", 1}}, {}},
      {"the same heading after a line read is a problem", "가\t1\n이름\t금액", {{1, "가", "", 1}}, {{2, "이름", noAmount}}},
      {"a first line with digits is no heading", "1회차\t금액", {}, {{1, "1회차", noAmount}}},
      // Without tabs.
      {"typed: name and amount", "홍길동 50000", {{1, "홍길동", "", 50000}}, {}},
      {"typed: bank before the number", "홍길동 국민 123456-01-234567 50,000원", {{1, "홍길동", "국민 123456-01-234567", 50000}}, {}},
      {"typed: number right after the name", "홍길동 123456-01-234567 50000", {{1, "홍길동", "123456-01-234567", 50000}}, {}},
      {"typed: two-word name, holder after the number",
       "김 철수 국민 123456-01-234567 가나다 5000",
       {{1, "김 철수", "국민 123456-01-234567 가나다", 5000}},
       {}},
      {"typed: commas and semicolons separate", "홍길동, 국민 123456-01-234567; 7,000", {{1, "홍길동", "국민 123456-01-234567", 7000}}, {}},
      {"typed: separators before the amount", "가 ,,1,000", {{1, "가", "", 1000}}, {}},
      {"typed: only an amount", "50000", {}, {{1, "", noName}}},
      {"typed: a bank and an account-looking number is no amount", "홍길동 국민 12345678901234", {}, {{1, "홍길동", noAmount}}},
      {"typed: an account-looking number after no bank is the amount", "홍길동 12345678901", {{1, "홍길동", "", 12345678901}}, {}},
      {"typed: no separator before the amount", "홍길동5000", {}, {{1, "홍길동5000", noAmount}}},
      {"typed: a space before 원", "가 1\n홍길동 1,000 원", {{1, "가", "", 1}}, {{2, "홍길동 1 000 원", noAmount}}},
      {"typed: a first line without digits is a heading", "홍길동 오만원\n가 1", {{2, "가", "", 1}}, {}},
      {"typed: negative with -", "홍길동 -5,000", {}, {{1, "홍길동", negative}}},
      {"typed: minus zero is zero", "홍길동 -0", {{1, "홍길동", "", 0}}, {}},
      {"typed: decimals dropped", "홍길동 1,234.56원", {{1, "홍길동", "", 1234}}, {}},
      {"typed: the cap", "홍길동 123456789012345", {{1, "홍길동", "", 99999999999}}, {}},
      {"typed: wide spaces trim and separate", "\u3000가\u00A0100\u3000", {{1, "가", "", 100}}, {}},
      // Line ends.
      {"CR LF, CR and LF; empty lines keep their number",
       "가 1\r\n나 2\r다 3\n\n라 4\r\n",
       {{1, "가", "", 1}, {2, "나", "", 2}, {3, "다", "", 3}, {5, "라", "", 4}},
       {}},
      {"blank text", " \r\n\t\n", {}, {}},
  };
}

TEST(PastedLines, LineRules) {
  for (const auto& c : lineCases()) {
    // No wording is passed, so negative lines must come back with the default reason.
    PastedReading reading = readPastedLines(c.text);
    std::vector<ReadLine> lines;
    for (const auto& l : reading.lines) lines.push_back({l.line, l.name, l.account, l.amount});
    std::vector<ReadProblem> problems;
    for (const auto& p : reading.problems) problems.push_back({p.line, p.name, p.reason});
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(problems, c.problems) << c.what;
  }
}

TEST(PastedLines, ProblemsKeepTheTrimmedLineAndTheNegativeWording) {
  // The second argument replaces the reason given for negative amounts, since the transfer list
  // and the tax list word it differently. Trimming works on the ends of the line only; the tab
  // inside stays.
  PastedReading reading = readPastedLines("  가\t-3  \n", kPastedNegativeNotTransferred);
  ASSERT_EQ(reading.problems.size(), 1u);
  EXPECT_EQ(reading.problems[0].text, "가\t-3");
  EXPECT_EQ(reading.problems[0].reason, "음수 금액은 이체하지 않아요");
}

TEST(PastedLines, LongLinesStayLinear) {
  // A pasted line of a hundred thousand "1," without a separator before the end.
  std::string line = "가";
  for (int i = 0; i < 100000; ++i) line += "1,";
  // The x keeps the line from ending in an amount, so a reader that tried again from each "1,"
  // would do quadratic work. The digits keep this first line from being passed over as a heading,
  // so it must come back as a problem.
  line += "x";
  PastedReading reading = readPastedLines(line);
  ASSERT_EQ(reading.problems.size(), 1u);
  EXPECT_EQ(reading.problems[0].reason, kPastedNoAmount);
}

// ---- entries and their account notes -----------------------------------------------

const char* kCheckedText =
    "이름\t계좌\t금액\n"                        // heading, ignored
    "가\t국민 123456-01-234567\t5,000\n"        // holder filled; shares with 다
    "나\t0\n"                                   // zero
    "다\t국민 · 1234-5601-234567 · 다\t7000\n"  // the same account written otherwise
    "라\t3000\n"                                // no account
    "마\t메모\t2000\n"                          // unreadable
    "바\t떡볶이 123456-01-234567 바\t1000\n"    // unknown bank
    "사 -500\n"                                 // negative
    "=1+2\t국민 · 12345678 · 홍\t4000";         // short number

TEST(PastedList, EntriesAccountsAndNotes) {
  PastedTransferList list = readPastedTransferList(kCheckedText);
  std::vector<std::string> names, accounts;
  std::vector<std::int64_t> amounts;
  for (const auto& e : list.entries) {
    names.push_back(e.name);
    accounts.push_back(e.account);
    amounts.push_back(e.amount);
  }
  // The heading, the zero line 나 and the negative line 사 give no entry. The other problems are
  // notes only, and their lines stay in the list.
  EXPECT_EQ(names, (std::vector<std::string>{"가", "다", "라", "마", "바", "=1+2"}));
  // A readable account is rewritten as bank · number · holder with the hyphens as typed. 가 gave no
  // holder, so the name fills that place; 메모 cannot be split and stays as it is.
  EXPECT_EQ(accounts, (std::vector<std::string>{"국민 · 123456-01-234567 · 가", "국민 · 1234-5601-234567 · 다", "", "메모",
                                                "떡볶이 · 123456-01-234567 · 바", "국민 · 12345678 · 홍"}));
  EXPECT_EQ(amounts, (std::vector<std::int64_t>{5000, 7000, 3000, 2000, 1000, 4000}));
  EXPECT_EQ(list.zeroCount, 1);
  // 5000 + 7000 + 3000 + 2000 + 1000 + 4000, without the negative line.
  EXPECT_EQ(list.totalKrw, 22000);
  // All six entries but 라. The unreadable 메모 counts, because the field is not empty.
  EXPECT_EQ(list.withAccount, 5);

  std::vector<std::string> texts;
  for (const auto& p : list.problems) texts.push_back(pastedProblemText(p));
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "2번째 줄 · 가: 예금주 칸이 없어 이름으로 채웠어요",
                       "2번째 줄 · 가: 같은 계좌로 보내는 줄이 또 있어요: 다(4번째 줄)",
                       "4번째 줄 · 다: 같은 계좌로 보내는 줄이 또 있어요: 가(2번째 줄)",
                       "5번째 줄 · 라: 계좌 없음. 파일에는 은행 · 계좌 칸을 비워 둬요",
                       "6번째 줄 · 마: 계좌를 읽지 못했어요. 은행 · 계좌번호를 나눠 적어 주세요 (적힌 내용: 메모)",
                       "7번째 줄 · 바: 은행 이름을 알아보지 못했어요: 떡볶이. 은행 코드 칸이 비어요",
                       "8번째 줄 · 사: 음수 금액은 이체하지 않아요",
                       "9번째 줄 · =1+2: 계좌번호가 8자리예요. 은행 계좌번호는 보통 10~14자리라 빠지거나 더 붙은 "
                       "숫자가 없는지 봐 주세요",
                   }));
  EXPECT_EQ(pastedProblemsHeading(list.problems.size()), "이체 전에 확인해 주세요 (8개)");
  EXPECT_EQ(pastedProblemsHeading(0), "계좌에서 확인할 것이 없어요.");
}

TEST(PastedList, AnAccountNumberReadAsTheAmountIsFlagged) {
  // Two cells: the account-number-looking cell is not skipped, so it becomes
  // the amount, capped. It must not go to the bank file unremarked.
  PastedTransferList list = readPastedTransferList("홍길동\t123456789012345");
  ASSERT_EQ(list.entries.size(), 1u);
  // The fifteen digits are far above the cap, so the entry holds the cap and not the number typed.
  EXPECT_EQ(list.entries[0].amount, kPastedWonCap);
  std::vector<std::string> texts;
  for (const auto& p : list.problems) texts.push_back(pastedProblemText(p));
  // The note is searched for among the texts because the line has no account either, which brings
  // a note of its own.
  EXPECT_NE(std::find(texts.begin(), texts.end(), std::string("1번째 줄 · 홍길동: ") + kPastedAmountAtCap), texts.end());
}

TEST(PastedList, TitlesAndFileNames) {
  EXPECT_EQ(defaultTransferTitle("2026-03-05"), "3월 정산");
  EXPECT_EQ(defaultTransferTitle("2026-12-31"), "12월 정산");
  // A text that is no date still gives a usable title, only without the month.
  EXPECT_EQ(defaultTransferTitle("not a date"), "정산");
  EXPECT_EQ(pastedListFileName("2026-03-05"), "대량이체-20260305.xlsx");
  EXPECT_EQ(taxListWorkbookFileName("2026-03-05"), "3.3%-계산-20260305.xlsx");
  EXPECT_EQ(taxListCsvFileName("2026-03-05"), "3.3%-계산-20260305.csv");
}

TEST(PastedList, WorkbookReadBack) {
  PastedTransferList list = readPastedTransferList(kCheckedText);
  // The empty second and third options fall back: the sixth column takes the title, and the
  // seventh takes the name from the entry.
  XlsxWorkbook book = readBack(buildPastedListWorkbook(list, {defaultTransferTitle("2026-03-05"), "", "", ""}));
  ASSERT_EQ(book.sheets.size(), 2u);
  const XlsxSheet& transfers = sheetNamed(book, "대량이체");
  // A heading row and six entries.
  ASSERT_EQ(transfers.rows.size(), 7u);
  // The hyphens are gone and the bank name has become its full form with a code, although the
  // entry itself keeps the account as typed.
  EXPECT_EQ(transfers.rows[1], (Row{"국민은행", "004", "12345601234567", "가", "5000", "3월 정산", "가", "가"}));
  EXPECT_EQ(transfers.rows[2], (Row{"국민은행", "004", "12345601234567", "다", "7000", "3월 정산", "다", "다"}));
  // Without an account the holder cell stays empty too; the name appears only in the last two
  // columns.
  EXPECT_EQ(transfers.rows[3], (Row{"", "", "", "", "3000", "3월 정산", "라", "라"}));
  // The unreadable 메모 is not copied into any bank cell. It appears in the note on the other sheet.
  EXPECT_EQ(transfers.rows[4], (Row{"", "", "", "", "2000", "3월 정산", "마", "마"}));
  // An unknown bank keeps the name as typed and gets an empty code, while number and holder are
  // still filled.
  EXPECT_EQ(transfers.rows[5], (Row{"떡볶이", "", "12345601234567", "바", "1000", "3월 정산", "바", "바"}));
  EXPECT_EQ(transfers.rows[6], (Row{"국민은행", "004", "12345678", "홍", "4000", "3월 정산", "=1+2", "=1+2"}));
  // The name "=1+2" must be stored as text. Indexes here start at 0, so this is the last cell of
  // the last entry.
  EXPECT_EQ(transfers.formula(6, 7), "");
  // The text format keeps a spreadsheet from treating the account number as a number, which would
  // lose leading zeros.
  EXPECT_EQ(transfers.format(1, 2), "@");

  const XlsxSheet& check = sheetNamed(book, "확인");
  EXPECT_EQ(check.rows[0], (Row{"제목", "3월 정산"}));
  // Six entries and one zero line. The heading and the negative line are not part of this count.
  EXPECT_EQ(check.rows[1], (Row{"붙여 넣은 줄 (0원 포함)", "7"}));
  // The unit belongs to the number format, so the cell itself holds the plain number 7.
  EXPECT_EQ(check.format(1, 1), "0\"줄\"");
  EXPECT_EQ(check.rows[2], (Row{"대량이체에 담긴 줄", "6"}));
  EXPECT_EQ(check.rows[3], (Row{"이체 합계", "22000"}));
  EXPECT_EQ(check.rows[4], (Row{"이체할 돈이 0원인 줄", "1"}));
  EXPECT_EQ(check.format(4, 1), "0\"줄 (목록에서 뺐어요)\"");
  EXPECT_EQ(check.rows[6], (Row{"확인이 필요한 분", "내용"}));
  // Seven rows up to and including the heading of the problem table, then eight problems.
  ASSERT_EQ(check.rows.size(), 15u);
  // The note is split over two cells: line number and name on the left, the reason on the right.
  EXPECT_EQ(check.rows[7], (Row{"2번째 줄 · 가", "예금주 칸이 없어 이름으로 채웠어요"}));
  EXPECT_EQ(check.rows[13], (Row{"8번째 줄 · 사", "음수 금액은 이체하지 않아요"}));
}

TEST(PastedList, WorkbookWithoutZeroLinesOrProblemsAndWithMemos) {
  PastedTransferList list = readPastedTransferList("가\t국민 123456-01-234567 가\t1,000");
  // The placeholder row checked at the end appears only for a list without problems, so this has
  // to hold first.
  ASSERT_TRUE(list.problems.empty());
  XlsxWorkbook book = readBack(buildPastedListWorkbook(list, {"대량이체", "열두글자가넘는받는분표시", "보내는 분", ""}));
  // The receiver's text is cut from twelve characters to ten, and the sender's text replaces the
  // name in the seventh column. The last column still shows the name.
  EXPECT_EQ(sheetNamed(book, "대량이체").rows[1],
            (Row{"국민은행", "004", "12345601234567", "가", "1000", "열두글자가넘는받는분", "보내는 분", "가"}));
  const XlsxSheet& check = sheetNamed(book, "확인");
  EXPECT_EQ(check.rows[1], (Row{"붙여 넣은 줄 (0원 포함)", "1"}));
  EXPECT_EQ(check.rows[4], (Row{}));  // no zero-line extra: the blank row follows the total
  // Without the zero-line row everything below moves up by one, so row 5 is the table heading and
  // row 6 the placeholder.
  EXPECT_EQ(check.rows[6], (Row{"없음", "확인할 내용이 없어요. 그대로 은행에 올려도 돼요."}));
}

// ---- the 3.3 % list --------------------------------------------------------------------

// An independent statement of the 3.3 % rule, to search the smallest gross by brute force.
std::int64_t netAfterTax(std::int64_t gross) {
  // Income tax is 3 % cut down to ten won, and local tax is a tenth of that, cut down again. For
  // 63,334: 190,002 / 1000 = 190, so 1,900 won; then 1,900 / 100 * 10 = 190 won, which leaves
  // 61,244. Multiplying by 3 before the division keeps the cut in one place.
  std::int64_t income = gross * 3 / 1000 * 10;
  std::int64_t local = income / 100 * 10;
  return gross - income - local;
}

struct TaxRow {
  std::string name;
  std::int64_t gross, income, local, net;
  bool operator==(const TaxRow&) const = default;
};
void PrintTo(const TaxRow& r, std::ostream* os) {
  *os << "{" << r.name << ", " << r.gross << ", " << r.income << ", " << r.local << ", " << r.net << "}";
}

std::vector<TaxRow> rowsOf(const TaxList& list) {
  std::vector<TaxRow> out;
  for (const auto& l : list.lines) out.push_back({l.name, l.grossKrw, l.incomeTaxKrw, l.localTaxKrw, l.netKrw});
  return out;
}

// Shared by the gross tests: a heading, a zero line, a negative line typed without tabs, and a
// name that looks like a formula.
const char* kGrossText = "이름\t금액\n가\t1,000,000\n나\t63,334\n다\t0\n라 -5\n=1+2\t100";

TEST(TaxList, GrossAndNetBases) {
  struct Case {
    std::string what;
    std::string text;
    TaxListBasis basis;
    std::vector<TaxRow> rows;
    std::vector<std::string> leftOut;
    std::int64_t zeroCount;
  };
  // Several gross amounts can leave the same net, and the smallest is wanted: 967,000 gives
  // 999,980 although 1,000,000 leaves 967,000 as well. The largest gross, 99,999,999,999, leaves
  // 96,700,000,019, so one won more has no answer within the cap and is reported with its line.
  const std::vector<Case> cases = {
      {"gross",
       kGrossText,
       TaxListBasis::gross,
       {{"가", 1000000, 30000, 3000, 967000}, {"나", 63334, 1900, 190, 61244}, {"=1+2", 100, 0, 0, 100}},
       {"5번째 줄 「라 -5」: 음수 금액은 계산하지 않아요"},
       1},
      {"net, up to the largest gross within the cap",
       "가\t1,000,000\n나\t967,000\n다 1\n라\t96,700,000,019\n마\t96,700,000,020\n바\t99,999,999,999\n사 -1",
       TaxListBasis::net,
       {{"가", 1034120, 31020, 3100, 1000000},
        {"나", 999980, 29990, 2990, 967000},
        {"다", 1, 0, 0, 1},
        {"라", 99999999999, 2999999990, 299999990, 96700000019}},
       {"5번째 줄 「마\t96,700,000,020」: 금액이 너무 커서 거꾸로 찾지 못했어요",
        "6번째 줄 「바\t99,999,999,999」: 금액이 너무 커서 거꾸로 찾지 못했어요", "7번째 줄 「사 -1」: 음수 금액은 계산하지 않아요"},
       0},
  };
  for (const auto& c : cases) {
    TaxList list = readTaxList(c.text, c.basis);
    EXPECT_EQ(rowsOf(list), c.rows) << c.what;
    std::vector<std::string> leftOut;
    for (const auto& p : list.leftOut) leftOut.push_back(taxListLeftOutText(p));
    EXPECT_EQ(leftOut, c.leftOut) << c.what;
    EXPECT_EQ(list.zeroCount, c.zeroCount) << c.what;
    // Adds up the expected rows and not the returned lines, so a wrong line cannot hide a wrong
    // total. The sums rely on the totals starting at zero.
    TaxListTotals sum;
    for (const auto& r : c.rows) {
      sum.grossKrw += r.gross;
      sum.incomeTaxKrw += r.income;
      sum.localTaxKrw += r.local;
      sum.netKrw += r.net;
    }
    EXPECT_EQ(list.totals.grossKrw, sum.grossKrw) << c.what;
    EXPECT_EQ(list.totals.incomeTaxKrw, sum.incomeTaxKrw) << c.what;
    EXPECT_EQ(list.totals.localTaxKrw, sum.localTaxKrw) << c.what;
    EXPECT_EQ(list.totals.netKrw, sum.netKrw) << c.what;
  }
  EXPECT_EQ(taxListLeftOutHeading(3), "계산에서 뺀 줄 3개");
}

TEST(TaxList, NetBasisFindsTheSmallestGross) {
  std::string text;
  std::vector<std::int64_t> wanted;
  for (std::int64_t n = 1; n <= 3000; n += 7) wanted.push_back(n);
  // Takes every net around a million, so that both sides of the points where the tax steps up by
  // ten won are covered.
  for (std::int64_t n = 999990; n <= 1000030; ++n) wanted.push_back(n);
  // Each name ends in its index to keep the names apart, and the space before the amount is what
  // lets the line be read.
  for (std::size_t i = 0; i < wanted.size(); ++i) text += "사람" + std::to_string(i) + " " + std::to_string(wanted[i]) + "\n";
  TaxList list = readTaxList(text, TaxListBasis::net);
  ASSERT_EQ(list.lines.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    // Tax is never negative, so the gross cannot be below the net and the search may start there.
    // It has to go up one by one because the net falls wherever the tax steps up: 333 leaves 333
    // but 334 leaves 324. The lowest match is therefore the right one, as 324 is the net of both
    // 324 and 334.
    std::int64_t smallest = wanted[i];
    while (netAfterTax(smallest) < wanted[i]) ++smallest;
    EXPECT_EQ(list.lines[i].grossKrw, smallest) << wanted[i];
    EXPECT_EQ(list.lines[i].netKrw, netAfterTax(smallest)) << wanted[i];
  }
}

TEST(TaxList, WorkbookReadBackAndCsv) {
  TaxList list = readTaxList(kGrossText, TaxListBasis::gross);
  XlsxWorkbook book = readBack(buildTaxListWorkbook(list));
  ASSERT_EQ(book.sheets.size(), 1u);
  const XlsxSheet& sheet = book.sheets[0];
  EXPECT_EQ(sheet.name, "3.3% 계산");
  // The zero line and the negative line are left out of the rows and so out of the totals:
  // 1,000,000 + 63,334 + 100 = 1,063,434.
  EXPECT_EQ(sheet.rows, (std::vector<Row>{{"이름", "지급액", "소득세 (3%)", "지방소득세 (0.3%)", "실지급액"},
                                          {"가", "1000000", "30000", "3000", "967000"},
                                          {"나", "63334", "1900", "190", "61244"},
                                          {"=1+2", "100", "0", "0", "100"},
                                          {"합계", "1063434", "31900", "3190", "1028344"}}));
  // Rows 1 to 3 are the people and row 4 is the total; column 0 holds names.
  for (std::size_t r = 1; r <= 4; ++r)
    for (std::size_t c = 1; c <= 4; ++c) EXPECT_EQ(sheet.format(r, c), "#,##0") << r << "," << c;
  EXPECT_EQ(sheet.formula(3, 0), "");

  // The byte order mark lets spreadsheet programs recognise UTF-8. A CSV cell has no type, so
  // "=1+2" gets a leading apostrophe to keep it from being run as a formula; the workbook stores
  // it as text and needs none.
  EXPECT_EQ(buildTaxListCsv(list),
            "\xEF\xBB\xBF이름,지급액,소득세 (3%),지방소득세 (0.3%),실지급액\r\n"
            "가,1000000,30000,3000,967000\r\n"
            "나,63334,1900,190,61244\r\n"
            "'=1+2,100,0,0,100\r\n"
            "합계,1063434,31900,3190,1028344\r\n");

  // An empty paste still gives a workbook with a total row of zeros.
  TaxList empty = readTaxList("", TaxListBasis::gross);
  EXPECT_EQ(readBack(buildTaxListWorkbook(empty)).sheets[0].rows.back(), (Row{"합계", "0", "0", "0", "0"}));
}

TEST(TaxList, BulkTransferOfTheNets) {
  TaxList list = readTaxList("가\t국민\t123456-01-234567\t가\t1,000,000\n나\t500\n다\t0", TaxListBasis::gross);
  // One line with an account is enough, although 나 has none.
  EXPECT_TRUE(list.anyAccount);
  EXPECT_FALSE(readTaxList("나\t500", TaxListBasis::gross).anyAccount);
  PastedTransferList nets = taxListTransferList(list);
  ASSERT_EQ(nets.entries.size(), 2u);
  EXPECT_EQ(nets.entries[0].account, "국민 · 123456-01-234567 · 가");
  EXPECT_EQ(nets.entries[0].amount, 967000);
  EXPECT_EQ(nets.entries[1].amount, 490);  // 500 less 10 won income tax
  // 967,000 + 490. The zero line 다 gives no entry.
  EXPECT_EQ(nets.totalKrw, 967490);
  // 가 has bank, number and holder, so only 나 brings a note.
  ASSERT_EQ(nets.problems.size(), 1u);
  EXPECT_EQ(pastedProblemText(nets.problems[0]), "2번째 줄 · 나: 계좌 없음. 파일에는 은행 · 계좌 칸을 비워 둬요");
  EXPECT_EQ(taxListTransferLead(nets.entries.size(), "3월 정산"), "대량이체 파일은 실지급액 2줄 · 받는 분 통장에 「3월 정산」로 보여요.");
  XlsxWorkbook book = readBack(buildPastedListWorkbook(nets, {"3월 정산", "", "", ""}));
  // Column 4 is the amount, which must be the net and not the pasted 1,000,000.
  EXPECT_EQ(sheetNamed(book, "대량이체").rows[1][4], "967000");
}

// ---- openpyxl loads both workbooks ---------------------------------------------------

using testing::numberCell;
using testing::textCell;

// Has openpyxl load the files, because reading them back with the project's own reader could miss
// a mistake that its writer shares.
TEST(PastedListWorkbooks, LoadInOpenpyxl) {
  testing::ScratchDir dir("moasem_pasted_list");
  Json all = Json::array();
  // Writes one workbook into the scratch directory and records what the script must find in it.
  // Both files are collected first, so Python starts only once.
  auto add = [&](const std::string& name, const xlsx::Workbook& book, const std::vector<testing::CellCheck>& cells) {
    auto file = dir.write(name, workbooks::workbookToBuffer(book));
    all.push_back(testing::modelExpectations(book, file, cells));
  };
  PastedTransferList list = readPastedTransferList(kCheckedText);
  // Rows and columns in these checks start at 1, unlike the reader's: row 2, column 3 is the cell
  // read as (1, 2) above.
  testing::CellCheck account = textCell("대량이체", 2, 3, "12345601234567");
  account.format = "@";
  testing::CellCheck count = numberCell("확인", 2, 2, 7, "0\"줄\"");
  add(pastedListFileName("2026-03-05"), buildPastedListWorkbook(list, {"3월 정산", "", "", ""}),
      {textCell("대량이체", 1, 1, "은행", true), account, numberCell("대량이체", 2, 5, 5000, "#,##0"), textCell("대량이체", 7, 8, "=1+2"),
       textCell("확인", 2, 1, "붙여 넣은 줄 (0원 포함)", true), count, numberCell("확인", 5, 2, 1, "0\"줄 (목록에서 뺐어요)\"")});

  TaxList tax = readTaxList(kGrossText, TaxListBasis::gross);
  add(taxListWorkbookFileName("2026-03-05"), buildTaxListWorkbook(tax),
      {textCell("3.3% 계산", 1, 1, "이름", true), textCell("3.3% 계산", 1, 5, "실지급액", true), textCell("3.3% 계산", 4, 1, "=1+2"),
       numberCell("3.3% 계산", 2, 2, 1000000, "#,##0"), textCell("3.3% 계산", 5, 1, "합계", true),
       numberCell("3.3% 계산", 5, 5, 1028344, "#,##0", {}, true)});

  auto expectations = dir.write("expectations.json", dumpJson(all));
  // The script path is relative, so the test has to run from the directory that holds outputs/.
  // The files exist until dir goes out of scope at the end of the test.
  auto result = testing::runCommand("/usr/bin/python3 outputs/tests/check_xlsx_openpyxl.py " + testing::shellQuote(expectations.string()));
  EXPECT_EQ(result.status, 0) << result.output;
}

}  // namespace
}  // namespace moasem
