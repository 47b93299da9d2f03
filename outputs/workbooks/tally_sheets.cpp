// The tally's list sheets: "이체 목록", "원천세 신고용" and "확인 필요".

#include "engine/common/won_text.h"
#include "engine/payout/payout_labels.h"
#include "outputs/workbooks/season_tally_workbook.h"
#include "outputs/workbooks/sheet_cells.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem::workbooks {
namespace {

using xlsx::HorizontalAlignment;

constexpr HorizontalAlignment L = HorizontalAlignment::Left, C = HorizontalAlignment::Center, R = HorizontalAlignment::Right;

// Takes the look by value, so a shared look passed in stays as it was; `bold` works the same way.
Look wrapped(Look look) {
  look.wrap = true;
  return look;
}

Look bold(Look look, bool on = true) {
  look.bold = on;
  return look;
}

// "합계" merged over the first `labelColumns` columns, then SUM formulas
// (plain values without data rows) in the given columns.
void writeSumRow(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, std::uint32_t labelColumns,
                 std::uint32_t firstData, const std::vector<std::pair<std::uint32_t, std::int64_t>>& sums) {
  // The caller passes the first data row and the totals it has added up itself. The totals become
  // the stored results of the formulas, so they must match the cells above, signs included.
  Look label = totalLook();
  label.horizontal = C;
  put(workbook, sheet, row, 1, std::string("합계"), label);
  // Styles the whole row first, so columns without a sum still get the total look; the sum cells
  // are then written over it.
  for (std::uint32_t c = 2; c <= columns; ++c) sheet.setStyle(row, c, lookStyle(workbook, label));
  sheet.merge(row, 1, row, labelColumns);
  Look money = totalLook();
  money.horizontal = R;
  money.numberFormat = numfmt::MONEY;
  for (const auto& [column, value] : sums) {
    xlsx::CellValue cell = value;
    // Needs at least one row between `firstData` and this one. With data from row 6 and the sum in
    // row 9, column 8 gives SUM(H6:H8). With the sum in row 6 the range would be H6:H5, which
    // includes the sum cell itself.
    if (row > firstData) cell = formulaValue("SUM(" + xlsx::cellRef(firstData, column) + ":" + xlsx::cellRef(row - 1, column) + ")", value);
    put(workbook, sheet, row, column, cell, money);
  }
  sheet.rowHeights[row] = 22;
}

}  // namespace

void writeTransferListSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const SettlementResult& payout, const SeasonPayoutOptions& options) {
  // Must match the number of widths and headers below, because the title, the sum row and the box
  // all span this many columns.
  constexpr std::uint32_t kColumnsCount = 14;
  setColumnWidths(sheet, {6, 15, 7, 18, 30, 14, 13, 15, 13, 16, 16, 16, 20, 30});
  writeTitleBlock(workbook, sheet, kColumnsCount, options.title + " 이체 목록", "이체 목록", joinPresent({options.title, options.period}));
  writeHeaderRow(workbook, sheet, 5,
                 {"번호", "받는 사람", "구분", "소속 BJ", "계좌 (은행 · 번호 · 예금주)", "사업자번호", "세금 방식", "세전 지급 (원)", "엔터피 (원)",
                  "더할 부가세 (원)", "뺄 원천징수 (원)", "이체액 (원)", "비고", "자동 메모"});
  const Look money = cellLook(R, numfmt::MONEY);
  // Running totals of the five money columns, handed to the sum row as stored results.
  std::int64_t preTax = 0, fee = 0, vat = 0, withholding = 0, transfer = 0;
  std::uint32_t r = 6;
  std::int64_t number = 1;
  for (const auto& recipient : payout.recipients) {
    const bool agency = recipient.kind == "agency";
    const std::string autoNotes = joined(recipient.autoNotes, " · ");
    // Bolds the automatic notes when the transfer is negative, or when there is money to send but
    // no account. A transfer of 0 without an account is not marked.
    const bool flag = recipient.transferKrw < 0 || (recipient.transferKrw > 0 && recipient.account.empty());
    put(workbook, sheet, r, 1, number++, cellLook(C));
    put(workbook, sheet, r, 2, recipient.name, cellLook(L));
    put(workbook, sheet, r, 3, std::string(agency ? "엔터" : "개인"), bold(cellLook(C), agency));
    put(workbook, sheet, r, 4, joined(recipient.members, ", "), wrapped(cellLook(L)));
    put(workbook, sheet, r, 5, recipient.account, cellLook(L));
    put(workbook, sheet, r, 6, recipient.bizNo, cellLook(L));
    put(workbook, sheet, r, 7, recipient.taxModeLabel, cellLook(C));
    put(workbook, sheet, r, 8, recipient.preTaxKrw, money);
    put(workbook, sheet, r, 9, recipient.agencyFeeKrw, money);
    put(workbook, sheet, r, 10, recipient.vatKrw, money);
    // Shown negative as an amount taken off; `withholding` below is reduced by the same figure, so
    // the total carries the sign of its column.
    put(workbook, sheet, r, 11, -recipient.withholdingKrw, money);
    put(workbook, sheet, r, 12, recipient.transferKrw, bold(money));
    put(workbook, sheet, r, 13, recipient.note, wrapped(cellLook(L)));
    put(workbook, sheet, r, 14, autoNotes, bold(wrapped(cellLook(L)), flag));
    // An agency with more than two members gets a taller row, since its member list wraps in
    // column 4.
    const double base = agency && recipient.members.size() > 2 ? 32 : 20;
    // The numbers 20 and 30 are the widths of columns 13 and 14, halved to count two width units
    // per character; change them along with the widths. A note of 25 code points needs 3 lines at
    // 10 each, which makes a row height of 45.
    const std::size_t lines = std::max(wrappedLines(recipient.note, 20 / 2), wrappedLines(autoNotes, 30 / 2));
    sheet.rowHeights[r] = std::max(base, 15.0 * static_cast<double>(lines));
    preTax += recipient.preTaxKrw;
    fee += recipient.agencyFeeKrw;
    vat += recipient.vatKrw;
    withholding -= recipient.withholdingKrw;
    transfer += recipient.transferKrw;
    ++r;
  }
  // `r` is now the row after the last recipient. Without recipients it equals the first data row
  // 6, and the sums are written as plain values. The label covers the 7 columns before the first
  // money column.
  writeSumRow(workbook, sheet, r, kColumnsCount, 7, 6, {{8, preTax}, {9, fee}, {10, vat}, {11, withholding}, {12, transfer}});
  applyTableBox(workbook, sheet, {5, 1, r, kColumnsCount});
  sheet.freeze = {5, 0};
  applyPageSetup(sheet, {.landscape = true, .repeatRow = 5u});
}

void writeWithholdingSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const WithholdingSummary& report, const SeasonPayoutOptions& options) {
  // Keep in step with the 11 widths and headers below.
  constexpr std::uint32_t kColumnsCount = 11;
  sheet.tabColor = palette::MONEY_INK;
  setColumnWidths(sheet, {6, 15, 7, 18, 16, 15, 17, 16, 22, 11, 18});
  writeTitleBlock(workbook, sheet, kColumnsCount, options.title + " 원천세 신고용", "원천징수 내역서",
                  joinPresent({options.title, "3.3% 사업소득", groupedDigits(report.people) + "곳"}));
  writeHeaderRow(workbook, sheet, 5,
                 {"번호", "받는 분", "구분", "소속 BJ", "지급액 (원)", "소득세 3% (원)", "지방소득세 0.3% (원)", "원천징수 계 (원)",
                  "주민등록번호 · 사업자번호", "업종코드", "메모"},
                 30);
  const Look money = cellLook(R, numfmt::MONEY);
  std::uint32_t r = 6;
  std::int64_t number = 1;
  for (const auto& line : report.lines) {
    put(workbook, sheet, r, 1, number++, cellLook(C));
    put(workbook, sheet, r, 2, line.name, cellLook(L));
    put(workbook, sheet, r, 3, std::string(line.kind == "agency" ? "엔터" : "개인"), cellLook(C));
    put(workbook, sheet, r, 4, joined(line.members, ", "), wrapped(cellLook(L)));
    put(workbook, sheet, r, 5, line.paidKrw, money);
    put(workbook, sheet, r, 6, line.incomeTax, money);
    put(workbook, sheet, r, 7, line.localTax, money);
    // The combined tax is a formula over the two cells to its left, with their sum as the stored
    // result.
    put(workbook, sheet, r, 8, formulaValue(xlsx::cellRef(r, 6) + "+" + xlsx::cellRef(r, 7), line.incomeTax + line.localTax), money);
    // Columns 9 to 11 get a style but no value: they are blanks to fill in by hand, as the writing
    // notes at the bottom say for the ID number and business code.
    put(workbook, sheet, r, 9, std::monostate{}, cellLook(L));
    put(workbook, sheet, r, 10, std::monostate{}, cellLook(L));
    put(workbook, sheet, r, 11, std::monostate{}, wrapped(cellLook(L)));
    sheet.rowHeights[r] = line.members.size() > 2 ? 32 : 20;
    ++r;
  }
  const std::uint32_t firstData = 6;
  std::uint32_t totalRow = r;
  // Without lines the message takes the first data row, and the total moves down one row to 7.
  if (report.lines.empty()) {
    Look empty = cellLook(C);
    empty.italic = true;
    empty.color = palette::MUTED;
    put(workbook, sheet, r, 1, std::string("3.3% 원천징수하고 보내는 곳이 없어요"), empty);
    // Each cell under the merge gets the style, so the frame runs along the full width.
    for (std::uint32_t c = 2; c <= kColumnsCount; ++c) sheet.setStyle(r, c, lookStyle(workbook, empty));
    sheet.merge(r, 1, r, kColumnsCount);
    sheet.rowHeights[r] = 20;
    totalRow = r + 1;
  }
  // Without lines the sums are plain values: the empty-message row is no data.
  writeSumRow(workbook, sheet, totalRow, kColumnsCount, 4, report.lines.empty() ? totalRow : firstData,
              {{5, report.paidKrw}, {6, report.incomeTax}, {7, report.localTax}, {8, report.incomeTax + report.localTax}});
  // The box runs from the header row to the total, so it needs the final `totalRow`.
  applyTableBox(workbook, sheet, {5, 1, totalRow, kColumnsCount});
  // Two rows on, which leaves one blank row between the table and the notes.
  std::uint32_t next = writeSectionHeading(workbook, sheet, totalRow + 2, kColumnsCount, "작성 안내");
  writeNoteBlock(workbook, sheet, next, kColumnsCount,
                 {"국세청 안내: 원천세는 소득을 지급한 달의 다음 달 10일까지 신고 · 납부해요(반기 납부를 승인받은 "
                  "사업장은 7월 10일 · 다음 해 1월 10일).",
                  "사업소득 간이지급명세서는 지급한 달의 다음 달 말일까지 매월 내고, 매월 모두 내면 다음 해 3월 10일 "
                  "연간 지급명세서는 내지 않아도 돼요.",
                  "간이지급명세서에는 받는 분의 주민등록번호(사업자는 사업자번호)와 업종코드가 꼭 필요해요. 앱에 "
                  "저장하지 않으니 빈 칸에 채워 주세요.",
                  "후원 수입이 원천징수 대상 사업소득인지, 업종코드는 무엇인지는 세무사와 확인해 주세요."},
                 150);
  sheet.freeze = {5, 0};
  applyPageSetup(sheet, {.landscape = true, .repeatRow = 5u});
}

// Compares the raw type code, not the label shown in the sheet, and only exact matches count.
// Types that share a colour are grouped on one line; a new type stays white until it is added
// here.
std::string checkFill(std::string_view type) {
  if (type == "요율미설정" || type == "엔터미등록") return palette::ISSUE_DUP;
  if (type == "지급음수" || type == "MC대상없음") return palette::ISSUE_NEG;
  if (type == "집계제외" || type == "출연자제외") return palette::ISSUE_UNASSIGNED;
  if (type == "미지정후원" || type == "출처없음") return palette::ISSUE_FIX;
  return palette::WHITE;
}

void writeSettlementChecksSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const std::vector<SettlementCheck>& checks) {
  setColumnWidths(sheet, {14, 16, 15, 58});
  writeHeaderRow(workbook, sheet, 1, {"유형", "대상", "금액 (원)", "메모"});
  std::uint32_t r = 2;
  for (const auto& check : checks) {
    // One fill per check, laid over the look of each of its four cells, so the whole row shows its
    // type by colour.
    const std::string fill = checkFill(check.type);
    auto filled = [&](Look look) {
      look.fill = fill;
      return look;
    };
    put(workbook, sheet, r, 1, std::string(checkTypeLabel(check.type)), filled(cellLook(C)));
    put(workbook, sheet, r, 2, check.name, filled(cellLook(L)));
    put(workbook, sheet, r, 3, check.amount, filled(cellLook(R, numfmt::TALLY_CHECK)));
    put(workbook, sheet, r, 4, check.note, filled(wrapped(cellLook(L))));
    // The note column is 58 wide, and a note over 40 code points gets a taller row for its wrapped
    // text.
    sheet.rowHeights[r] = textLength(check.note) > 40 ? 30 : 20;
    ++r;
  }
  // The loop wrote nothing in this case, so row 2 is free for the message, merged over all four
  // columns.
  if (checks.empty()) {
    Look empty = cellLook(C);
    empty.italic = true;
    empty.color = palette::MUTED;
    put(workbook, sheet, 2, 1, std::string("확인할 항목 없음"), empty);
    for (std::uint32_t c = 2; c <= 4; ++c) sheet.setStyle(2, c, lookStyle(workbook, empty));
    sheet.merge(2, 1, 2, 4);
    sheet.rowHeights[2] = 20;
  }
  // This sheet has no title block: its header is row 1, which is both frozen and repeated in
  // print.
  sheet.freeze = {1, 0};
  applyPageSetup(sheet, {.repeatRow = 1u});
}

}  // namespace moasem::workbooks
