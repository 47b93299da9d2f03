/*
 * Lays out one broadcaster's payment statement on a three-column sheet of label, value and note.
 * `writePaymentStatementSheet` runs from top to bottom through a `StatementWriter`, which holds
 * the next free row, so lines must be written in reading order. Each line returns its row number,
 * and later lines build their formulas from these numbers, going from the share through pre-tax
 * pay to net pay. Deductions and withheld taxes are written as negative amounts, so the pre-tax
 * and net formulas only ever add. Each formula cell also stores the figure the settlement already
 * worked out.
 */
#include "outputs/workbooks/payment_statement.h"

#include <algorithm>
#include <cmath>

#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "outputs/workbooks/sheet_cells.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem::workbooks {
namespace {

using xlsx::HorizontalAlignment;

constexpr std::uint32_t kColumns = 3;

// `item` is an indented, non-bold line. `subtotal` and `total` get a double rule on top, and
// `total` also a larger type and a filled row.
enum class LineKind { plain, item, subtotal, total };

// One table line. The calls use designated initializers, which C++ accepts only in declaration
// order, so moving a field here breaks them.
struct Line {
  std::string label;
  xlsx::CellValue value;
  std::string note;
  LineKind kind = LineKind::plain;
  // Merges the value over columns 2 and 3, which leaves no place for `note`: a wide line drops it.
  bool wide = false;
  std::string numberFormat = numfmt::MONEY;
  bool boldValue = false;
};

// Strips spaces, tabs and line breaks at both ends. A blank text comes back empty, which the
// callers use to tell whether a field was filled in.
std::string trimmed(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\n' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// True only if the money goes to someone other than the row's own name and the trimmed agency name
// matches one in the season config. A blank agency is rejected first, so it can't match a config
// entry with a blank name.
bool paidThroughAgency(const SettlementRow& row, const SeasonConfig& config) {
  if (row.payee == row.name) return false;
  std::string agency = trimmed(row.agency);
  if (agency.empty()) return false;
  for (const auto& a : config.agencies)
    if (trimmed(a.name) == agency) return true;
  return false;
}

class StatementWriter {
 public:
  // `row` is the first row to write. Workbook and sheet are kept by reference and must outlive the
  // writer.
  StatementWriter(xlsx::Workbook& workbook, xlsx::Sheet& sheet, std::uint32_t row) : workbook_(workbook), sheet_(sheet), row_(row) {}

  std::uint32_t row() const { return row_; }
  void skip(std::uint32_t rows) { row_ += rows; }

  void heading(const std::string& text) {
    // The section box starts at the row after the heading, so the heading itself stays outside the
    // frame.
    row_ = writeSectionHeading(workbook_, sheet_, row_, kColumns, text);
    sectionStart_ = row_;
  }

  void tableHeader() {
    writeHeaderRow(workbook_, sheet_, row_, {"구분", "금액 (원)", "비고"});
    ++row_;
  }

  // Writes the line and returns the row it went to.
  std::uint32_t line(const Line& line) {
    // Takes the current row and moves the cursor on at once; the returned number stays valid for
    // formulas because rows are only appended.
    const std::uint32_t r = row_++;
    const bool total = line.kind == LineKind::total;
    const bool subtotal = line.kind == LineKind::subtotal;

    Look label = cellLook(HorizontalAlignment::Center);
    label.fill = palette::HEADER;
    label.bold = line.kind != LineKind::item;
    if (line.kind == LineKind::item) {
      label.horizontal = HorizontalAlignment::Left;
      label.indent = 2;
    }
    if (total) label.size = 11;

    // Only a plain string counts as text. Formulas fall on the number side, so they are
    // right-aligned and use the line's number format.
    const bool isText = std::holds_alternative<std::string>(line.value);
    Look value = cellLook(isText ? HorizontalAlignment::Left : HorizontalAlignment::Right, isText ? "General" : line.numberFormat);
    value.bold = line.boldValue || subtotal || total;
    if (total) {
      value.size = 14;
      value.fill = palette::HEADER;
    }
    Look note = cellLook(HorizontalAlignment::Left);
    note.size = 9;
    note.color = palette::MUTED;
    note.wrap = true;
    if (total) note.fill = palette::HEADER;
    if (subtotal || total) {
      label.border.top = doubleOutline();
      value.border.top = doubleOutline();
      note.border.top = doubleOutline();
    }

    put(workbook_, sheet_, r, 1, line.label, label);
    if (line.wide) {
      value.wrap = true;
      put(workbook_, sheet_, r, 2, line.value, value);
      // Column 3 gets the same style before the merge, so the merged cell keeps its fill and
      // border on the right side too.
      sheet_.setStyle(r, 3, lookStyle(workbook_, value));
      sheet_.merge(r, 2, r, 3);
      std::size_t length = isText ? textLength(std::get<std::string>(line.value)) : 0;
      // Row height is set by estimate, at 34 code points a line and 16 per line: 70 code points
      // give 3 lines and 48. Numbers and short texts fall back to the minimum of 19.
      double lines = std::ceil(static_cast<double>(length) / 34);
      sheet_.rowHeights[r] = std::max(19.0, lines * 16);
    } else {
      put(workbook_, sheet_, r, 2, line.value, value);
      put(workbook_, sheet_, r, 3, line.note, note);
      // The condition groups as (total or a note over 40 code points), so either one gives the
      // taller row.
      sheet_.rowHeights[r] = total || textLength(line.note) > 40 ? 28 : 19;
    }
    return r;
  }

  void endSection() {
    // Does nothing when no line followed the heading; otherwise `row_ - 1` would lie above the
    // start of the box.
    if (row_ > sectionStart_) applyTableBox(workbook_, sheet_, {sectionStart_, 1, row_ - 1, kColumns});
  }

 private:
  xlsx::Workbook& workbook_;
  xlsx::Sheet& sheet_;
  std::uint32_t row_;
  std::uint32_t sectionStart_ = 0;
};

std::string valueRef(std::uint32_t row) { return xlsx::cellRef(row, 2); }

// Sums from the first to the last row, so `rows` must not be empty and its lines must have been
// written back to back. Rows 20 to 22 give SUM(B20:B22).
std::string sumOf(const std::vector<std::uint32_t>& rows) { return "SUM(" + valueRef(rows.front()) + ":" + valueRef(rows.back()) + ")"; }

std::string wonNumber(std::int64_t krw) { return groupedDigits(krw); }

}  // namespace

void writePaymentStatementSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const PayoutPart& payout, const std::string& title,
                                const GroupWorkbookOptions& options) {
  const SettlementRow& row = payout.row;
  const SeasonConfig& config = payout.config;
  const bool basisNone = row.basis == PayBasis::none;
  // Picks the layout of section 3: a net share shows the fee lines per source, while a row without
  // a pay basis has no fee or rate lines at all.
  const bool feeDeducted = row.shareBasis == ShareBasis::net && !basisNone;
  const bool throughAgency = paidThroughAgency(row, config);
  // A zero MC fee removes both its line and its term in the formulas.
  const bool hasMc = row.mcFeeKrw != 0;
  const bool hasPrizes = !row.prizes.empty();

  sheet.tabColor = palette::MONEY_INK;
  setColumnWidths(sheet, {24, 22, 44});
  writeTitleBlock(workbook, sheet, kColumns, tagWithDocNo(title + " 지급 명세서", options.docNo), "지급명세서", config.season);

  StatementWriter w(workbook, sheet, 5);

  // ① payee
  w.heading("① 소득자(받는 분) 정보");
  w.line({.label = "성명", .value = row.name, .wide = true});
  if (!trimmed(row.agency).empty())
    w.line({.label = "소속",
            .value = row.agency,
            .note = throughAgency ? "엔터로 모아서 이체해요. 엔터피는 이체 목록에 따로 있어요" : "시즌 설정에 없는 엔터라 개인 지급으로 계산했어요"});
  if (row.payee != row.name) w.line({.label = "받는 곳", .value = row.payee, .wide = true});
  if (!row.bizNo.empty()) w.line({.label = "사업자번호", .value = row.bizNo, .wide = true});
  // The placeholder is needed because `put` turns an empty text into a blank cell.
  w.line({.label = "이체 계좌", .value = row.account.empty() ? std::string("(미입력)") : row.account, .wide = true});
  w.endSection();

  // ② season and basis
  w.heading("② 귀속 시즌 · 계산 기준");
  w.line({.label = "귀속 시즌", .value = config.season.empty() ? std::string("-") : config.season, .wide = true});
  std::string basisNote;
  if (!basisNone) {
    if (row.rateFrom == RateFrom::unset) basisNote = "지급률을 아직 정하지 않아 0%로 계산 (확인 필요)";
    else if (row.rateFrom == RateFrom::season) basisNote = "시즌 기본 지급률";
  }
  w.line({.label = "계산 기준", .value = row.basisLabel, .note = basisNote});
  if (!trimmed(row.note).empty()) w.line({.label = "비고", .value = row.note, .wide = true});
  if (!row.autoNotes.empty()) w.line({.label = "자동 메모", .value = joined(row.autoNotes, " · "), .wide = true});
  w.endSection();

  // ③ payment lines
  w.heading("③ 지급 내역");
  w.tableHeader();
  // With a unit of 1 won the quantity is already an amount of money, so the note names won instead
  // of pieces.
  const bool wonUnits = config.unitKrw == 1;
  w.line({.label = "기준 수량",
          .value = row.quantity,
          .note = basisNone ? std::string("후원과 연동하지 않음") : row.basisLabel + " 합계 (" + (wonUnits ? "원" : "개") + ")",
          .numberFormat = numfmt::COUNT});
  w.line({.label = "1단위 원화", .value = numberValue(config.unitKrw), .note = "수량 1개(점)가 몇 원인지", .numberFormat = numfmt::COUNT});
  // Set in each of the three branches below, since the pre-tax formula starts from this row.
  std::uint32_t shareRow = 0;
  if (feeDeducted) {
    w.line({.label = "총 후원액", .value = row.grossKrw, .note = "기준 수량 × 1단위 원화 (원 미만 절사)"});
    for (const auto& source : row.sourceLines) {
      std::string pct = percentNumberText(source.deductPct);
      std::string note = wonNumber(source.grossKrw) + "원 − " + pct + "%";
      // The per-item charge appears only when there is one. A gross of 900 with 10% off and 20 won
      // on each of 3 items reads "900원 − 10% − 건당 20원 × 3건 · 3건".
      if (source.perCountKrw > 0) note += " − 건당 " + wonNumber(source.perCountKrw) + "원 × " + wonNumber(source.count) + "건";
      note += " · " + wonNumber(source.count) + "건";
      w.line({.label = "  " + source.label + " (−" + pct + "%)", .value = source.netKrw, .note = note, .kind = LineKind::item});
    }
    w.line({.label = "지급 기준 금액", .value = row.baseKrw, .note = "출처별로 수수료를 뺀 금액의 합"});
    // The rate is held in percent but written as a fraction, so 70 becomes 0.7.
    w.line({.label = "지급률", .value = row.ratePct / 100, .note = "이 BJ에게 지급하는 비율", .numberFormat = numfmt::RATE});
    shareRow = w.line({.label = "정산분", .value = row.shareKrw, .note = "지급 기준 금액 × 지급률 (마지막에 한 번 반올림)", .boldValue = true});
  } else if (basisNone) {
    shareRow = w.line({.label = "정산분", .value = row.shareKrw, .note = "후원과 연동하지 않아 정산분 없음"});
  } else {
    w.line({.label = "총 원화", .value = row.grossKrw, .note = "기준 수량 × 1단위 원화 (원 미만 절사)"});
    w.line({.label = "지급률", .value = row.ratePct / 100, .note = "이 BJ에게 지급하는 비율", .numberFormat = numfmt::RATE});
    shareRow = w.line({.label = "정산분", .value = row.shareKrw, .note = "총 원화 × 지급률 (수수료 원 미만 절사)"});
  }
  // Stays 0 without an MC fee, which is no real row; use it only under `hasMc`.
  std::uint32_t mcRow = 0;
  if (hasMc) mcRow = w.line({.label = "MC비", .value = row.mcFeeKrw, .note = row.mcFeeNote});

  std::vector<std::uint32_t> supportRows;
  for (const auto& support : row.supports)
    supportRows.push_back(
        w.line({.label = "  + " + (support.label.empty() ? std::string("지원") : support.label), .value = support.amount, .kind = LineKind::item}));
  std::string supportNote = hasPrizes              ? "상금 " + wonNumber(row.prizeTotal) + "원 포함 (회차별 직급 × 직급별 상금)"
                            : row.supports.empty() ? std::string("없음")
                                                   : std::string();
  xlsx::CellValue supportValue = row.supportTotal;
  // The cell sums the lines above and stores `supportTotal` as its result. The two must agree, or
  // the amount changes when the spreadsheet recalculates. Without lines the plain total is
  // written, as there is no range to sum.
  if (!supportRows.empty()) supportValue = formulaValue(sumOf(supportRows), row.supportTotal);
  const std::uint32_t supportTotalRow = w.line({.label = hasPrizes ? "지원금·상금 계" : "지원금 계", .value = supportValue, .note = supportNote});

  std::vector<std::uint32_t> deductionRows;
  for (const auto& deduction : row.deductions)
    deductionRows.push_back(w.line(
        {.label = "  − " + (deduction.label.empty() ? std::string("공제") : deduction.label), .value = -deduction.amount, .kind = LineKind::item}));
  xlsx::CellValue deductionValue = -row.deductionTotal;
  if (!deductionRows.empty()) deductionValue = formulaValue(sumOf(deductionRows), -row.deductionTotal);
  const std::uint32_t deductionTotalRow = w.line({.label = "공제 계", .value = deductionValue, .note = row.deductions.empty() ? "없음" : ""});

  std::string preTaxNote = "정산분";
  // The note and the formula are built side by side and must name the same terms. Share 100000, MC
  // fee 20000, support 30000 and deductions -5000 add up to 145000.
  std::string preTaxFormula = valueRef(shareRow);
  if (hasMc) {
    preTaxNote += " + MC비";
    preTaxFormula += "+" + valueRef(mcRow);
  }
  preTaxNote += " + 지원금";
  if (hasPrizes) preTaxNote += "·상금";
  preTaxNote += " − 공제";
  preTaxFormula += "+" + valueRef(supportTotalRow) + "+" + valueRef(deductionTotalRow);
  const std::uint32_t preTaxRow =
      w.line({.label = "세전 지급", .value = formulaValue(preTaxFormula, row.preTaxKrw), .note = preTaxNote, .kind = LineKind::subtotal});
  w.endSection();

  // ④ tax
  w.heading("④ 세액");
  w.line({.label = "세금 방식", .value = row.taxModeLabel, .note = throughAgency ? "소속 엔터(" + row.payee + ") 기준" : std::string()});
  std::string base = "정산분";
  if (hasMc) base += " + MC비";
  // Only withholding counts the support lines in its tax base; the VAT note leaves them out.
  if (row.taxMode == TaxMode::withholding33 && !row.supports.empty()) base += " + 지원금";
  // Signs carry the direction: withheld taxes are negative, VAT is positive and no tax is 0. Each
  // mode adds at least one row.
  std::vector<std::uint32_t> taxRows;
  if (row.taxMode == TaxMode::withholding33) {
    taxRows.push_back(
        w.line({.label = "소득세 (3%)", .value = -row.incomeTax, .note = "(" + base + " " + wonNumber(row.taxableKrw) + "원) × 3%, 10원 미만 절사"}));
    taxRows.push_back(w.line({.label = "지방소득세 (0.3%)", .value = -row.localTax, .note = "소득세 × 10%, 10원 미만 절사"}));
  } else if (row.taxMode == TaxMode::vat10) {
    taxRows.push_back(
        w.line({.label = "부가세 (10%)", .value = row.vatKrw, .note = "(" + base + " " + wonNumber(row.taxableKrw) + "원) × 10%, 원 미만 반올림"}));
  } else {
    taxRows.push_back(w.line({.label = "세금", .value = std::int64_t{0}, .note = "원천징수·부가세 없음"}));
  }
  w.endSection();

  // ⑤ net pay
  w.heading("⑤ 실지급액");
  // A negative net pay is tested first, so the recovery notice wins over the text for the tax
  // mode.
  std::string netNote = row.netPay < 0                          ? "공제가 더 큼. 회수 필요"
                        : row.taxMode == TaxMode::withholding33 ? "세전 지급 − 원천징수"
                        : row.taxMode == TaxMode::vat10         ? "세전 지급 + 부가세"
                                                                : "세전 지급 그대로";
  std::string netFormula = valueRef(preTaxRow);
  // With a pre-tax pay of 100000 and taxes of -3000 and -300 this adds up to 96700; a VAT row
  // raises the sum instead.
  for (std::uint32_t r : taxRows) netFormula += "+" + valueRef(r);
  w.line({.label = "실이체액", .value = formulaValue(netFormula, row.netPay), .note = netNote, .kind = LineKind::total});
  w.endSection();

  // signature and notes
  w.skip(1);
  // From here on the rows come from the block helpers' return values and no longer from the
  // writer's cursor.
  std::uint32_t next = writeSignatureBlock(workbook, sheet, w.row(), kColumns, "위와 같이 지급 내역을 확인합니다.", options.madeOn,
                                           {{"지급자", ""}, {"소득자", row.name}}, options.signatureDataUrl);
  next = writeSectionHeading(workbook, sheet, next + 1, kColumns, "작성 안내");
  std::vector<std::string> notes;
  // The rounding note depends on the share basis. By the second text, 1001 won at 70% gives 1001 −
  // floor(300.3) = 701.
  notes.push_back(feeDeducted ? "정산분은 소수점까지 계산하고 마지막에 한 번만 반올림해요. 그래서 반올림된 지급 기준 금액에 "
                                "지급률을 직접 곱하면 1원 차이가 날 수 있어요."
                              : "정산분 = 총 원화 − floor(총 원화 × (1 − 지급률)).");
  notes.push_back(
      "세금 방식은 받는 곳마다 달라요. 원천징수는 (정산분 + MC비 + 지원금), 부가세는 (정산분 + MC비)를 "
      "기준으로 하고 지원금·공제는 부가세 뒤에 더하고 빼요.");
  notes.push_back("금액이 음수(−)이면 빼는 금액이에요.");
  writeNoteBlock(workbook, sheet, next, kColumns, notes);
  applyPageSetup(sheet, {.onePage = true});
}

}  // namespace moasem::workbooks
