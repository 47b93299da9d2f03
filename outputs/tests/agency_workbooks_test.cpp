// The agency statement and the round ledger, read back with the project's
// reader; and every workbook of the bank and agency builders opened by
// openpyxl and converted by LibreOffice (one conversion for all of them).
#include <gtest/gtest.h>

#include "base/user_error.h"
#include "base/xlsx_reader.h"
#include "engine/common/won_text.h"
#include "outputs/agency/agency_statement.h"
#include "outputs/agency/round_ledger.h"
#include "outputs/bank/bulk_transfer.h"
#include "outputs/bank/retransfer.h"
#include "outputs/tests/fixture_season.h"
#include "outputs/tests/model_expectations.h"
#include "outputs/tests/scratch_dir.h"
#include "outputs/workbooks/blocks.h"

namespace moasem {
namespace {

using testing::fixtureSeason;
using testing::recipientByName;
using testing::rowByName;

// Goes through the real file bytes, so the checks see what was written and not the model in
// memory.
XlsxWorkbook readBack(const xlsx::Workbook& book) { return readXlsx(workbooks::workbookToBuffer(book)); }

// The reference points into the given workbook, so keep that workbook in a variable; passing a
// temporary would leave it dangling. A missing sheet throws, which fails the test with the sheet's
// name.
const XlsxSheet& sheetNamed(const XlsxWorkbook& book, const std::string& name) {
  for (const auto& s : book.sheets)
    if (s.name == name) return s;
  throw std::runtime_error("no sheet " + name);
}

// 0-based index of the first row whose first cell is `text`.
std::size_t rowStarting(const XlsxSheet& sheet, const std::string& text, std::size_t from = 0) {
  // Labels such as "합계" can occur more than once, so `from` lets a caller start at the block it
  // means. The match is on the whole cell, not on a prefix.
  for (std::size_t r = from; r < sheet.rows.size(); ++r)
    if (sheet.text(r, 0) == text) return r;
  throw std::runtime_error("no row starting with " + text);
}

// The document number and date reappear in the expected title and date lines below, so changing
// them here means changing those texts too.
AgencyStatementOptions statementOptions() {
  AgencyStatementOptions o;
  o.title = "3월 시즌";
  o.madeOn = "2026-03-20";
  o.docNo = "정산-2603-0009";
  o.rounds = fixtureSeason().rounds;
  return o;
}

// Rows, ranks, dates and contribution mode come from the shared fixture. With a unit of 100 won, a
// score of 130,000 becomes a contribution of 1,300.
RoundLedgerOptions ledgerOptions() {
  const auto& s = fixtureSeason();
  RoundLedgerOptions o;
  o.title = "3월 시즌";
  o.rows = s.import.rows;
  o.ranks = s.import.fileRanks;
  o.roundDates = s.import.roundDates;
  o.contribution = s.import.contribution;
  o.unitKrw = 100;
  return o;
}

// ---- agency statement ------------------------------------------------------

TEST(AgencyStatement, TitleByTheNameEnding) {
  // The ending decides, whatever its letter case and with or without a final dot: such a name gets
  // only "정산서". "엔터가나" has the word at its start, so it is treated like any other name and gets
  // "엔터 정산서".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"별빛 Ent.", "별빛 Ent. 정산서"},
      {"별빛 ENT", "별빛 ENT 정산서"},
      {"하늘엔터", "하늘엔터 정산서"},
      {"하늘엔터테인먼트", "하늘엔터테인먼트 정산서"},
      {"Sky Entertainment.", "Sky Entertainment. 정산서"},
      {"가나", "가나 엔터 정산서"},
      {"엔터가나", "엔터가나 엔터 정산서"},
  };
  for (const auto& [name, title] : cases) EXPECT_EQ(agencyStatementTitle(name), title) << name;
}

TEST(AgencyStatement, UnknownAgencyIsRefused) {
  for (const std::string name : {"없는엔터", "가람"}) {  // 가람 is an individual, not an agency
    try {
      buildAgencyStatementWorkbook(fixtureSeason().result, name, statementOptions());
      // Reached only if the builder returns normally. Another exception type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << name;
    } catch (const UserError& e) {
      EXPECT_EQ(std::string(e.what()), "「" + name +
                                           "」은(는) 이체 목록에 있는 엔터가 아니에요. 시즌 설정에 엔터로 등록했는지, "
                                           "소속 BJ 가 있는지 확인해 주세요.");
    }
  }
}

TEST(AgencyStatement, WithholdingAgencyTotalsEqualTheSettlement) {
  const auto& s = fixtureSeason();
  const Recipient& star = recipientByName(s.result, "별빛 Ent.");
  XlsxWorkbook book = readBack(buildAgencyStatementWorkbook(s.result, "별빛 Ent.", statementOptions()));
  // The second sheet holds the rounds and has its own test below; a count mismatch stops here
  // before any sheet is read.
  ASSERT_EQ(book.sheets.size(), 2u);
  const XlsxSheet& sheet = sheetNamed(book, "엔터 정산서");
  EXPECT_EQ(sheet.text(0, 0), "■ 별빛 Ent. 정산서 · 문서번호 정산-2603-0009");
  EXPECT_EQ(sheet.text(1, 0), "엔 터 정 산 서");
  EXPECT_EQ(sheet.text(2, 0), "( 3월 시즌 )");
  EXPECT_EQ(sheet.text(4, 0), "① 받는 곳(엔터) 정보");
  EXPECT_EQ(sheet.text(rowStarting(sheet, "세금 방식"), 1), "3.3% 원천징수");
  EXPECT_EQ(sheet.text(rowStarting(sheet, "계좌"), 1), "신한 · 110-123-456789 · 별빛");
  EXPECT_EQ(sheet.text(rowStarting(sheet, "사업자번호"), 1), "123-45-67890");

  // No member has an MC fee: no MC column, and the pre-tax formula leaves it out.
  std::size_t header = rowStarting(sheet, "BJ");
  // The whole row is compared, so an additional or missing column fails here before the fixed
  // column indexes below mislead.
  EXPECT_EQ(sheet.rows[header], (std::vector<std::string>{"BJ", "총 후원 (원)", "지급 기준 금액 (원)", "지급률 (%)", "정산분 (원)", "지원금 (원)",
                                                          "공제 (원)", "세전 지급 (원)"}));
  std::size_t narae = header + 1;
  EXPECT_EQ(sheet.text(narae, 0), "나래");
  // The deduction is stored positive in the result but written negative in the sheet, which is why
  // the pre-tax formula can simply add columns E, F and G.
  EXPECT_EQ(sheet.text(narae, 6), std::to_string(-rowByName(s.result, "나래").deductionTotal));
  // Row indexes here start at 0 and spreadsheet references at 1, hence the + 1 in each reference.
  EXPECT_EQ(sheet.formula(narae, 7), "E" + std::to_string(narae + 1) + "+F" + std::to_string(narae + 1) + "+G" + std::to_string(narae + 1));
  EXPECT_EQ(sheet.text(narae, 7), std::to_string(rowByName(s.result, "나래").preTaxKrw));
  EXPECT_EQ(sheet.format(narae, 3), "0.0#%");
  EXPECT_EQ(sheet.format(narae, 7), "#,##0;-#,##0");
  EXPECT_EQ(sheet.text(header + 2, 0), "다솜");
  std::size_t total = rowStarting(sheet, "합계", header);
  EXPECT_EQ(total, header + 3);
  std::string pretaxTotalRef = "H" + std::to_string(total + 1);
  // The two members sit at indexes header + 1 and header + 2, which are spreadsheet rows header +
  // 2 and header + 3.
  EXPECT_EQ(sheet.formula(total, 7), "SUM(H" + std::to_string(header + 2) + ":H" + std::to_string(header + 3) + ")");
  EXPECT_EQ(sheet.text(total, 7), std::to_string(star.preTaxKrw));
  // Rates do not add up, so the total row leaves that column empty.
  EXPECT_EQ(sheet.text(total, 3), "");

  std::size_t subTotal = rowStarting(sheet, "소속 BJ 세전 합계");
  EXPECT_EQ(sheet.text(subTotal - 1, 0), "구분");
  // The summary refers to the total cell of the member table instead of repeating its number, so
  // the two parts of the sheet stay linked.
  EXPECT_EQ(sheet.formula(subTotal, 1), pretaxTotalRef);
  EXPECT_EQ(sheet.text(subTotal, 2), "나래, 다솜 세전 지급 합");
  EXPECT_EQ(sheet.text(subTotal + 1, 0), "엔터피 (10%)");
  EXPECT_EQ(sheet.text(subTotal + 1, 1), std::to_string(star.agencyFeeKrw));
  EXPECT_EQ(sheet.text(subTotal + 1, 2), "소속 BJ 지급 기준 금액 290,000원 × 10% (회사 부담)");
  EXPECT_EQ(sheet.text(subTotal + 2, 0), "원천징수 (3.3%)");
  EXPECT_EQ(sheet.text(subTotal + 2, 1), std::to_string(-star.withholdingKrw));
  std::int64_t memberTax = 0;
  // The agency's withholding covers the members' pay and the agency fee. The members' part is
  // summed from income and local tax, and what remains is the fee's part, so the two figures in
  // the note add up to the amount in column B.
  for (const char* m : {"나래", "다솜"}) memberTax += rowByName(s.result, m).incomeTax + rowByName(s.result, m).localTax;
  EXPECT_EQ(sheet.text(subTotal + 2, 2),
            "소속 BJ 원천징수 " + groupedDigits(memberTax) + "원 + 엔터피 원천징수 " + groupedDigits(star.withholdingKrw - memberTax) + "원");
  std::size_t net = rowStarting(sheet, "실이체액");
  EXPECT_EQ(net, subTotal + 3);
  EXPECT_EQ(sheet.text(net, 1), std::to_string(star.transferKrw));
  // Adds the three lines above the net. With the subtotal on spreadsheet row 19 this is
  // B19+B20+B21, and the net stands on row 22. The withholding line is already negative, so a
  // plain sum is right.
  EXPECT_EQ(sheet.formula(net, 1), "B" + std::to_string(subTotal + 1) + "+B" + std::to_string(subTotal + 2) + "+B" + std::to_string(subTotal + 3));
  EXPECT_EQ(sheet.text(net, 2), "세전 합계 + 엔터피 + 부가세 − 원천징수");

  std::size_t statement = rowStarting(sheet, "위와 같이 정산 내역을 확인합니다.");
  // One blank row separates the figures from the confirmation; the date and the two signature
  // lines then follow without gaps.
  EXPECT_EQ(statement, net + 2);
  EXPECT_EQ(sheet.text(statement + 1, 0), "2026년 3월 20일");
  EXPECT_EQ(sheet.text(statement + 2, 0), "지급자 :  ______________   (서명 또는 인)");
  EXPECT_EQ(sheet.text(statement + 3, 0), "받는 곳 :  별빛 Ent.   (서명 또는 인)");
  EXPECT_EQ(rowStarting(sheet, "작성 안내"), statement + 5);
}

TEST(AgencyStatement, VatAgencyWithMcFeeAndNoAccount) {
  const auto& s = fixtureSeason();
  const Recipient& gana = recipientByName(s.result, "가나");
  // The model is kept beside the file read back, because the page orientation is checked on the
  // model and the cell texts on the file.
  xlsx::Workbook model = buildAgencyStatementWorkbook(s.result, "가나", statementOptions());
  EXPECT_EQ(model.sheets[0].pageSetup.orientation, xlsx::Orientation::Landscape);  // nine columns
  XlsxWorkbook book = readBack(model);
  const XlsxSheet& sheet = sheetNamed(book, "엔터 정산서");
  EXPECT_EQ(sheet.text(0, 0), "■ 가나 엔터 정산서 · 문서번호 정산-2603-0009");
  EXPECT_EQ(sheet.text(rowStarting(sheet, "계좌"), 1), "(미입력)");
  EXPECT_EQ(sheet.text(rowStarting(sheet, "사업자번호"), 1), "(미입력)");
  std::size_t header = rowStarting(sheet, "BJ");
  EXPECT_EQ(sheet.text(header, 5), "MC비 (원)");
  // The MC fee takes column F and moves the pre-tax pay from H to I, index 8, so the formula has
  // four terms here and not three. header + 2 is the spreadsheet row of the first member.
  std::string r = std::to_string(header + 2);
  EXPECT_EQ(sheet.formula(header + 1, 8), "E" + r + "+F" + r + "+G" + r + "+H" + r);
  std::size_t vat = rowStarting(sheet, "부가세 (10%)");
  EXPECT_EQ(sheet.text(vat, 1), std::to_string(gana.vatKrw));
  std::int64_t memberVat = rowByName(s.result, "라온").vatKrw;
  // As with withholding, the fee's part is the agency's VAT less the member's, so the two amounts
  // in the note must add up to the cell beside it.
  EXPECT_EQ(sheet.text(vat, 2),
            "소속 BJ 부가세 " + groupedDigits(memberVat) + "원 + 엔터피 부가세 " + groupedDigits(gana.vatKrw - memberVat) + "원 (BJ마다 반올림)");
  EXPECT_EQ(sheet.text(rowStarting(sheet, "실이체액"), 1), std::to_string(gana.transferKrw));
}

TEST(AgencyStatement, FeeTextsForSeveralPartsP2pAndNoTax) {
  // Built by hand instead of taken from the fixture, to bring together several fee parts, a P2P
  // amount, no tax and a negative transfer.
  SettlementResult result;
  SettlementRow a;
  a.name = "가";
  a.payee = "하늘";
  a.preTaxKrw = 1000;
  a.shareKrw = 1000;
  result.rows = {a};
  Recipient agency;
  agency.name = "하늘";
  agency.kind = "agency";
  agency.members = {"가"};
  agency.preTaxKrw = 1000;
  agency.agencyFeeKrw = 300;
  agency.agencyFeeP2pKrw = 5000;
  // 2,000 × 10% = 200 and 800 × 12.5% = 100, which make the fee of 300 above. The second part
  // names a broadcaster who is not among the members, yet its text still appears, since the
  // formula follows the parts.
  agency.agencyFeeParts = {{10, {"가"}, 2000, 0, 200}, {12.5, {"나"}, 800, 0, 100}};
  agency.transferKrw = -200;  // made negative to see the note
  result.recipients = {agency};
  XlsxWorkbook book = readBack(buildAgencyStatementWorkbook(result, "하늘", {}));
  const XlsxSheet& sheet = sheetNamed(book, "엔터 정산서");
  std::size_t fee = rowStarting(sheet, "엔터피 (BJ마다)");
  EXPECT_EQ(sheet.text(fee, 2), "소속 BJ 지급 기준 금액 2,000원 × 10% + 800원 × 12.5% (회사 부담) · P2P 사이트 후원 5,000원은 엔터피 없음");
  std::size_t tax = rowStarting(sheet, "세금");
  // With neither tax the line is still written, as a plain 0 with its own note, so the summary
  // keeps its tax row.
  EXPECT_EQ(sheet.text(tax, 1), "0");
  EXPECT_EQ(sheet.text(tax, 2), "원천징수·부가세 없음");
  EXPECT_EQ(sheet.text(rowStarting(sheet, "실이체액"), 2), "공제가 더 큼. 회수 필요");
  EXPECT_EQ(sheet.text(0, 0), "■ 하늘 엔터 정산서");  // no document number
  // No member has round lines: no "회차별" sheet.
  EXPECT_EQ(book.sheets.size(), 1u);
}

TEST(AgencyStatement, RoundSheetPerMemberWithSeasonTotal) {
  xlsx::Workbook model = buildAgencyStatementWorkbook(fixtureSeason().result, "별빛 Ent.", statementOptions());
  ASSERT_EQ(model.sheets.size(), 2u);
  // The column headings are at index 4, so five frozen rows keep the title and the headings in
  // view.
  EXPECT_EQ(model.sheets[1].freeze.rows, 5u);
  XlsxWorkbook book = readBack(model);
  const XlsxSheet& sheet = sheetNamed(book, "회차별");
  EXPECT_EQ(sheet.text(0, 0), "■ 별빛 Ent. 회차별 정산");
  EXPECT_EQ(sheet.text(2, 0), "( 별빛 Ent. · 3월 시즌 )");
  EXPECT_EQ(sheet.rows[4], (std::vector<std::string>{"BJ", "회차", "총 후원액 (원)", "지급 기준 금액 (원)", "지급률 (%)", "정산분 (원)"}));
  // 다솜 has no line for round 1: a round without a line for that member is skipped, not written as
  // zero. Each member's lines end with a total.
  const std::vector<std::vector<std::string>> lines = {{"나래", "1회차"}, {"나래", "2회차"}, {"나래", "합계"}, {"다솜", "2회차"}, {"다솜", "합계"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(sheet.text(5 + i, 0), lines[i][0]) << i;
    EXPECT_EQ(sheet.text(5 + i, 1), lines[i][1]) << i;
  }
  // Index 7 is 5 + 2, the total line of 나래; column 5 is the share, which must equal the season's
  // figure.
  EXPECT_EQ(sheet.text(7, 5), std::to_string(rowByName(fixtureSeason().result, "나래").shareKrw));
}

// ---- round ledger ------------------------------------------------------------

TEST(RoundLedger, BlocksRankByRunningContribution) {
  XlsxWorkbook book = readBack(buildRoundLedgerWorkbook(ledgerOptions()));
  ASSERT_EQ(book.sheets.size(), 3u);
  const XlsxSheet& blocks = sheetNamed(book, "회차별 엑셀표");
  EXPECT_EQ(blocks.text(0, 0), "3월 시즌 회차별 엑셀표");
  // No contribution column: the donation amounts rank.
  EXPECT_EQ(blocks.text(1, 0), "파일에 기여도 칸이 없어 후원 금액으로 순위를 매겼어요.");
  // 가람's round 1 score is 100,000 web plus 30,000 bank, 130,000 in all, and at 100 won a unit the
  // running contribution is 1,300.
  std::size_t first = rowStarting(blocks, "3월 시즌 1회차  ·  3월 1일 방송");
  EXPECT_EQ(blocks.rows[first + 1], (std::vector<std::string>{"직급", "스트리머", "웹후원", "계좌후원", "점수", "누적 기여도", "순위"}));
  // 가람's 계좌입금 donation counts as a bank-account donation.
  EXPECT_EQ(blocks.rows[first + 2], (std::vector<std::string>{"", "가람", "100000", "30000", "130000", "1300", "1"}));
  EXPECT_EQ(blocks.text(first + 4, 0), "부장");
  std::size_t firstTotal = rowStarting(blocks, "합계", first);
  // The title and heading rows take two and seven streamers follow, so the total is at first + 2 +
  // 7.
  EXPECT_EQ(firstTotal, first + 9);  // seven streamers in round 1; 다솜 comes only in round 2
  for (std::size_t r = first + 2; r < firstTotal; ++r) EXPECT_NE(blocks.text(r, 1), "다솜");
  EXPECT_EQ(blocks.text(firstTotal, 4), "355000");

  std::size_t second = rowStarting(blocks, "3월 시즌 2회차  ·  3월 8일 방송");
  // One blank row separates the blocks, which puts the next title two rows after the total.
  EXPECT_EQ(second, firstTotal + 2);
  std::vector<std::string> order;
  for (std::size_t r = second + 2; blocks.text(r, 0) != "합계"; ++r) order.push_back(blocks.text(r, 1));
  // The order follows the running contribution, not the round's own score. The name that looks
  // like a formula and the one that looks like markup must come back unchanged as text.
  EXPECT_EQ(order, (std::vector<std::string>{"가람", "나래", "다솜", "라온", "=1+2", "마루", "<img src=x onerror=alert`1`>", "바다"}));
  EXPECT_EQ(blocks.text(second + 2, 5), "1900");  // 1,000 + 300 + 600 hearts so far
  EXPECT_EQ(blocks.text(second + 5, 0), "과장");
  // rowStarting throws when nothing matches, so not throwing proves that the line about donations
  // without a streamer is there.
  EXPECT_NO_THROW(rowStarting(blocks, "스트리머가 빈 후원 1건 7,000원은 위 표에 넣지 않았어요"));
}

TEST(RoundLedger, ColumnSheetsPerStreamer) {
  XlsxWorkbook book = readBack(buildRoundLedgerWorkbook(ledgerOptions()));
  const XlsxSheet& contribution = sheetNamed(book, "기여도");
  EXPECT_EQ(contribution.text(0, 0), "3월 시즌 회차별 기여도 (순위용, 지급과 상관없음)");
  // Streamers form the columns here, ordered by their season totals: the sums checked below fall
  // from 1900 to 100.
  EXPECT_EQ(contribution.rows[2],
            (std::vector<std::string>{"회차", "가람", "나래", "다솜", "라온", "=1+2", "마루", "<img src=x onerror=alert`1`>", "바다"}));
  EXPECT_EQ(contribution.rows[3][0], "1회차 (3월 1일)");
  // Column 3 is 다솜: 1200 in round 2 and 0 in round 1 give the total of 1200 in the sum row.
  EXPECT_EQ(contribution.rows[4][3], "1200");
  EXPECT_EQ(contribution.rows[3][3], "0");  // 다솜 absent in round 1
  EXPECT_EQ(contribution.rows[5], (std::vector<std::string>{"총합", "1900", "1700", "1200", "800", "400", "300", "250", "100"}));
  const XlsxSheet& score = sheetNamed(book, "점수");
  EXPECT_EQ(score.text(0, 0), "3월 시즌 회차별 점수 (웹후원 + 계좌후원, 원)");
  // The score is in won: 190,000 at 100 won a unit matches 가람's contribution of 1900 on the other
  // sheet.
  EXPECT_EQ(score.rows[5][1], "190000");
}

TEST(RoundLedger, ContributionModesAndKeywords) {
  struct Case {
    std::optional<ContributionMode> mode;
    std::string note;
    std::string cumulative;  // of the only streamer
  };
  // Two donations, 10 and 20, carry the extra values 3 and 4. Mode none sums the amounts to 30;
  // the other modes, an unset one included, sum the extra column to 7. For amountPlusBonus the
  // amounts are thus not added a second time.
  const std::vector<Case> cases = {
      {ContributionMode::none, "파일에 기여도 칸이 없어 후원 금액으로 순위를 매겼어요.", "30"},
      {ContributionMode::column, "기여도 = 파일의 기여도 칸. 순위용 숫자예요. 지급 금액과는 상관없어요.", "7"},
      {ContributionMode::amountPlusBonus,
       "기여도 = 후원 금액 + 위플랩 기여도 칸(1+1 · 배수 같은 추가 기여도). 순위용 숫자예요. 지급 금액과는 상관없어요.", "7"},
      {std::nullopt, "기여도는 순위용 숫자예요. 지급 금액과는 상관없어요.", "7"},
  };
  for (const auto& c : cases) {
    RoundLedgerOptions o;
    o.title = "T";
    DonationRow a;
    a.group = "가";
    a.amount = 10;
    a.amount2 = 3;
    a.source = "BANK 이체";
    // Copying the first row keeps the streamer the same, so both donations fall into one line.
    DonationRow b = a;
    b.amount = 20;
    b.amount2 = 4;
    b.source = "웹";
    o.rows = {a, b};
    o.contribution = c.mode;
    o.unitKrw = 1;
    XlsxWorkbook book = readBack(buildRoundLedgerWorkbook(o));
    const XlsxSheet& blocks = sheetNamed(book, "회차별 엑셀표");
    EXPECT_EQ(blocks.text(1, 0), c.note);
    // No row has a round: one block headed by the title alone.
    EXPECT_EQ(blocks.text(3, 0), "T");
    // The web, bank and score cells are the same in every mode; only the contribution changes.
    // "BANK 이체" puts the 10 in the bank column.
    EXPECT_EQ(blocks.rows[5], (std::vector<std::string>{"", "가", "20", "10", "30", c.cumulative, "1"}));
    EXPECT_EQ(sheetNamed(book, "기여도").text(3, 0), "회차 없음");
  }
  // The default keywords match inside a longer text and regardless of letter case. The last two
  // lines use the same source with different lists: the list passed in decides, and part of a word
  // is enough.
  EXPECT_TRUE(isAccountDonation("무통장 입금", defaultAccountKeywords()));
  EXPECT_TRUE(isAccountDonation("Account", defaultAccountKeywords()));
  EXPECT_FALSE(isAccountDonation("투네이션", defaultAccountKeywords()));
  EXPECT_TRUE(isAccountDonation("투네이션", {"투네"}));
}

// ---- other programs open every workbook -------------------------------------

using testing::numberCell;
using testing::textCell;

TEST(BankAndAgencyWorkbooks, OpenInOpenpyxlAndLibreOffice) {
  const auto& s = fixtureSeason();
  testing::ScratchDir dir("moasem_bank_agency");
  std::vector<testing::WrittenWorkbook> written;
  // Writes a workbook and records what to expect of it: values derived from the model plus the
  // cells listed by hand. Nothing is opened yet, so the slow external programs run once for all
  // files at the end.
  auto add = [&](const std::string& name, const xlsx::Workbook& book, std::vector<testing::CellCheck> cells) {
    auto file = dir.write(name, workbooks::workbookToBuffer(book));
    written.push_back({file, testing::modelExpectations(book, file, cells)});
  };

  BulkTransferOptions bulk;
  bulk.title = "3월 시즌";
  bulk.holds.set("마루", {"계좌 확인 중", "2026-03-10"});
  // The account number is expected as text with the "@" format, so a spreadsheet does not turn the
  // digits into a number. Rows and columns in these cell checks start at 1, unlike the indexes
  // used with the reader above.
  testing::CellCheck accountCell = textCell("대량이체", 2, 3, "12345601234567");
  accountCell.format = "@";
  add("bulk.xlsx", buildBulkTransferWorkbook(s.result, bulk),
      {textCell("대량이체", 1, 1, "은행", true), accountCell, numberCell("대량이체", 2, 5, 101540, "#,##0"), textCell("대량이체", 5, 8, "=1+2"),
       textCell("확인", 1, 1, "제목", true)});

  RecipientMarks marks;
  marks.set("가람", {101540, "2026-03-11", true, std::string("2026-03-12"), std::nullopt});
  auto retransfer = buildRetransferFile(s.result, marks, {}, {}, "3월 시즌", "");
  // Stops the test when no file is made, because the next line dereferences the optional.
  ASSERT_TRUE(retransfer.has_value());
  add("retransfer.xlsx", retransfer->workbook, {textCell("대량이체", 2, 8, "가람")});

  // The net cell is checked with its value and its formula, so the external programs must arrive
  // at the settlement's transfer by the sum of B19 to B21.
  const Recipient& star = recipientByName(s.result, "별빛 Ent.");
  add("star.xlsx", buildAgencyStatementWorkbook(s.result, "별빛 Ent.", statementOptions()),
      {textCell("엔터 정산서", 2, 1, "엔 터 정 산 서", true),
       numberCell("엔터 정산서", 22, 2, star.transferKrw, "#,##0;-#,##0", "B19+B20+B21", true)});
  // No cells are listed by hand, but the file is still opened and compared with its model.
  add("gana.xlsx", buildAgencyStatementWorkbook(s.result, "가나", statementOptions()), {});
  add("ledger.xlsx", buildRoundLedgerWorkbook(ledgerOptions()),
      {textCell("회차별 엑셀표", 1, 1, "3월 시즌 회차별 엑셀표", true), textCell("기여도", 3, 6, "=1+2", true)});

  // The result is a text of problems; an empty one means that both programs agreed with every
  // recorded expectation.
  EXPECT_EQ(testing::checkWithExternalReaders(dir.path(), written), "");
}

}  // namespace
}  // namespace moasem
