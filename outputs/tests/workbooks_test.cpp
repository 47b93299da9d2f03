// The settlement workbooks: building blocks, the broadcaster's workbook, the
// payout-only workbook, the manager's report and the season final tally,
// read back with the project's reader, openpyxl and LibreOffice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/base64.h"
#include "base/xlsx_reader.h"
#include "base/zip_reader.h"
#include "engine/payout/withholding_summary.h"
#include "outputs/tests/fixture_season.h"
#include "outputs/tests/scratch_dir.h"
#include "outputs/tests/tiny_png.h"
#include "outputs/workbooks/blocks.h"
#include "outputs/workbooks/group_workbook.h"
#include "outputs/workbooks/manager_workbook.h"
#include "outputs/workbooks/season_tally_workbook.h"

namespace moasem {
namespace {

using namespace workbooks;
using testing::fixtureSeason;
using testing::rowByName;

// Goes through the written bytes, so the tests that use it check what a reader finds in the file
// and not just the model in memory.
XlsxWorkbook readBack(const xlsx::Workbook& book) { return readXlsx(workbookToBuffer(book)); }

// Returns a reference into `book`, so the caller has to keep the workbook alive while using the
// sheet. A missing sheet throws, which fails the test with the name.
const XlsxSheet& sheetNamed(const XlsxWorkbook& book, const std::string& name) {
  for (const auto& s : book.sheets)
    if (s.name == name) return s;
  throw std::runtime_error("no sheet " + name);
}

std::vector<std::string> sheetNames(const XlsxWorkbook& book) {
  std::vector<std::string> out;
  for (const auto& s : book.sheets) out.push_back(s.name);
  return out;
}

// 0-based row whose `column` reads `text`; throws when there is none.
std::size_t rowWith(const XlsxSheet& sheet, std::size_t column, const std::string& text, std::size_t from = 0) {
  // `from` lets a caller skip an earlier table that uses the same label, since the first match
  // wins.
  for (std::size_t r = from; r < sheet.rows.size(); ++r)
    if (sheet.text(r, column) == text) return r;
  throw std::runtime_error("no row with " + text + " in " + sheet.name);
}

// Compares whole cells; a text that is just part of a longer cell is not found.
bool sheetHasText(const XlsxSheet& sheet, const std::string& text) {
  for (const auto& row : sheet.rows)
    for (const auto& cell : row)
      if (cell == text) return true;
  return false;
}

// The reader gives numbers as bare digits, so amounts are compared without separators or a
// currency word.
std::string won(std::int64_t v) { return std::to_string(v); }

const GroupTotal& groupNamed(const DonationSummary& summary, const std::string& name) {
  for (const auto& g : summary.groups)
    if (g.name == name) return g;
  throw std::runtime_error("no group " + name);
}

// No value when the person has no round breakdown. The breakdown is returned as a copy,
// independent of the season.
std::optional<BjRoundBreakdown> roundsOf(const testing::FixtureSeason& season, const std::string& name) {
  for (const auto& b : season.rounds)
    if (b.name == name) return b;
  return std::nullopt;
}

// Joins three sources by name: the settled row, the season's settings and the rounds. An unknown
// name has to fail in rowByName, while missing rounds are allowed.
PayoutPart payoutOf(const testing::FixtureSeason& season, const std::string& name) {
  return {rowByName(season.result, name), season.config, roundsOf(season, name)};
}

// Date and document number are fixed texts, which keeps the workbooks the same from run to run.
GroupWorkbookOptions groupOptions(const testing::FixtureSeason& season) {
  GroupWorkbookOptions o;
  o.title = "3월 시즌";
  o.unitKrw = 100;
  o.madeOn = "2026-03-15";
  o.docNo = "정산-2603-0001";
  o.roundDates = season.import.roundDates;
  return o;
}

// ---- building blocks ------------------------------------------------------

TEST(WorkbookBlocks, Texts) {
  EXPECT_EQ(spacedTitle("지급명세서"), "지 급 명 세 서");
  // Blanks already in the title are dropped first, so words are not set further apart than
  // letters.
  EXPECT_EQ(spacedTitle(" 후원 정산 보고서 "), "후 원 정 산 보 고 서");
  EXPECT_EQ(tagWithDocNo("가람 지급 명세서", "정산-2603-0001"), "가람 지급 명세서 · 문서번호 정산-2603-0001");
  EXPECT_EQ(tagWithDocNo("가람 지급 명세서", ""), "가람 지급 명세서");
  // The mark is added once: a note that already starts with it is left as it is.
  EXPECT_EQ(noteText("메모"), "※ 메모");
  EXPECT_EQ(noteText("※메모"), "※메모");
  // With a unit of 1 the donated quantity is already money, so the column is called an amount and
  // not hearts.
  EXPECT_EQ(unitWord(1), "후원 금액");
  EXPECT_EQ(unitWord(100), "후원하트");
  EXPECT_EQ(groupTitle("가람", true, false), "가람  ★ 대표");
  EXPECT_EQ(groupTitle("(미지정)", false, true), "(미지정)  (미지정)");
  // An empty name leaves a line to write on by hand; a known name replaces it.
  EXPECT_EQ(signerLine({"지급자", ""}), "지급자 :  ______________   (서명 또는 인)");
  EXPECT_EQ(signerLine({"소득자", "가람"}), "소득자 :  가람   (서명 또는 인)");
}

TEST(WorkbookBlocks, NoteRowHeights) {
  struct Case {
    std::size_t length, perLine;
    double height;
  };
  for (const Case& c : std::vector<Case>{{0, 90, 16}, {10, 90, 18}, {90, 90, 18}, {91, 90, 31}, {181, 90, 44}}) {
    EXPECT_EQ(noteRowHeight(std::string(c.length, 'a'), c.perLine), c.height) << c.length;
  }
  // Characters, not bytes: 45 Hangul syllables fit one line of 45.
  std::string hangul;
  for (int i = 0; i < 45; ++i) hangul += "가";
  // In UTF-8 this text is 135 bytes, so counting bytes would give three lines and a height of 44.
  EXPECT_EQ(noteRowHeight(hangul, 45), 18);
}

TEST(WorkbookBlocks, SignaturePictureSizes) {
  struct Case {
    PixelSize png, placed;
  };
  // Pictures are scaled into a box of 110 × 42 with their proportions kept: 200 × 100 shrinks by
  // 0.42 to 84 × 42. No side goes below 8, so the very flat 10000 × 10 becomes 110 × 8 instead of
  // vanishing.
  for (const Case& c :
       std::vector<Case>{{{1000, 100}, {110, 11}}, {{200, 100}, {84, 42}}, {{100, 100}, {42, 42}}, {{10000, 10}, {110, 8}}, {{30, 100}, {13, 42}}}) {
    PixelSize got = signaturePictureSize(c.png);
    EXPECT_EQ(got.width, c.placed.width) << c.png.width << "x" << c.png.height;
    EXPECT_EQ(got.height, c.placed.height) << c.png.width << "x" << c.png.height;
  }
}

// The picture has real dimensions in its header, which lets the tests steer the placement code by
// choosing width and height.
std::string pngDataUrl(std::uint32_t w, std::uint32_t h) { return "data:image/png;base64," + base64Encode(testing::tinyPng(w, h, 0, 0, 0)); }

TEST(WorkbookBlocks, SignatureGoesOnTheFirstSignerRowCentred132PxFromTheRight) {
  xlsx::Workbook book = newWorkbook();
  xlsx::Sheet& sheet = book.addSheet("s");
  // The widths are set before the block is written, since the picture's place is measured from the
  // right edge of these columns.
  sheet.columnWidths = {{1, 24}, {2, 22}, {3, 44}};
  std::uint32_t next =
      writeSignatureBlock(book, sheet, 10, 3, "확인합니다.", "2026-03-07", {{"지급자", ""}, {"소득자", "가람"}}, pngDataUrl(1000, 100));
  // The sentence is on row 10, the date on 11 and the two signers on 12 and 13, so 14 is the first
  // free row for whatever follows.
  EXPECT_EQ(next, 14u);
  EXPECT_EQ(std::get<std::string>(sheet.find(11, 1)->value), "2026년 3월 7일");
  ASSERT_EQ(sheet.pictures.size(), 1u);
  const auto& p = sheet.pictures[0];
  EXPECT_EQ(p.row, 12u);
  EXPECT_EQ(p.widthEmu, 110 * xlsx::kEmuPerPixel);
  EXPECT_EQ(p.heightEmu, 11 * xlsx::kEmuPerPixel);
  // A column of n characters is n × 7 + 5 pixels wide, which makes 173 + 159 + 313 = 645 here.
  const double right = (24 * 7 + 5) + (22 * 7 + 5) + (44 * 7 + 5);
  // The picture is 110 wide, so its left edge is 645 − 132 − 55 = 458 pixels in. Adding 0.5 before
  // the cast rounds to the nearest unit instead of cutting off.
  EXPECT_EQ(p.offsetXEmu, static_cast<std::int64_t>((right - 132 - 55) * xlsx::kEmuPerPixel + 0.5));
  // The row is 36 points high, which is 48 pixels. Centring a picture of 11 leaves (48 − 11) / 2 =
  // 18.5 above it.
  EXPECT_EQ(p.offsetYEmu, static_cast<std::int64_t>(18.5 * xlsx::kEmuPerPixel + 0.5));
  EXPECT_EQ(sheet.rowHeights[12], 36);

  // Not a PNG data URL, or no signers: no picture.
  for (const std::string& url :
       {std::string("data:image/jpeg;base64,AAAA"), std::string("data:image/png;base64,!!"), "data:image/png;base64," + base64Encode(Bytes(30, 1))}) {
    // A new sheet for each address, named t1, t2 and t3 after the number of sheets so far, so that
    // a picture from one case cannot be counted in another.
    xlsx::Sheet& other = book.addSheet("t" + std::to_string(book.sheets.size()));
    writeSignatureBlock(book, other, 1, 3, "x", "2026-03-07", {{"a", ""}}, url);
    EXPECT_TRUE(other.pictures.empty()) << url;
  }
  xlsx::Sheet& noSigners = book.addSheet("none");
  // The picture is valid this time; it is left out because there is no signer row to put it on.
  writeSignatureBlock(book, noSigners, 1, 3, "x", "2026-03-07", {}, pngDataUrl(10, 10));
  EXPECT_TRUE(noSigners.pictures.empty());
}

TEST(WorkbookBlocks, SheetNamesFromGroupNames) {
  // This namer has a limit of 28 and falls back to 미지정 for a name of blanks. A repeated long name
  // loses four more letters to make room for " (2)", as 24 + 4 = 28.
  xlsx::SheetNamer namer = makeSheetNamer();
  namer.reserve("개요");
  EXPECT_EQ(namer.take("a/b"), "a b");
  EXPECT_EQ(namer.take("a?b"), "a b (2)");
  EXPECT_EQ(namer.take("개요"), "개요 (2)");
  EXPECT_EQ(namer.take("  "), "미지정");
  const std::string longName(40, 'x');
  EXPECT_EQ(namer.take(longName), std::string(28, 'x'));
  EXPECT_EQ(namer.take(longName), std::string(24, 'x') + " (2)");
}

// The last pass over a workbook: it changes the font's name but keeps size, weight and colour, and
// gives left- and right-aligned cells an indent of 1 unless they already have one.
TEST(WorkbookBlocks, FinishGivesEveryCellTheFontAndSideAlignedCellsAnIndent) {
  xlsx::Workbook book = newWorkbook("Malgun Gothic");
  xlsx::Sheet& sheet = book.addSheet("s");
  Look bigRed;
  bigRed.size = 14;
  bigRed.bold = true;
  bigRed.color = "FFFF0000";
  bigRed.horizontal = xlsx::HorizontalAlignment::Left;
  sheet.set(1, 1, std::string("a"), lookStyle(book, bigRed));
  xlsx::Style foreign;  // a style made without the blocks: Calibri
  foreign.alignment.horizontal = xlsx::HorizontalAlignment::Right;
  foreign.alignment.indent = 3;
  sheet.set(1, 2, std::int64_t{1}, book.styles.add(foreign));
  sheet.set(1, 3, std::string("c"), lookStyle(book, cellLook(xlsx::HorizontalAlignment::Center)));
  finishWorkbook(book);
  // The style is looked up through the cell again after finishing, because the pass may have given
  // the cell another style number.
  const auto& a = book.styles.get(sheet.find(1, 1)->style);
  EXPECT_EQ(a.font.name, "Malgun Gothic");
  EXPECT_EQ(a.font.size, 14);
  EXPECT_TRUE(a.font.bold);
  EXPECT_EQ(a.font.color, "FFFF0000");
  EXPECT_EQ(a.alignment.indent, 1);
  const auto& b = book.styles.get(sheet.find(1, 2)->style);
  EXPECT_EQ(b.font.name, "Malgun Gothic");
  // An indent chosen by the caller survives; the pass fills in a missing one and does not
  // overwrite.
  EXPECT_EQ(b.alignment.indent, 3);
  EXPECT_EQ(book.styles.get(sheet.find(1, 3)->style).alignment.indent, 0);
}

TEST(WorkbookBlocks, PageSetupAndWatermark) {
  xlsx::Workbook book = newWorkbook();
  xlsx::Sheet& sheet = book.addSheet("s");
  applyPageSetup(sheet, {.landscape = true, .repeatRow = 5u});
  EXPECT_EQ(sheet.pageSetup.orientation, xlsx::Orientation::Landscape);
  EXPECT_EQ(sheet.pageSetup.paperSize, 9);
  ASSERT_TRUE(sheet.pageSetup.fit);
  // One page wide and 0 high means that the sheet is shrunk to the paper's width but may run on
  // over as many pages as it needs.
  EXPECT_EQ(sheet.pageSetup.fit->width, 1u);
  EXPECT_EQ(sheet.pageSetup.fit->height, 0u);
  EXPECT_TRUE(sheet.pageSetup.centerHorizontally);
  EXPECT_FALSE(sheet.showGridLines);
  EXPECT_EQ(sheet.pageSetup.margins.left, 0.5);
  EXPECT_EQ(sheet.pageSetup.margins.top, 0.6);
  EXPECT_EQ(sheet.pageSetup.printTitleRows->first, 5u);
  // In these codes &C and &R pick the centre and right sections, &9 the font size, and &P and &N
  // the page number and page count.
  EXPECT_EQ(sheet.headerFooter.oddFooter, "&C&9&P / &N&R&9모아셈");
  applyWatermark(book, "R&D 사본");
  // An ampersand starts a code in a header, so the one in "R&D" has to be doubled. The R straight
  // after the six colour digits is already the first letter of the text.
  EXPECT_EQ(sheet.headerFooter.oddHeader, "&C&\"-,Bold\"&18&K9CA3AFR&&D 사본");
  EXPECT_EQ(book.properties.creator, "모아셈");
}

// ---- the broadcaster's workbook ---------------------------------------------

TEST(GroupWorkbook, PaymentStatementReadsBackTheSettlementRow) {
  const auto& season = fixtureSeason();
  const GroupTotal& group = groupNamed(season.import.result, "가람");
  const SettlementRow& row = rowByName(season.result, "가람");
  // The payout part is what adds the first two sheets; the same call without it gives the last
  // three.
  XlsxWorkbook book = readBack(buildGroupWorkbook(group, rowsOfGroup(season.import.rows, group), groupOptions(season), payoutOf(season, "가람")));
  EXPECT_EQ(sheetNames(book), (std::vector<std::string>{"지급 명세", "회차별 정산", "정산 요약", "후원자별 정산", "후원 상세"}));

  const XlsxSheet& statement = sheetNamed(book, "지급 명세");
  EXPECT_EQ(statement.text(0, 0), "■ 가람 지급 명세서 · 문서번호 정산-2603-0001");
  EXPECT_EQ(statement.text(1, 0), "지 급 명 세 서");
  EXPECT_EQ(statement.text(2, 0), "( 3월 시즌 )");
  struct Line {
    std::string label;
    std::string value;
  };
  // Added and deducted items are indented and carry their sign in the label. The taxes are
  // positive in the settlement but negative on the sheet, so that the column can be summed from
  // top to bottom.
  for (const Line& line : std::vector<Line>{
           {"성명", "가람"},
           {"이체 계좌", row.account},
           {"기준 수량", won(row.quantity)},
           {"총 원화", won(row.grossKrw)},
           {"정산분", won(row.shareKrw)},
           {"  + 교통비", "10000"},
           {"지원금 계", won(row.supportTotal)},
           {"공제 계", "0"},
           {"세전 지급", won(row.preTaxKrw)},
           {"소득세 (3%)", won(-row.incomeTax)},
           {"지방소득세 (0.3%)", won(-row.localTax)},
           {"실이체액", won(row.netPay)},
       }) {
    EXPECT_EQ(statement.text(rowWith(statement, 0, line.label), 1), line.value) << line.label;
  }
  // Totals are formulas over the value column; zero lines still read "없음".
  std::size_t net = rowWith(statement, 0, "실이체액");
  // The values compared above are the results stored in the file. Checking for a formula as well
  // shows that the cell is neither a bare number nor a formula without a stored result.
  EXPECT_FALSE(statement.formula(net, 1).empty());
  EXPECT_FALSE(statement.formula(rowWith(statement, 0, "세전 지급"), 1).empty());
  EXPECT_EQ(statement.text(rowWith(statement, 0, "공제 계"), 2), "없음");
  EXPECT_EQ(statement.text(rowWith(statement, 0, "실이체액"), 2), "세전 지급 − 원천징수");
  // The rate is stored as the fraction 0.5 and turned into a percentage by the format alone, so
  // the cell still works in a calculation.
  EXPECT_EQ(statement.format(rowWith(statement, 0, "지급률"), 1), "0.0#%");
  EXPECT_EQ(statement.text(rowWith(statement, 0, "지급률"), 1), "0.5");
  EXPECT_TRUE(sheetHasText(statement, "위와 같이 지급 내역을 확인합니다."));
  EXPECT_TRUE(sheetHasText(statement, "소득자 :  가람   (서명 또는 인)"));
  EXPECT_TRUE(sheetHasText(statement, "2026년 3월 15일"));
  EXPECT_TRUE(sheetHasText(statement, "※ 금액이 음수(−)이면 빼는 금액이에요."));

  const XlsxSheet& rounds = sheetNamed(book, "회차별 정산");
  std::size_t total = rowWith(rounds, 0, "합계");
  // Three rows of title come first; the heading is at index 3 and the first round at index 4.
  EXPECT_EQ(rounds.text(3, 0), "회차");
  const BjRoundBreakdown breakdown = *roundsOf(season, "가람");  // a copy: the optional is a temporary
  // Counted from the right-hand end, so the check does not depend on how many columns stand to the
  // left.
  std::size_t shareColumn = rounds.rows[3].size() - 3;
  EXPECT_EQ(rounds.text(total, shareColumn), won(breakdown.total.shareKrw));
  // The share summed over the rounds must equal the share in the settlement row; otherwise the two
  // sheets of one workbook would contradict each other.
  EXPECT_EQ(rounds.text(total, shareColumn), won(row.shareKrw));
  EXPECT_EQ(rounds.text(4, 0), "1회차 (3월 1일)");

  const XlsxSheet& donors = sheetNamed(book, "후원자별 정산");
  // This sheet has no title rows: its heading is row 0, and the total is found by its label
  // because the number of donors varies.
  std::size_t donorTotal = rowWith(donors, 0, "합계");
  EXPECT_EQ(donors.text(donorTotal, 3), won(group.totalAmount));
  EXPECT_EQ(donors.text(0, 3), "후원하트");
  // Two sources with donations: one column each, largest first.
  EXPECT_EQ(donors.text(0, 7), "일반");
  EXPECT_EQ(donors.text(0, 8), "계좌입금");

  const XlsxSheet& summary = sheetNamed(book, "정산 요약");
  EXPECT_EQ(summary.text(rowWith(summary, 0, "총 후원하트"), 1), won(group.totalAmount));
  EXPECT_EQ(summary.text(rowWith(summary, 0, "TOP 후원자"), 1), "하늘 (1,600)");

  const XlsxSheet& detail = sheetNamed(book, "후원 상세");
  EXPECT_EQ(detail.rows[0], (std::vector<std::string>{"회차", "후원시간", "아이디", "닉네임", "종류", "후원하트", "기여도", "비고"}));
  // One heading and one line for each donation of the group, so nothing is merged or left out.
  EXPECT_EQ(detail.rows.size(), 1 + rowsOfGroup(season.import.rows, group).size());
}

TEST(GroupWorkbook, RowsSortedOnceMatchTheRowsOfEachGroup) {
  // The group names go over five rows in mixed order, so 가 owns rows 0 and 3 while rows 1 and 4
  // belong to nobody.
  std::vector<DonationRow> rows(5);
  const char* groupsOfRows[] = {"가", "", "나", "가", ""};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].group = groupsOfRows[i];
  struct Case {
    std::string name;
    bool unassigned;
    std::vector<std::size_t> expected;
  };
  // Unassigned donations have an empty group name; the total that gathers them is found by its
  // flag and not by its displayed name "(미지정)". A name with no rows gives an empty list.
  const std::vector<Case> cases = {{"가", false, {0, 3}}, {"나", false, {2}}, {"(미지정)", true, {1, 4}}, {"다", false, {}}};
  const RowsByGroup byGroup = rowsByGroup(rows);
  for (const Case& c : cases) {
    GroupTotal group;
    group.name = c.name;
    group.isUnassigned = c.unassigned;
    std::vector<std::size_t> got;
    // The grouped lists point into `rows`, so subtracting the start of the array gives the index.
    // It also means that `rows` must outlive the grouping and must not be resized.
    for (const DonationRow* row : rowsOfGroup(byGroup, group)) got.push_back(static_cast<std::size_t>(row - rows.data()));
    EXPECT_EQ(got, c.expected) << c.name;
    // The overload that filters the whole list must find the same number of rows as the prepared
    // grouping, as callers may use either.
    EXPECT_EQ(got.size(), rowsOfGroup(rows, group).size()) << c.name;
  }
}

TEST(GroupWorkbook, SingleSourceGroupHasNoSourceColumnsAndAgencyMemberNotes) {
  const auto& season = fixtureSeason();
  const GroupTotal& group = groupNamed(season.import.result, "마루");
  // Called without a payout, so there is no statement and no sheet of rounds.
  XlsxWorkbook book = readBack(buildGroupWorkbook(group, rowsOfGroup(season.import.rows, group), groupOptions(season)));
  EXPECT_EQ(sheetNames(book), (std::vector<std::string>{"정산 요약", "후원자별 정산", "후원 상세"}));
  // Seven fixed columns. The columns for single sources start after them, and with one source they
  // would just repeat the amount.
  EXPECT_EQ(sheetNamed(book, "후원자별 정산").rows[0].size(), 7u);

  const GroupTotal& narae = groupNamed(season.import.result, "나래");
  XlsxWorkbook member = readBack(buildGroupWorkbook(narae, rowsOfGroup(season.import.rows, narae), groupOptions(season), payoutOf(season, "나래")));
  const XlsxSheet& statement = sheetNamed(member, "지급 명세");
  std::size_t agency = rowWith(statement, 0, "소속");
  // A member's statement says why the money does not go to the member's own account, and names the
  // agency as the payee and as the source of the tax setting.
  EXPECT_EQ(statement.text(agency, 2), "엔터로 모아서 이체해요. 엔터피는 이체 목록에 따로 있어요");
  EXPECT_EQ(statement.text(rowWith(statement, 0, "받는 곳"), 1), "별빛 Ent.");
  EXPECT_EQ(statement.text(rowWith(statement, 0, "세금 방식"), 2), "소속 엔터(별빛 Ent.) 기준");
  // Deductions are stored with their sign, like the taxes, to fit the sum down the column.
  EXPECT_EQ(statement.text(rowWith(statement, 0, "  − 장비"), 1), "-5000");
}

TEST(GroupWorkbook, PayoutOnlyWorkbookAndNegativePay) {
  const auto& season = fixtureSeason();
  const SettlementRow& row = rowByName(season.result, "바다");
  // Guards the purpose of the test: the recovery remark is expected because this person's
  // deductions exceed the pay.
  ASSERT_LT(row.netPay, 0);
  XlsxWorkbook book = readBack(buildPayoutOnlyWorkbook(payoutOf(season, "바다"), groupOptions(season)));
  ASSERT_EQ(sheetNames(book), (std::vector<std::string>{"지급 명세"}));
  const XlsxSheet& statement = book.sheets[0];
  EXPECT_EQ(statement.text(0, 0), "■ 바다 지급 명세서 · 문서번호 정산-2603-0001");
  std::size_t net = rowWith(statement, 0, "실이체액");
  // The negative amount is shown as it is, not raised to zero, and the remark takes the place of
  // the usual explanation.
  EXPECT_EQ(statement.text(net, 1), won(row.netPay));
  EXPECT_EQ(statement.text(net, 2), "공제가 더 큼. 회수 필요");
}

// A spreadsheet may treat text that begins with =, +, - or @ as a formula. Names and ids come from
// donors, so such texts have to be stored as strings and read back unchanged.
TEST(GroupWorkbook, FormulaLookingTextsStayText) {
  GroupTotal group;
  group.name = "=HYPERLINK(\"http://x\",\"y\")";
  group.totalAmount = 5;
  group.count = 1;
  DonorTotal donor;
  donor.rank = 1;
  donor.id = "+82-10";
  donor.nick = "@SUM(A1)";
  donor.amount = 5;
  donor.count = 1;
  group.donors = {donor};
  DonationRow row;
  row.group = group.name;
  row.subjectId = "-1+1";
  // A leading tab is one more way to hide the equals sign; it must be kept as well, not trimmed
  // away.
  row.subjectNick = "\t=cmd";
  row.amount = 5;
  XlsxWorkbook book = readBack(buildGroupWorkbook(group, {row}, {}));
  const XlsxSheet& summary = sheetNamed(book, "정산 요약");
  std::size_t nameRow = rowWith(summary, 0, "그룹(BJ)");
  EXPECT_EQ(summary.text(nameRow, 1), group.name);
  // Checked apart from the text, since a formula cell could store a result that looks just like
  // the expected name.
  EXPECT_EQ(summary.formula(nameRow, 1), "");
  const XlsxSheet& donors = sheetNamed(book, "후원자별 정산");
  EXPECT_EQ(donors.text(1, 1), "+82-10");
  EXPECT_EQ(donors.text(1, 2), "@SUM(A1)");
  EXPECT_EQ(donors.formula(1, 2), "");
  const XlsxSheet& detail = sheetNamed(book, "후원 상세");
  EXPECT_EQ(detail.text(1, 1), "-1+1");
  EXPECT_EQ(detail.text(1, 2), "\t=cmd");
  EXPECT_EQ(detail.formula(1, 2), "");
}

// ---- the manager's report ---------------------------------------------------

TEST(ManagerWorkbook, OverviewTotalsGroupSheetsAndIssues) {
  const auto& season = fixtureSeason();
  ManagerWorkbookOptions options;
  options.title = "3월 시즌";
  options.unitKrw = 100;
  const DonationSummary& summary = season.import.result;
  XlsxWorkbook book = readBack(buildManagerWorkbook(summary, options));
  // One sheet for each group, plus the overview in front and the list of open points at the end.
  ASSERT_EQ(book.sheets.size(), summary.groups.size() + 2);
  EXPECT_EQ(book.sheets.front().name, "개요");
  EXPECT_EQ(book.sheets.back().name, "확인 필요");
  const XlsxSheet& overview = book.sheets.front();
  EXPECT_EQ(overview.text(1, 0), "후 원 정 산 보 고 서");
  EXPECT_EQ(overview.text(2, 0), "( 3월 시즌 )");
  std::size_t total = rowWith(overview, 0, "총 합계");
  // Summed from the groups here, so the total on the overview is checked against the parts it is
  // made of.
  std::int64_t sum = 0;
  for (const auto& g : summary.groups) sum += g.totalAmount;
  EXPECT_EQ(overview.text(total, 2), won(sum));
  EXPECT_EQ(overview.text(total, 6), "1");
  EXPECT_EQ(overview.text(5, 1), summary.groups[0].name);
  // The count in the note and the number of lines on the last sheet come from the same list of
  // issues and must agree.
  EXPECT_TRUE(sheetHasText(overview, "※ 확인 필요 " + std::to_string(summary.issues.size()) + "건. 「확인 필요」 시트에 있어요."));
  const XlsxSheet& checks = book.sheets.back();
  EXPECT_EQ(checks.rows.size(), 1 + summary.issues.size());
}

TEST(ManagerWorkbook, SheetNamesAvoidFixedSheetsAndRepeats) {
  GroupTotal a;
  a.name = "개요";
  GroupTotal b;
  b.name = "x/y";
  GroupTotal c;
  c.name = "x?y";
  GroupTotal d;
  d.name = "(미지정)";
  d.isUnassigned = true;
  DonationSummary summary;
  summary.groups = {a, b, c, d};
  // Looks at the model itself, without writing and reading, because tab colours and link targets
  // are what matters here.
  xlsx::Workbook model = buildManagerWorkbook(summary, {});
  std::vector<std::string> names;
  for (const auto& s : model.sheets) names.push_back(s.name);
  // The fixed sheets claim their names before the groups do, so a group called 개요 becomes "개요
  // (2)". The names x/y and x?y turn into the same "x y", and the second one gets a number.
  EXPECT_EQ(names, (std::vector<std::string>{"개요", "개요 (2)", "x y", "x y (2)", "(미지정)", "확인 필요"}));
  EXPECT_EQ(model.sheets[4].tabColor, palette::GRAY);
  EXPECT_EQ(model.sheets[1].tabColor, palette::BRAND);
  // The overview links each group to its own sheet.
  ASSERT_EQ(model.sheets[0].hyperlinks.size(), 4u);
  // The link must use the sheet's final name and not the group's, and quotes it because it
  // contains a blank and brackets.
  EXPECT_EQ(model.sheets[0].hyperlinks[0].location, "#'개요 (2)'!A1");
  EXPECT_EQ(model.sheets[0].hyperlinks[3].location, "#'(미지정)'!A1");
}

// ---- the season final tally ---------------------------------------------------

SeasonPayoutOptions tallyOptions(bool hideProfit) {
  // Withholding data is always supplied here, which is what makes the tax sheet part of the
  // workbook.
  SeasonPayoutOptions o;
  o.title = "3월 시즌";
  o.period = "3/1~3/8";
  o.madeOn = "2026-03-15";
  o.hideProfit = hideProfit;
  o.withholding = withholdingSummary(fixtureSeason().result);
  return o;
}

TEST(SeasonTally, TotalsEqualTheSettlement) {
  const auto& season = fixtureSeason();
  const SettlementSummary& s = season.result.summary;
  XlsxWorkbook book = readBack(buildSeasonPayoutWorkbook(season.result, tallyOptions(false)));
  EXPECT_EQ(sheetNames(book), (std::vector<std::string>{"최종 집계", "이체 목록", "원천세 신고용", "확인 필요"}));

  const XlsxSheet& tally = sheetNamed(book, "최종 집계");
  // Title and period lines come first, so the column headings are at index 6 and the data starts
  // at index 7.
  EXPECT_EQ(tally.text(6, 0), "BJ");
  EXPECT_EQ(tally.rows[6].size(), 19u);
  std::size_t total = rowWith(tally, 0, "합계");
  struct Expect {
    std::size_t column;
    std::int64_t value;
  };
  // Pairs of column index and expected total. Withholding is negated because it reduces the
  // transfer; the other totals keep their sign.
  for (const Expect& e : std::vector<Expect>{{10, s.payoutPreTaxTotal},
                                             {11, s.agencyFeeTotal},
                                             {13, s.vatTotal},
                                             {14, -s.withholdingTotal},
                                             {15, s.netTransferTotal},
                                             {16, s.companyShareTotal},
                                             {7, s.mcFeeTotal}}) {
    EXPECT_EQ(tally.text(total, e.column), won(e.value)) << e.column;
    // The total is both a SUM formula and a stored result, and the line above has checked that
    // result against the settlement.
    EXPECT_EQ(tally.formula(total, e.column).substr(0, 4), "SUM(") << e.column;
  }
  // Agency-fee rows: one per agency with a fee; their transfer plus the rows'
  // net pay is the whole transfer.
  std::size_t feeRows = 0;
  // Counts between the heading and the total, because 엔터피 is also a label in the profit table
  // further down.
  for (std::size_t r = 7; r < total; ++r)
    if (tally.text(r, 0) == "엔터피") ++feeRows;
  EXPECT_EQ(feeRows, 2u);
  // Nothing but settlement rows and fee rows stands above the total, so its position is 7 plus
  // both counts.
  EXPECT_EQ(total, 7 + season.result.rows.size() + feeRows);

  struct Pl {
    std::string label;
    std::int64_t value;
  };
  for (const Pl& p : std::vector<Pl>{{"총 후원 매출", s.revenueGrossKrw},
                                     {"회사 수령액", s.companyReceiptKrw},
                                     {"BJ 지급 (세전)", -s.payoutPreTaxTotal},
                                     {"엔터피", -s.agencyFeeTotal},
                                     {"회사 이익", s.profitKrw},
                                     {"원천징수 예수금", s.withholdingTotal},
                                     {"실제 이체 합계", s.netTransferTotal}}) {
    // Starts below the total for the same reason: a search from the top for 엔터피 would stop at a
    // fee row.
    std::size_t r = rowWith(tally, 0, p.label, total + 1);
    EXPECT_EQ(tally.text(r, 2), won(p.value)) << p.label;
  }
  EXPECT_TRUE(sheetHasText(tally, "위와 같이 시즌 정산 내역을 집계합니다."));

  const XlsxSheet& transfers = sheetNamed(book, "이체 목록");
  std::size_t transferTotal = rowWith(transfers, 0, "합계");
  EXPECT_EQ(transfers.text(transferTotal, 11), won(s.netTransferTotal));
  // The data of this sheet starts at index 5, with one line for each recipient and the total
  // straight after.
  EXPECT_EQ(transferTotal, 5 + season.result.recipients.size());

  const XlsxSheet& withholding = sheetNamed(book, "원천세 신고용");
  auto report = withholdingSummary(season.result);
  std::size_t whTotal = rowWith(withholding, 0, "합계");
  EXPECT_EQ(withholding.text(whTotal, 5), won(report.incomeTax));
  // The last tax column adds income tax and local tax, the amount withheld altogether.
  EXPECT_EQ(withholding.text(whTotal, 7), won(report.incomeTax + report.localTax));

  const XlsxSheet& checks = sheetNamed(book, "확인 필요");
  EXPECT_EQ(checks.rows.size(), 1 + season.result.checks.size());
}

TEST(SeasonTally, WithoutCompanyFiguresNoReceiptProfitExpensesOrCompanyShare) {
  const auto& season = fixtureSeason();
  XlsxWorkbook book = readBack(buildSeasonPayoutWorkbook(season.result, tallyOptions(true)));
  const XlsxSheet& tally = sheetNamed(book, "최종 집계");
  // The labels are looked for as whole cells, including the indented line and the column heading,
  // since any one of them would reveal the company's share.
  for (const std::string& label : {"운영 지출", "회사 이익", "이익률", "  BJ별 회사 몫 합계", "회사 수령액", "회사 몫 (원)"})
    EXPECT_FALSE(sheetHasText(tally, label)) << label;
  // One column fewer than the owner's 19, as the company's share is taken out and not just
  // blanked.
  EXPECT_EQ(tally.rows[6].size(), 18u);
  EXPECT_EQ(tally.text(rowWith(tally, 0, "실제 이체 합계"), 2), won(season.result.summary.netTransferTotal));
  // The transfer total is still at index 15 because the removed column was to the right of it, at
  // 16. The memo column moves up to 17 and is the last one.
  EXPECT_EQ(tally.text(rowWith(tally, 0, "합계"), 15), won(season.result.summary.netTransferTotal));
  EXPECT_EQ(tally.text(6, 17), "자동 메모");
}

TEST(SeasonTally, OnePageUpTo24DataRowsElseTheHeaderRepeats) {
  SettlementResult result;
  for (int i = 0; i < 25; ++i) {
    SettlementRow row;
    row.name = "BJ" + std::to_string(i);
    row.taxModeLabel = "세금 없음";
    result.rows.push_back(row);
  }
  SeasonPayoutOptions options;
  // The two sides of the limit: 24 rows are squeezed onto one page, while 25 would become too
  // small to fit and run over several.
  for (std::size_t n : {24u, 25u}) {
    SettlementResult cut = result;
    cut.rows.resize(n);
    xlsx::Workbook book = buildSeasonPayoutWorkbook(cut, options);
    const auto& page = book.sheets[0].pageSetup;
    EXPECT_EQ(page.orientation, xlsx::Orientation::Landscape);
    // A height of 1 forces a single page and 0 leaves the number open. The heading row is repeated
    // just in the second case, where there are further pages to repeat it on.
    EXPECT_EQ(page.fit->height, n == 24 ? 1u : 0u) << n;
    EXPECT_EQ(page.printTitleRows.has_value(), n == 25) << n;
  }
}

TEST(SeasonTally, EmptySettlementShowsTheEmptyTexts) {
  SeasonPayoutOptions options;
  // An empty summary is not the same as none: the tax sheet is still made and says that there is
  // nothing to report.
  options.withholding = WithholdingSummary{};
  XlsxWorkbook book = readBack(buildSeasonPayoutWorkbook(SettlementResult{}, options));
  EXPECT_EQ(sheetNamed(book, "확인 필요").text(1, 0), "확인할 항목 없음");
  EXPECT_TRUE(sheetHasText(sheetNamed(book, "원천세 신고용"), "3.3% 원천징수하고 보내는 곳이 없어요"));
  const XlsxSheet& tally = sheetNamed(book, "최종 집계");
  // With no rows there is no range to add up, so the total has no SUM formula.
  EXPECT_EQ(tally.formula(rowWith(tally, 0, "합계"), 10), "");
}

// ---- bytes and other readers ----------------------------------------------------

std::vector<std::pair<std::string, Bytes>> allWorkbooks() {
  const auto& season = fixtureSeason();
  std::vector<std::pair<std::string, Bytes>> out;
  GroupWorkbookOptions group = groupOptions(season);
  group.signatureDataUrl = pngDataUrl(300, 100);
  group.watermark = "사본 & 확인용";
  for (const auto& g : season.import.result.groups) {
    std::optional<PayoutPart> payout;
    // A group without a settled row, such as a name that was not paid, keeps an empty payout and
    // gets the smaller workbook.
    for (const auto& row : season.result.rows)
      if (row.name == g.name) payout = payoutOf(season, g.name);
    // File names are made from a running number, which keeps them unique and free of characters
    // from the group's name.
    out.emplace_back("bj_" + std::to_string(out.size()) + ".xlsx",
                     workbookToBuffer(buildGroupWorkbook(g, rowsOfGroup(season.import.rows, g), group, payout)));
  }
  out.emplace_back("payout_only.xlsx", workbookToBuffer(buildPayoutOnlyWorkbook(payoutOf(season, "바다"), group)));
  ManagerWorkbookOptions manager;
  manager.title = "3월 시즌";
  manager.unitKrw = 100;
  out.emplace_back("manager.xlsx", workbookToBuffer(buildManagerWorkbook(season.import.result, manager)));
  SeasonPayoutOptions tally = tallyOptions(false);
  tally.signatureDataUrl = pngDataUrl(1000, 100);
  out.emplace_back("tally.xlsx", workbookToBuffer(buildSeasonPayoutWorkbook(season.result, tally)));
  // The staff version has a different set of rows and columns, so it goes to the outside readers
  // as a separate file.
  out.emplace_back("tally_staff.xlsx", workbookToBuffer(buildSeasonPayoutWorkbook(season.result, tallyOptions(true))));
  return out;
}

// Builds the whole set twice and compares it byte for byte. A clock reading, a random id or an
// unstable order anywhere in the writer would show up here.
TEST(WorkbookBytes, SameInputsGiveTheSameBytes) {
  auto first = allWorkbooks();
  auto second = allWorkbooks();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].second, second[i].second) << first[i].first;
}

// Writes the workbooks once for the whole group of tests and hands the same files to each outside
// program. The members are static because the set-up runs before any test object exists.
class WorkbookExternalReaders : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testing::ScratchDir("moasem_workbooks");
    for (const auto& [name, bytes] : allWorkbooks()) files_.push_back(dir_->write(name, bytes));
  }
  static void TearDownTestSuite() {
    // Deleting the object also deletes the folder with all its files, so nothing may use the paths
    // after this.
    delete dir_;
    dir_ = nullptr;
    files_.clear();
  }
  static testing::ScratchDir* dir_;
  static std::vector<std::filesystem::path> files_;
};

testing::ScratchDir* WorkbookExternalReaders::dir_ = nullptr;
std::vector<std::filesystem::path> WorkbookExternalReaders::files_;

TEST_F(WorkbookExternalReaders, OpenpyxlLoadsEveryWorkbook) {
  // The failed assertion's message holds the file and the cell. Python then exits with a status
  // other than 0, and runCommand captures the message because it also collects the error output.
  std::string script =
      "import sys, warnings, openpyxl\n"
      "warnings.simplefilter('ignore')\n"
      "for p in sys.argv[1:]:\n"
      "    wb = openpyxl.load_workbook(p)\n"
      "    assert wb.properties.creator == '모아셈', p\n"
      "    for ws in wb.worksheets:\n"
      "        for row in ws.iter_rows():\n"
      "            for c in row:\n"
      "                if c.value is not None: assert c.font.name in ('Apple SD Gothic Neo',), (p, ws.title, c.coordinate)\n"
      "print('ok')\n";
  auto scriptPath = dir_->write("check.py", script);
  std::string command = "/usr/bin/python3 " + testing::shellQuote(scriptPath.string());
  // All files go into one call, so the program is started once. The quoting keeps a path with
  // blanks in one piece.
  for (const auto& f : files_) command += " " + testing::shellQuote(f.string());
  auto result = testing::runCommand(command);
  EXPECT_EQ(result.status, 0) << result.output;
}

TEST_F(WorkbookExternalReaders, LibreOfficeConvertsEveryWorkbookToPdf) {
  // A profile of its own keeps the conversion apart from the user's settings and from an office
  // program that is already running.
  auto profile = dir_->path() / "lo-profile";
  auto pdfs = dir_->path() / "pdf";
  // The time limit turns a hanging conversion into a failure with a status other than 0, so the
  // test run does not wait for ever.
  std::string command = "timeout 280 /usr/bin/soffice --headless --norestore -env:UserInstallation=file://" + profile.string() +
                        " --convert-to pdf --outdir " + testing::shellQuote(pdfs.string());
  for (const auto& f : files_) command += " " + testing::shellQuote(f.string());
  auto result = testing::runCommand(command);
  EXPECT_EQ(result.status, 0) << result.output;
  for (const auto& f : files_) {
    // The converter keeps the base name and changes the extension, which is how each PDF is
    // matched to its workbook.
    auto pdf = pdfs / std::filesystem::path(f).filename().replace_extension(".pdf");
    // The existence check comes first because file_size throws for a missing file. The minimum
    // size rules out an empty or broken output.
    EXPECT_TRUE(std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 1000) << pdf << "\n" << result.output;
  }
}

}  // namespace
}  // namespace moasem

namespace moasem {
namespace {

// ---- oversized input ------------------------------------------------------

TEST(OversizedInput, LongNamesAndNotesStillMakeEveryWorkbook) {
  const auto& season = fixtureSeason();
  SettlementResult result = season.result;
  std::string longText;
  // In UTF-8 this is 3,000 bytes for 1,000 characters, so limits counted in bytes and in
  // characters are both put under strain.
  for (int i = 0; i < 100; ++i) longText += "가나다라마바사아자차";  // 1,000 characters
  for (SettlementRow& row : result.rows) {
    row.note = longText;
    row.payee = longText;
  }
  // All recipients now share one overlong name, which must not upset the transfer list either.
  for (Recipient& r : result.recipients) {
    r.name = longText;
    r.note = longText;
  }
  SeasonPayoutOptions options = tallyOptions(false);
  options.title = longText;
  XlsxWorkbook book = readBack(buildSeasonPayoutWorkbook(result, options));
  EXPECT_FALSE(book.sheets.empty());
  GroupWorkbookOptions groupOpts = groupOptions(season);
  groupOpts.title = longText;
  PayoutPart part = payoutOf(season, "가람");
  part.row.note = longText;
  const GroupTotal& group = groupNamed(season.import.result, "가람");
  // Reading back is inside the check too, so a file that can be written but not parsed fails as
  // well.
  EXPECT_NO_THROW(readBack(buildGroupWorkbook(group, rowsOfGroup(season.import.rows, group), groupOpts, part)));
}

TEST(OversizedInput, RowHeightIsHeldToTheTallestRowAndCellTextToWhatACellHolds) {
  xlsx::Workbook book;
  xlsx::Sheet& sheet = book.addSheet("표");
  sheet.set(1, 1, std::string(40000, 'a'));
  // 25,000 letters, 10 syllables and 12,800 letters make 37,810 characters. The cut at 32,767
  // falls after the syllables, so a limit applied to bytes would give another length.
  sheet.set(2, 1, std::string(20000, 'b') + std::string(5000, 'c') + "가나다라마바사아자차" + std::string(12800, 'd'));
  // Asks for 12,600 points, far beyond the 409 that a row can have. The second row asks for
  // exactly 409 and must pass unchanged.
  sheet.rowHeights[1] = 14.0 * 900;
  sheet.rowHeights[2] = 409;
  const Bytes bytes = workbookToBuffer(book);
  // The height is read from the sheet's raw XML, to see the very value that was written.
  const std::string sheetXml = [&] {
    ZipReader zip(bytes);
    const Bytes part = zip.read(*zip.find("xl/worksheets/sheet1.xml"));
    return std::string(part.begin(), part.end());
  }();
  EXPECT_NE(sheetXml.find("<row r=\"1\" ht=\"409\""), std::string::npos);
  EXPECT_NE(sheetXml.find("<row r=\"2\" ht=\"409\""), std::string::npos);
  XlsxWorkbook read = readXlsx(bytes);
  EXPECT_EQ(read.sheets[0].rows[0][0].size(), 32767u);
  // Cut on a whole character: 25,000 ASCII, then 7,767 of the Hangul-and-d tail.
  EXPECT_EQ(read.sheets[0].rows[1][0].substr(25000, 30), "가나다라마바사아자차");
  // In bytes: 25,000 letters, 30 for the ten syllables of three bytes each, and the 7,757 letters
  // that still fit.
  EXPECT_EQ(read.sheets[0].rows[1][0].size(), 25000u + 30u + (32767u - 25010u));
  xlsx::Workbook negative;
  negative.addSheet("표").rowHeights[1] = -1;
  // A height that is too large is reduced, but a negative one makes no sense and is refused when
  // the workbook is written.
  EXPECT_THROW(workbookToBuffer(negative), std::invalid_argument);
}

TEST(OversizedInput, DonationDetailContinuesOnFurtherSheets) {
  const auto& season = fixtureSeason();
  const GroupTotal& group = groupNamed(season.import.result, "가람");
  const std::vector<DonationRow> rows = rowsOfGroup(season.import.rows, group);
  // With two lines to a sheet, three donations are the fewest that need a second sheet, and
  // names[3] is read below.
  ASSERT_GE(rows.size(), 3u);
  GroupWorkbookOptions options = groupOptions(season);
  options.detailLinesPerSheet = 2;
  XlsxWorkbook book = readBack(buildGroupWorkbook(group, rows, options));
  std::vector<std::string> names = sheetNames(book);
  // Division rounded up: 5 rows give (5 + 1) / 2 = 3 sheets, the last one half full.
  const std::size_t sheets = (rows.size() + 1) / 2;
  ASSERT_EQ(names.size(), 2 + sheets);
  EXPECT_EQ(names[2], "후원 상세");
  EXPECT_EQ(names[3], "후원 상세 (2)");
  EXPECT_EQ(names.back(), "후원 상세 (" + std::to_string(sheets) + ")");
  std::size_t lines = 0;
  // Detail sheets start at index 2, after the summary and the donors.
  for (std::size_t s = 2; s < names.size(); ++s) {
    const XlsxSheet& detail = sheetNamed(book, names[s]);
    EXPECT_EQ(detail.rows[0], sheetNamed(book, "후원 상세").rows[0]) << names[s];  // the same header on each
    EXPECT_LE(detail.rows.size(), 3u);
    // The heading is not counted, so the sum must come to the number of donations: none lost at a
    // sheet boundary and none written twice.
    lines += detail.rows.size() - 1;
  }
  EXPECT_EQ(lines, rows.size());
}

}  // namespace
}  // namespace moasem
