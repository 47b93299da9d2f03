// The bank transfer files: the bulk-transfer workbook (from entries and from
// a settlement), the re-transfer file and the transfer list CSV.
#include <gtest/gtest.h>

#include "base/xlsx_reader.h"
#include "engine/common/won_text.h"
#include "outputs/bank/bulk_transfer.h"
#include "outputs/bank/retransfer.h"
#include "outputs/bank/transfer_csv.h"
#include "outputs/tests/fixture_season.h"
#include "outputs/workbooks/blocks.h"
#include "outputs/xlsx/xlsx_writer.h"

namespace moasem {
namespace {

using testing::fixtureSeason;
using testing::recipientByName;

// Builds transfer workbooks, CSV texts and re-transfer files from small settlements and from the
// fixture season, and compares the cells or lines a reader would get. Workbooks are written to
// bytes in memory and parsed again, so the expectations cover the stored cell text, number format
// and formula, not the builder's own structures. The helpers then pick a sheet by name: "대량이체"
// holds one row per transfer under a header, and "확인" holds label and value lines followed by the
// problem list. The settlement rules run through one table of cases, each with its own options.
// Helpers that return a sheet refer into the parsed workbook, so it has to stay alive in a local
// variable while the sheet is used.
XlsxWorkbook readBack(const xlsx::Workbook& book) { return readXlsx(xlsx::writeXlsx(book, {false, ZipMethod::Stored})); }

const XlsxSheet& sheetNamed(const XlsxWorkbook& book, const std::string& name) {
  // The result is a reference into the book, so passing a temporary workbook would leave it
  // dangling after the statement.
  for (const auto& s : book.sheets)
    if (s.name == name) return s;
  // Throwing ends the running test with the sheet's name; there is no sheet to return a reference
  // to.
  throw std::runtime_error("no sheet " + name);
}

// The "확인" sheet as label → value (first match).
std::string checkValue(const XlsxSheet& sheet, const std::string& label) {
  for (std::size_t r = 0; r < sheet.rows.size(); ++r)
    if (sheet.text(r, 0) == label) return sheet.text(r, 1);
  // The marker differs from an empty cell, so a case can demand that a summary line is missing by
  // expecting "<absent>".
  return "<absent>";
}

// "확인" lines below the "확인이 필요한 분" header.
std::vector<std::pair<std::string, std::string>> problemLines(const XlsxSheet& sheet) {
  std::vector<std::pair<std::string, std::string>> out;
  bool below = false;
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    // The flag is tested before this row can set it, so the header row itself is left out. Rows
    // are then taken to the end of the sheet, which means anything written below the problem list
    // would show up as a problem.
    if (below) out.emplace_back(sheet.text(r, 0), sheet.text(r, 1));
    if (sheet.text(r, 0) == "확인이 필요한 분") below = true;
  }
  return out;
}

std::vector<std::string> transferColumn(const XlsxSheet& sheet, std::size_t column) {
  std::vector<std::string> out;
  // Row 0 is the header, so the first transfer is row 1. The columns asked for here are 4 (amount)
  // and 7 (recipient as displayed).
  for (std::size_t r = 1; r < sheet.rows.size(); ++r) out.push_back(sheet.text(r, column));
  return out;
}

// Makes an individual whose pre-tax and transfer amounts are equal. The default account has the
// "bank · number · holder" shape, so a case that isn't about accounts gets no account problem.
Recipient person(std::string name, std::int64_t transferKrw, std::string account = "국민 · 123456-01-234567 · 가") {
  Recipient r;
  r.name = std::move(name);
  r.kind = "individual";
  // Reads r.name, because the parameter has already been moved from.
  r.members = {r.name};
  r.transferKrw = transferKrw;
  r.preTaxKrw = transferKrw;
  r.account = std::move(account);
  return r;
}

// ---- the settlement's bulk-transfer workbook on the fixture season ------

TEST(BulkTransfer, FixtureSeasonLeavesOutNegativeZeroAndHeldRecipients) {
  const auto& season = fixtureSeason();
  BulkTransferOptions options;
  options.title = "3월 시즌";
  // The hold is keyed by the plain recipient name; the date is not part of the problem text
  // expected below.
  options.holds.set("마루", {"계좌 확인 중", "2026-03-10"});
  XlsxWorkbook book = readBack(buildBulkTransferWorkbook(season.result, options));
  ASSERT_EQ(book.sheets.size(), 2u);
  const XlsxSheet& transfers = sheetNamed(book, "대량이체");
  EXPECT_EQ(transfers.rows[0],
            (std::vector<std::string>{"은행", "은행 코드", "계좌번호", "예금주", "이체 금액", "받는 분 통장 표시", "내 통장 표시", "받는 사람"}));
  // 바다 (negative) and 마루 (held) are not in the file; the rest in result order.
  EXPECT_EQ(transferColumn(transfers, 7),
            (std::vector<std::string>{"가람", "별빛 Ent. (소속 2명)", "가나 (소속 1명)", "=1+2", "<img src=x onerror=alert`1`>"}));
  std::int64_t expected = 0;
  // Looks recipients up by their stored names, without the "(소속 n명)" suffix of the sheet. With the
  // amounts listed in the CSV test the sum is 101,540 + 143,460 + 67,760 + 16,000 + 10,000 =
  // 338,760.
  for (const char* name : {"가람", "별빛 Ent.", "가나", "=1+2", "<img src=x onerror=alert`1`>"})
    expected += recipientByName(season.result, name).transferKrw;

  // 국민 123456-01-234567 가나다: the table's bank name, its code and the digits alone, as text.
  EXPECT_EQ(transfers.rows[1], (std::vector<std::string>{"국민은행", "004", "12345601234567", "가나다", "101540", "3월 시즌", "가람", "가람"}));
  // "@" is the text format. As a number, an account would lose leading zeros, and digits beyond
  // what a double can hold.
  EXPECT_EQ(transfers.format(1, 2), "@");
  // The amount stays numeric: the cell holds 101540 and only the format adds the thousands
  // separator.
  EXPECT_EQ(transfers.format(1, 4), "#,##0");
  // An agency without an account: the bank columns stay empty.
  EXPECT_EQ(transfers.rows[3][0], "");
  EXPECT_EQ(transfers.rows[3][2], "");
  // A missing account does not drop the row; the amount is still written and the gap is reported
  // on the check sheet.
  EXPECT_EQ(transfers.rows[3][4], "67760");
  // Texts that look like formulas stay texts.
  EXPECT_EQ(transfers.rows[4], (std::vector<std::string>{"@bank", "", "123456", "+홍", "16000", "3월 시즌", "=1+2", "=1+2"}));
  // Looking at the text alone would not prove this, so each of the eight columns is also checked
  // for having no formula.
  for (std::size_t c = 0; c < 8; ++c) EXPECT_EQ(transfers.formula(4, c), "") << c;

  const XlsxSheet& check = sheetNamed(book, "확인");
  EXPECT_EQ(checkValue(check, "제목"), "3월 시즌");
  // Counts the whole settlement, including the held and the negative recipient, so it is larger
  // than the 5 rows written.
  EXPECT_EQ(checkValue(check, "이체 목록 전체"), std::to_string(season.result.recipients.size()));
  EXPECT_EQ(checkValue(check, "대량이체에 담긴 줄"), "5");
  // The unit lives in the number format, so the cell reads back as a bare number. These checks go
  // by position: row 0 is the title, 1 the total, 2 the rows written and 3 the sum.
  EXPECT_EQ(check.format(1, 1), "0\"명\"");
  EXPECT_EQ(check.format(2, 1), "0\"줄\"");
  EXPECT_EQ(checkValue(check, "이체 합계"), std::to_string(expected));
  EXPECT_EQ(check.format(3, 1), "#,##0\"원\"");
  EXPECT_EQ(checkValue(check, "지급 보류 (이 파일에서 뺌)"), "1곳 · 12,000원");
  // The fixture has no zero transfer, and the line is then omitted instead of showing 0.
  EXPECT_EQ(checkValue(check, "이체할 돈이 0원인 분"), "<absent>");
  auto problems = problemLines(check);
  // Searches for the exact pair anywhere in the list, so the order of problems is not fixed by
  // this test.
  auto has = [&](const std::string& who, const std::string& what) {
    for (const auto& p : problems)
      if (p.first == who && p.second == what) return true;
    return false;
  };
  EXPECT_TRUE(has("바다", "회수 필요: 96,000원을 돌려받아야 해요 (이체 목록에서 뺐어요)"));
  EXPECT_TRUE(has("마루", "지급 보류(계좌 확인 중) · 12,000원. 이 파일에서 뺐어요"));
  EXPECT_TRUE(has("가나 (소속 1명)", "계좌 미입력"));
  EXPECT_TRUE(has("=1+2", "은행 이름을 알아보지 못했어요: @bank. 은행 코드 칸이 비어요"));
}

// ---- the rules of the settlement walk, one small result per case ---------

struct WalkCase {
  // Added to each failure message, since the cases share one loop and a failure would otherwise
  // not tell which one broke.
  std::string what;
  std::vector<Recipient> recipients;
  BulkTransferOptions options;
  std::vector<std::string> written;  // 받는 사람 column
  std::vector<std::string> amounts;  // 이체 금액 column
  // An empty list means the problems are not compared, not that there are none. A case that
  // expects none has to list the "없음" line.
  std::vector<std::pair<std::string, std::string>> problems;
  // Only the labels given here are checked; other summary lines may exist.
  std::vector<std::pair<std::string, std::string>> summary;  // label → value in "확인"
};

std::vector<WalkCase> walkCases() {
  std::vector<WalkCase> cases;
  {
    WalkCase c{"zero transfer counted, negative reported"};
    // All three count towards the list total of 3, but only 다 is written, so the sum is 2000. The
    // zero goes into a count, while the −1,500 becomes a problem line with the amount shown as
    // positive.
    c.recipients = {person("가", 0), person("나", -1500), person("다", 2000)};
    c.written = {"다"};
    c.amounts = {"2000"};
    c.problems = {{"나", "회수 필요: 1,500원을 돌려받아야 해요 (이체 목록에서 뺐어요)"}};
    c.summary = {{"이체할 돈이 0원인 분", "1"}, {"이체 목록 전체", "3"}, {"이체 합계", "2000"}};
    cases.push_back(c);
  }
  {
    WalkCase c{"agency named with its member count; empty account still written"};
    // An account of only spaces counts as not entered.
    Recipient a = person("별", 5000, "  ");
    a.kind = "agency";
    a.members = {"가", "나", "다"};
    c.recipients = {a};
    c.written = {"별 (소속 3명)"};
    c.amounts = {"5000"};
    c.problems = {{"별 (소속 3명)", "계좌 미입력"}};
    cases.push_back(c);
  }
  {
    WalkCase c{"account changed after a returned transfer, and without one"};
    c.recipients = {person("가", 1000), person("나", 2000)};
    // The last value picks the wording: with a return date the text speaks of a returned transfer,
    // with nullopt of the previous one. Both texts quote the earlier date and the old account, and
    // both rows are still written.
    c.options.accountChanges = {{"가", "가", "신한 · 110-1 · 가", "국민 · 1 · 가", "2026-03-02", "2026-03-04"},
                                {"나", "나", "우리 · 1 · 나", "국민 · 2 · 나", "2026-03-03", std::nullopt}};
    c.written = {"가", "나"};
    c.amounts = {"1000", "2000"};
    c.problems = {{"가", "돌아온 이체(2026-03-02) 뒤 고친 계좌예요(예전 신한 · 110-1 · 가). 맞는지 확인하고 보내세요"},
                  {"나", "지난 이체(2026-03-03) 때 계좌 우리 · 1 · 나 와 달라요. 바뀐 계좌가 맞는지 확인하고 보내세요"}};
    cases.push_back(c);
  }
  {
    WalkCase c{"already paid: same amount left out, changed amount kept in full"};
    c.recipients = {person("가", 1000), person("나", 3000)};
    // 가 was paid exactly its 1,000, so its row is dropped. 나 was paid 2,500 and is now due 3,000;
    // the row carries the full 3,000, not the 500 difference, and the problem line warns about
    // that.
    c.options.alreadyPaid = {{"가", "2026-03-05", 1000, false}, {"나", "2026-03-05", 2500, true}};
    c.written = {"나"};
    c.amounts = {"3000"};
    c.problems = {{"가", "이미 보냄(2026-03-05, 1,000원). 이 파일에서 뺐어요. 다시 보내려면 이체 완료 표시를 풀어 주세요"},
                  {"나",
                   "이미 보냄(2026-03-05, 2,500원) 뒤 금액이 3,000원으로 바뀌었어요. 이 파일은 전액이라 차액만 보낼지 "
                   "확인하세요"}};
    // Counts only the recipient left out; 나 was paid as well but stays in the file.
    c.summary = {{"이미 보낸 곳 (이 파일에서 뺌)", "1곳 · 1,000원"}};
    cases.push_back(c);
  }
  {
    WalkCase c{"only: just the given keys, paid notes ignored, count of keys"};
    Recipient agency = person("가", 4000);
    agency.kind = "agency";
    c.recipients = {person("가", 1000), agency, person("나", 2000)};
    // An agency's key has the "엔터 · " prefix, which tells it from the person of the same name.
    // With this list set, 나 and the person 가 are skipped without being selected.
    c.options.only = std::vector<std::string>{"엔터 · 가"};
    // The same amount would normally drop the row, as in the case before. An explicit selection
    // wins, because a returned transfer has to be sent again.
    c.options.alreadyPaid = {{"엔터 · 가", "2026-03-05", 4000, false}};
    c.written = {"가 (소속 1명)"};
    c.amounts = {"4000"};
    c.summary = {{"다시 보낼 곳 (돌아온 이체)", "1"}, {"이체 목록 전체", "<absent>"}};
    cases.push_back(c);
  }
  {
    WalkCase c{"held person, not the agency of the same name"};
    Recipient agency = person("가", 4000);
    agency.kind = "agency";
    c.recipients = {person("가", 1000), agency};
    // The plain key matches the person only; the agency would need "엔터 · 가", so its 4,000 is still
    // written.
    c.options.holds.set("가", {"예금주 다름", "2026-03-01"});
    c.written = {"가 (소속 1명)"};
    c.amounts = {"4000"};
    c.problems = {{"가", "지급 보류(예금주 다름) · 1,000원. 이 파일에서 뺐어요"}};
    c.summary = {{"지급 보류 (이 파일에서 뺌)", "1곳 · 1,000원"}};
    cases.push_back(c);
  }
  {
    WalkCase c{"nothing to look at"};
    c.recipients = {person("가", 1000)};
    c.written = {"가"};
    c.amounts = {"1000"};
    // With no problem found the sheet says so in a line of its own, so the list is never empty.
    c.problems = {{"없음", "확인할 내용이 없어요. 그대로 은행에 올려도 돼요."}};
    cases.push_back(c);
  }
  return cases;
}

TEST(BulkTransfer, SettlementWalkRules) {
  for (const WalkCase& c : walkCases()) {
    SettlementResult result;
    result.recipients = c.recipients;
    XlsxWorkbook book = readBack(buildBulkTransferWorkbook(result, c.options));
    const XlsxSheet& transfers = sheetNamed(book, "대량이체");
    EXPECT_EQ(transferColumn(transfers, 7), c.written) << c.what;
    EXPECT_EQ(transferColumn(transfers, 4), c.amounts) << c.what;
    const XlsxSheet& check = sheetNamed(book, "확인");
    // Compares the whole list in order, so an extra problem line fails the case too.
    if (!c.problems.empty()) EXPECT_EQ(problemLines(check), c.problems) << c.what;
    for (const auto& [label, value] : c.summary) EXPECT_EQ(checkValue(check, label), value) << c.what << ": " << label;
  }
}

TEST(BulkTransfer, AccountChecksOfTheResultBecomeProblems) {
  SettlementResult result;
  result.recipients = {person("가", 1000, "토스 1000")};
  // Only the check of kind "계좌확인" is carried over, with its text unchanged; the tax check must not
  // appear in a transfer file.
  result.checks = {{"계좌확인", "가", 1000, "계좌번호가 4자리예요."}, {"세금확인", "가", 1000, "다른 확인"}};
  BulkTransferPlan plan = planBulkTransfer(result, {});
  // Stops here on any other count, since the next line indexes the first problem.
  ASSERT_EQ(plan.sheets.problems.size(), 1u);
  EXPECT_EQ(plan.sheets.problems[0].what, "계좌번호가 4자리예요.");
  // With no memo option the recipient's name becomes the entry's memo, which fills the "내 통장 표시"
  // column.
  EXPECT_EQ(plan.entries[0].memo, "가");
}

// ---- the workbook from entries -------------------------------------------

TEST(TransferSheets, MoreThan200EntriesAddTheUploadLimitLine) {
  // Both sides of the limit: 200 entries add no line, and 201 is the first count that does.
  for (std::size_t n : {200u, 201u}) {
    std::vector<TransferEntry> entries(n, TransferEntry{"가", "국민 · 123456-01-234567 · 가", 10, ""});
    XlsxWorkbook book = readBack(buildTransferSheets(entries, {"정산", "", "", std::nullopt, {}, {}, ""}));
    std::string line = checkValue(sheetNamed(book, "확인"), "한 번에 올리는 줄 수");
    if (n == 200) EXPECT_EQ(line, "<absent>");
    else
      EXPECT_EQ(line,
                "201줄이에요. 은행에 따라 한 번에 받는 줄 수가 달라요(예: 신한 건별 지급 200건, KB 국민 대량이체 "
                "5,000건). 넘으면 나눠 올려 주세요.");
  }
}

TEST(TransferSheets, PassbookMemosAreCutToTenCharacters) {
  struct Case {
    std::string text, memo;
  };
  const std::vector<Case> cases = {
      {"가나다라마바사아자차카타", "가나다라마바사아자차"},  // 12 Korean characters
      {"3월 정산       끝", "3월 정산"},                     // trailing spaces of the cut removed
      {"short", "short"},
      {"", ""},
  };
  // The cut counts characters, not bytes: ten Korean characters take 30 bytes in UTF-8. Trimming
  // comes after the cut, so a result can be shorter than ten.
  for (const auto& c : cases) EXPECT_EQ(passbookMemo(c.text), c.memo) << c.text;

  TransferSheetsOptions options;
  // With no receiver memo the title fills column 5, so it is cut to ten characters as well.
  options.title = "가나다라마바사아자차카타";
  std::vector<TransferEntry> entries = {{"받는분", "", 1, ""}, {"둘", "", 2, "메모가 열 글자를 넘어가요"}};
  XlsxWorkbook book = readBack(buildTransferSheets(entries, options));
  const XlsxSheet& sheet = sheetNamed(book, "대량이체");
  EXPECT_EQ(sheet.text(1, 5), "가나다라마바사아자차");
  EXPECT_EQ(sheet.text(1, 6), "받는분");            // no memo: who
  EXPECT_EQ(sheet.text(2, 6), "메모가 열 글자를");  // the space the cut ends on goes too
  // Memos set in the options beat both the title and an entry's own memo; row 2 has its own memo
  // and still shows the sender memo below.
  options.receiverMemo = "받는 메모";
  options.senderMemo = "보내는 메모";
  XlsxWorkbook withMemos = readBack(buildTransferSheets(entries, options));
  const XlsxSheet& memos = sheetNamed(withMemos, "대량이체");
  EXPECT_EQ(memos.text(2, 5), "받는 메모");
  EXPECT_EQ(memos.text(2, 6), "보내는 메모");
}

TEST(TransferSheets, CountAndExtraLinesKeepTheirFormats) {
  TransferSheetsOptions options;
  options.title = "붙여 넣은 목록";
  // Takes the row right after the title. The int64 value keeps the cell numeric, so the unit again
  // comes from the format.
  options.count = TransferSummaryLine{"붙여 넣은 줄 (0원 포함)", std::int64_t{3}, "0\"줄\""};
  // Extra lines follow the sum, which puts this one in row 4.
  options.extra = {{"이체할 돈이 0원인 줄", std::int64_t{1}, "0\"줄 (목록에서 뺐어요)\""}};
  options.problems = {{"2번째 줄 · 가", "음수 금액은 이체하지 않아요"}};
  XlsxWorkbook book = readBack(buildTransferSheets({{"가", "", 5, ""}, {"나", "", 6, ""}}, options));
  const XlsxSheet& check = sheetNamed(book, "확인");
  std::vector<std::vector<std::string>> expected = {
      {"제목", "붙여 넣은 목록"},    {"붙여 넣은 줄 (0원 포함)", "3"},
      {"대량이체에 담긴 줄", "2"},   {"이체 합계", "11"},
      {"이체할 돈이 0원인 줄", "1"}, {},
      {"확인이 필요한 분", "내용"},  {"2번째 줄 · 가", "음수 금액은 이체하지 않아요"},
  };
  ASSERT_EQ(check.rows.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    // The blank row separates summary and problems. It counts towards the row total above, but its
    // expected vector has no elements to index.
    if (expected[r].empty()) continue;
    EXPECT_EQ(check.text(r, 0), expected[r][0]) << r;
    EXPECT_EQ(check.text(r, 1), expected[r][1]) << r;
  }
  EXPECT_EQ(check.format(1, 1), "0\"줄\"");
  EXPECT_EQ(check.format(4, 1), "0\"줄 (목록에서 뺐어요)\"");
}

// ---- re-transfer -----------------------------------------------------------

TEST(Retransfer, OnlyReturnedTransfersAndTheTitle) {
  SettlementResult result;
  result.recipients = {person("가", 1000), person("나", 2000), person("다", 0)};
  RecipientMarks marks;
  // The fourth value is the return date, and it is what selects a recipient; 나 below has none and
  // is left out.
  marks.set("가", {1000, "2026-03-01", true, std::string("2026-03-03"), std::nullopt});
  marks.set("나", {2000, "2026-03-01", true, std::nullopt, std::nullopt});
  marks.set("다", {0, "2026-03-01", true, std::string("2026-03-03"), std::nullopt});  // zero: not sent again

  // Without marks nothing was returned, so there is no file at all rather than an empty workbook.
  auto none = buildRetransferFile(result, {}, {}, {}, "3월", "x.csv");
  EXPECT_FALSE(none.has_value());

  // A blank title falls back on the source file's name without its extension.
  auto file = buildRetransferFile(result, marks, {}, {}, "  ", "3월: 정산.csv");
  ASSERT_TRUE(file.has_value());
  // The colon and the space after it end up as one underscore in the file name, while the title on
  // the check sheet keeps both.
  EXPECT_EQ(file->fileName, "3월_정산_재이체.xlsx");
  // 가 and 다 were both returned, but the zero transfer does not count.
  EXPECT_EQ(file->count, 1u);
  XlsxWorkbook book = readBack(file->workbook);
  EXPECT_EQ(transferColumn(sheetNamed(book, "대량이체"), 7), (std::vector<std::string>{"가"}));
  EXPECT_EQ(checkValue(sheetNamed(book, "확인"), "다시 보낼 곳 (돌아온 이체)"), "1");
  EXPECT_EQ(checkValue(sheetNamed(book, "확인"), "제목"), "3월: 정산");
  EXPECT_EQ(buildRetransferFile(result, marks, {}, {}, "3월 시즌", "x.csv")->fileName, "3월_시즌_재이체.xlsx");
}

// ---- transfer list CSV -----------------------------------------------------

std::vector<std::string> csvLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      // A last line without its line ending gets a marker, so it cannot match an expected line
      // unnoticed.
      lines.push_back(text.substr(start) + "<no CR LF>");
      break;
    }
    // Splits on CR LF only, so a lone line feed inside a quoted field stays within its line.
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(TransferCsv, FixtureSeasonEveryRecipientInOrder) {
  const auto& season = fixtureSeason();
  RecipientHolds holds;
  holds.set("마루", {"세금 정보 없음", "2026-03-10"});
  std::string csv = buildTransferCsv(season.result, holds);
  // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding. It is three
  // bytes long, hence the substr(3) before splitting.
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  auto lines = csvLines(csv.substr(3));
  // One line per recipient plus the header: unlike the bulk workbook, the list keeps held and
  // negative recipients.
  ASSERT_EQ(lines.size(), season.result.recipients.size() + 1);
  EXPECT_EQ(lines[0], "받는 분,종류,소속 BJ,은행,계좌번호,예금주,이체 금액,세전 지급,엔터피,부가세,원천징수,사업자번호,비고");
  // The amounts of a line tie out as pre-tax + agency fee + VAT − withholding: 별빛 Ent. has 119,500
  // + 29,000 + 0 − 5,040 = 143,460, and 가나 has 57,600 + 4,000 + 6,160 − 0 = 67,760. Account
  // numbers keep their hyphens here, unlike in the workbook.
  const std::vector<std::string> expected = {
      "가람,개인,,국민은행,123456-01-234567,가나다,101540,105000,0,0,3460,,",
      "별빛 Ent.,엔터,나래 · 다솜,신한은행,110-123-456789,별빛,143460,119500,29000,0,5040,123-45-67890,",
      "가나,엔터,라온,,,,67760,57600,4000,6160,0,,",
      // Texts a spreadsheet would take for formulas get an apostrophe; the note with a comma is quoted.
      "'=1+2,개인,,'@bank,'-123456,'+홍,16000,16000,0,0,0,,\"'=1+2, 쉼표\"",
      "마루,개인,,,,,12000,12000,0,0,0,,지급 보류: 세금 정보 없음",
      "<img src=x onerror=alert`1`>,개인,,<b>토스</b>,1000-1234-5678,<i>x</i>,10000,"
      "10000,0,0,0,,<script>alert(1)</script>",
      // Negative amounts stay plain numbers.
      "바다,개인,,우리은행,1002-123-456789,바다,-96000,-96000,0,0,0,,",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i + 1], expected[i]) << i;
}

TEST(TransferCsv, FieldsQuotedAndNeutralised) {
  struct Case {
    std::string text, field;
  };
  // Shows the order of the steps: control characters go first, then the apostrophe is added, then
  // the field is quoted. "\rx" needs both of the last two, while a leading tab only gets the
  // apostrophe. Texts with an embedded NUL need an explicit length, or they would end there.
  const std::vector<Case> cases = {
      {"가, 나", "\"가, 나\""},
      {"말 \"따옴\"", "\"말 \"\"따옴\"\"\""},
      {"줄\n바꿈", "\"줄\n바꿈\""},
      {"=SUM(A1)", "'=SUM(A1)"},
      {"+821012345678", "'+821012345678"},
      {"-5", "'-5"},
      {"@x", "'@x"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"a=b", "a=b"},
      {"", ""},
      {std::string("별\0빛\x01\x7f\xC2\x9F", 11), "별빛"},  // control characters dropped
      {std::string("\0=1", 3), "'=1"},                      // and only then checked for a formula
  };
  for (const auto& c : cases) EXPECT_EQ(csvTextField(c.text), c.field) << c.text;
}

TEST(TransferCsv, UnreadableAccountGoesWholeIntoTheNumberColumn) {
  SettlementResult result;
  // The text doesn't split into bank, number and holder, so bank and holder stay empty and nothing
  // of what was typed is lost.
  Recipient r = person("가", 0, "나중에 알려줌");
  r.note = "메모";
  result.recipients = {r};
  auto lines = csvLines(buildTransferCsv(result, {}).substr(3));
  ASSERT_EQ(lines.size(), 2u);
  // A zero transfer is in the list too.
  EXPECT_EQ(lines[1], "가,개인,,,나중에 알려줌,,0,0,0,0,0,,메모");
}

}  // namespace
}  // namespace moasem
