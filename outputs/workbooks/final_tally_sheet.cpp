// "최종 집계": one row per settlement row, the agency-fee rows, the totals,
// the season's profit and loss and the signature block.

#include <algorithm>

#include "base/json.h"
#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "outputs/workbooks/season_tally_workbook.h"
#include "outputs/workbooks/sheet_cells.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem::workbooks {
namespace {

using xlsx::HorizontalAlignment;

// Names a column by meaning. Its sheet position comes from the order of kColumns and from what
// Layout leaves out, never from the enum value.
enum class Col {
  bj,
  agency,
  basis,
  quantity,
  base,
  rate,
  share,
  mc,
  support,
  deduction,
  preTax,
  fee,
  taxMode,
  vat,
  withholding,
  transfer,
  companyShare,
  note,
  autoNotes
};

struct Column {
  Col col;
  const char* header;
  double width;
  HorizontalAlignment align;
};

constexpr HorizontalAlignment L = HorizontalAlignment::Left, C = HorizontalAlignment::Center, R = HorizontalAlignment::Right;

// The order here is the order on the sheet. The total row and the profit block also address
// columns by fixed number (1 to 7), and the row height calculation repeats the widths 20 and 36 of
// the two note columns, so changes here must be carried over there.
constexpr Column kColumns[] = {
    {Col::bj, "BJ", 14, L},
    {Col::agency, "소속", 12, L},
    {Col::basis, "기준", 9, C},
    {Col::quantity, "수량", 11, R},
    {Col::base, "지급 기준 금액 (원)", 17, R},
    {Col::rate, "지급률 (%)", 9, R},
    {Col::share, "정산분 (원)", 15, R},
    {Col::mc, "MC비 (원)", 13, R},
    {Col::support, "지원금 (원)", 13, R},
    {Col::deduction, "공제 (원)", 13, R},
    {Col::preTax, "세전 지급 (원)", 16, R},
    {Col::fee, "엔터피 (원)", 13, R},
    {Col::taxMode, "세금 방식", 14, C},
    {Col::vat, "부가세 (원)", 13, R},
    {Col::withholding, "원천징수 (원)", 13, R},
    {Col::transfer, "실이체액 (원)", 16, R},
    {Col::companyShare, "회사 몫 (원)", 15, R},
    {Col::note, "비고", 20, L},
    {Col::autoNotes, "자동 메모", 36, L},
};

// The columns shown: without company figures the company share is left out.
class Layout {
 public:
  // Hiding the company share shrinks the table from 19 to 18 columns and moves the two note
  // columns one place left, for example the manual note from 18 to 17.
  explicit Layout(bool hideProfit) {
    for (const auto& c : kColumns)
      if (!(hideProfit && c.col == Col::companyShare)) columns_.push_back(c);
  }
  const std::vector<Column>& columns() const { return columns_; }
  std::uint32_t count() const { return static_cast<std::uint32_t>(columns_.size()); }
  // 0 when the column is not shown.
  std::uint32_t at(Col col) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (columns_[i].col == col) return static_cast<std::uint32_t>(i + 1);
    return 0;
  }
  // Takes the 1-based number that at() returns; 0 or a number above count() is out of bounds.
  const Column& column(std::uint32_t index) const { return columns_[index - 1]; }

 private:
  std::vector<Column> columns_;
};

// Whole values that numberValue turns into an integer get grouped digits; the rest are printed in
// the shortest form of the double.
std::string numberText(double value) {
  xlsx::CellValue v = numberValue(value);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return groupedDigits(*i);
  return formatShortestDouble(value);
}

// Builds a suffix such as " (그중 70% A · B 1,000원 / 60% C 500원)". It starts with its own space and
// is empty without groups, so callers append it unconditionally. Without receipts the won amounts
// drop out and only rates and names remain.
std::string codeGroupsText(const SettlementSummary& summary, bool withReceipts) {
  if (summary.codeGroups.empty()) return {};
  std::vector<std::string> parts;
  for (const auto& g : summary.codeGroups) {
    std::string part = percentNumberText(g.pct) + "% " + joined(g.names, " · ");
    if (withReceipts) part += " " + groupedDigits(g.receiptKrw) + "원";
    parts.push_back(part);
  }
  return " (그중 " + joined(parts, " / ") + ")";
}

// Strips plain spaces only, not tabs or other white space. A text of nothing but spaces becomes
// empty.
std::string trimmed(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return std::string(s.substr(a, b - a));
}

struct MemberTaxes {
  std::int64_t vat = 0, withholding = 0, netPay = 0;
};

// Sums the tax and net pay of member rows that are paid through this agency. Three conditions must
// hold: the agency is the payee, the row is not the agency's own, and the name is in its member
// list. The caller subtracts the result from the agency's totals, because these rows already stand
// in the table and would otherwise be counted twice.
MemberTaxes membersOf(const Recipient& agency, const std::vector<SettlementRow>& rows) {
  MemberTaxes out;
  for (const auto& row : rows)
    if (row.payee == agency.name && row.payee != row.name &&
        std::find(agency.members.begin(), agency.members.end(), row.name) != agency.members.end()) {
      out.vat += row.vatKrw;
      out.withholding += row.incomeTax + row.localTax;
      out.netPay += row.netPay;
    }
  return out;
}

// Writes cells by Col instead of by number and supplies the column's usual look. It keeps
// references only, so the workbook, sheet and layout must outlive it.
class TallyWriter {
 public:
  TallyWriter(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const Layout& layout) : workbook_(workbook), sheet_(sheet), layout_(layout) {}

  // Only for a column that is shown.
  Look lookOf(Col col) const {
    // A hidden column yields 0 here, which column() cannot take; callers therefore check at()
    // first or use a column that is never hidden.
    std::uint32_t c = layout_.at(col);
    const Column& column = layout_.column(c);
    bool text = col == Col::bj || col == Col::agency || col == Col::basis || col == Col::taxMode || col == Col::note || col == Col::autoNotes;
    Look look = cellLook(column.align, text ? "General" : numfmt::MONEY);
    if (col == Col::quantity) look.numberFormat = numfmt::COUNT;
    if (col == Col::rate) look.numberFormat = numfmt::RATE;
    if (col == Col::note || col == Col::autoNotes) look.wrap = true;
    if (col == Col::transfer) look.bold = true;
    return look;
  }

  void put(std::uint32_t row, Col col, xlsx::CellValue value) {
    // The check comes before lookOf because the look can be built only for a shown column.
    if (layout_.at(col)) put(row, col, std::move(value), lookOf(col));
  }
  // A hidden column is skipped silently, so the row code can write the company share without
  // asking whether it is shown.
  void put(std::uint32_t row, Col col, xlsx::CellValue value, const Look& look) {
    std::uint32_t c = layout_.at(col);
    if (c) workbooks::put(workbook_, sheet_, row, c, std::move(value), look);
  }
  // Meant for columns that are always present, as the row formulas use; a hidden one would give
  // column 0.
  std::string ref(std::uint32_t row, Col col) const { return xlsx::cellRef(row, layout_.at(col)); }

 private:
  xlsx::Workbook& workbook_;
  xlsx::Sheet& sheet_;
  const Layout& layout_;
};

// One line of the profit block. The kind decides its look: info lines are indented breakdowns of
// another line, subtotals get a bold amount, and the total also gets a fill and a double top
// border.
struct ProfitLine {
  std::string label;
  xlsx::CellValue value;
  std::string note;
  enum Kind { plain, info, subtotal, total } kind = plain;
  std::string numberFormat = numfmt::MONEY;
};

// Collects the lines from top to bottom and leaves out optional ones whose amount is 0. Money
// going out is negated, while the info breakdowns stay positive because they are already contained
// in another line and must not be added again. With hideProfit the company receipt, expenses,
// profit, margin and company share lines are all absent, but the tax and transfer lines remain.
std::vector<ProfitLine> profitLines(const SettlementResult& payout, bool hideProfit) {
  const SettlementSummary& s = payout.summary;
  const SeasonConfig& config = payout.config;
  const bool p2pOn = s.p2p && s.p2p->on;
  std::vector<ProfitLine> lines;
  lines.push_back(
      {"총 후원 매출", s.revenueGrossKrw, "후원 " + groupedDigits(s.revenueUnits) + " 단위 × " + numberText(config.unitKrw) + "원 (파일 전체)"});
  if (s.unownedKrw != 0)
    lines.push_back({"  그중 주인 없는 후원 (회사 몫)", s.unownedKrw,
                     "스트리머가 빈 후원 가운데 BJ 를 정하지 않은 금액. 매출에 들어 있고 누구에게도 지급하지 않아요", ProfitLine::info});
  // Shown only when fees changed the figure; otherwise it would repeat the gross line.
  if (s.revenueNetKrw != s.revenueGrossKrw) lines.push_back({"수수료 뺀 매출", s.revenueNetKrw, "출처별 수수료를 뺀 금액 (회사 수령액 기준)"});
  if (!hideProfit) {
    std::string note = "환전율(코드) " + percentNumberText(s.companyNetPct) + "%" + codeGroupsText(s, true);
    if (p2pOn && config.sourceFees.empty())
      note += " · P2P 사이트 후원 " + groupedDigits(s.p2p->krw) + "원은 " + percentNumberText(s.p2p->codePct) + "%";
    lines.push_back({"회사 수령액", s.companyReceiptKrw, note});
  }
  lines.push_back({"BJ 지급 (세전)", -s.payoutPreTaxTotal, "정산분 + MC비 + 지원금 − 공제 합계 (부가세 제외)"});
  if (s.mcFeeTotal != 0) lines.push_back({"  그중 MC비", s.mcFeeTotal, "BJ 지급 (세전)에 들어 있어요", ProfitLine::info});
  if (s.prizeTotal != 0)
    lines.push_back({"  그중 직급 상금", s.prizeTotal, "회차별 직급 × 직급별 상금. BJ 지급 (세전)에 들어 있어요", ProfitLine::info});
  if (s.agencyFeeTotal != 0) {
    std::string note = "소속 BJ 지급 기준 금액 × 엔터피 % (회사 부담)";
    if (p2pOn) {
      if (s.p2p->agencyFeeSavedKrw > 0) note += " · P2P 사이트 후원은 빼서 " + groupedDigits(s.p2p->agencyFeeSavedKrw) + "원 덜 나감";
      std::vector<std::string> normal, p2p, unconfirmed;
      for (const auto& site : s.p2p->sites) {
        const std::string label = site.label.empty() ? site.site : site.label;
        // Tested first, so an unknown site nobody has ruled on is listed as unconfirmed even if
        // its p2p flag is set. Of the rest, a ruled site without the flag counts as normal and a
        // flagged one as P2P; an unruled known site without the flag is not listed.
        const bool unknownUnruled = site.kind == "unknown" && !site.ruled;
        if (unknownUnruled) unconfirmed.push_back(label);
        else if (site.ruled && !site.p2p) normal.push_back(label);
        else if (site.p2p) p2p.push_back(label);
      }
      if (!normal.empty()) note += " · 일반 후원으로 정한 사이트: " + joined(normal, ", ");
      if (!p2p.empty()) note += " · P2P 로 정한 사이트: " + joined(p2p, ", ");
      if (!unconfirmed.empty()) note += " · 확인 안 한 사이트(P2P 로 셈): " + joined(unconfirmed, ", ");
    }
    lines.push_back({"엔터피", -s.agencyFeeTotal, note});
  }
  if (!hideProfit) {
    std::vector<std::string> expenses;
    for (const auto& e : s.expenses) expenses.push_back((e.label.empty() ? std::string("지출") : e.label) + " " + groupedDigits(e.amount) + "원");
    lines.push_back({"운영 지출", -s.expenseTotal, expenses.empty() ? "입력된 지출 없음" : joined(expenses, " · ")});
    std::string profitNote = "회사 수령액 − BJ 지급";
    if (s.agencyFeeTotal != 0) profitNote += " − 엔터피";
    profitNote += " − 운영 지출";
    lines.push_back({"회사 이익", s.profitKrw, profitNote, ProfitLine::total});
    // Without a margin the cell holds the text "-". Otherwise the percentage becomes a fraction
    // for the rate format, so 25 is stored as 0.25 and shown as 25.0%.
    xlsx::CellValue margin = std::string("-");
    if (s.marginPct) margin = *s.marginPct / 100;
    lines.push_back({"이익률", margin, "회사 이익 ÷ 회사 수령액", ProfitLine::plain, numfmt::RATE});
    lines.push_back(
        {"  BJ별 회사 몫 합계", s.companyShareTotal,
         "위 표 「회사 몫」 합계. 회사 이익과의 차이 " + groupedDigits(s.profitKrw - s.companyShareTotal) + "원 = 표 밖 후원 · 반올림 − 운영 지출",
         ProfitLine::info});
  }
  if (s.vatTotal != 0)
    lines.push_back({"부가세 합계", s.vatTotal, "받는 곳에 더 보내는 금액이에요. 공급가액 기준이라 이익 계산에는 넣지 않아요", ProfitLine::subtotal});
  lines.push_back({"원천징수 예수금", s.withholdingTotal, "BJ 대신 세무서에 낼 금액 (이체 목록과 별도)", ProfitLine::subtotal});
  lines.push_back({"실제 이체 합계", s.netTransferTotal, "이체 목록 합계 (세전 지급 + 엔터피 + 부가세 − 원천징수)", ProfitLine::subtotal});
  return lines;
}

}  // namespace

// Fills the sheet from top to bottom: title in rows 1 to 4, basis note in 5, headers in 7, data
// from 8, then the total, the profit block and the signatures, each placed from where the block
// above ended. Row formulas refer to cells of their own row and the total row sums the data rows,
// so the row counter must not skip or repeat a row.
void writeFinalTallySheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const SettlementResult& payout, const SeasonPayoutOptions& options) {
  const Layout layout(options.hideProfit);
  const std::uint32_t columns = layout.count();
  const SettlementSummary& summary = payout.summary;
  sheet.tabColor = palette::BRAND;
  for (std::uint32_t c = 1; c <= columns; ++c) sheet.columnWidths[c] = layout.column(c).width;

  writeTitleBlock(workbook, sheet, columns, options.title + " 최종 정산 집계", "시즌 최종 집계표", joinPresent({options.title, options.period}));

  std::string basis = "기준: 1단위 " + numberText(payout.config.unitKrw) + "원 · 지급률은 " +
                      (payout.config.shareBasis == ShareBasis::net ? "수수료 뺀 금액" : "총 후원액") + "에 곱함 · 환전율 (코드) " +
                      percentNumberText(summary.companyNetPct) + "%" + codeGroupsText(summary, !options.hideProfit) +
                      " · 세금 방식은 받는 곳마다 · 엔터피 줄 = 소속 BJ 지급 기준 금액 × 엔터피 %";
  if (!options.hideProfit) basis += " · 회사 몫 = 그 BJ 후원 회사 수령 − 세전 지급 − 엔터피";
  basis += " · 기울임 지급률 = 아직 정하지 않아 0%로 계산";
  Look noteLook;
  noteLook.size = 9;
  noteLook.horizontal = HorizontalAlignment::Left;
  noteLook.wrap = true;
  put(workbook, sheet, 5, 1, "※ " + basis, noteLook);
  sheet.merge(5, 1, 5, columns);
  sheet.rowHeights[5] = 28;

  std::vector<std::string> headers;
  for (const auto& c : layout.columns()) headers.push_back(c.header);
  writeHeaderRow(workbook, sheet, 7, headers, 32);

  TallyWriter w(workbook, sheet, layout);
  std::uint32_t r = 8;
  for (const auto& row : payout.rows) {
    const bool none = row.basis == PayBasis::none;
    w.put(r, Col::bj, row.name + (row.isRepresentative ? " ★" : ""));
    // An agency of only spaces counts as none, but a real name is written untrimmed.
    w.put(r, Col::agency, trimmed(row.agency).empty() ? std::string("개인") : row.agency);
    w.put(r, Col::basis, row.isMcOnly ? std::string("MC비") : none ? std::string("고정") : row.basisLabel);
    // Pay without a basis has no quantity, base amount or rate, so these cells show "-" in a plain
    // right-aligned look; a 0 would read as a real figure.
    if (none) {
      w.put(r, Col::quantity, std::string("-"), cellLook(R));
      w.put(r, Col::base, std::string("-"), cellLook(R));
      w.put(r, Col::rate, std::string("-"), cellLook(R));
    } else {
      w.put(r, Col::quantity, row.quantity);
      w.put(r, Col::base, row.baseKrw);
      Look rate = w.lookOf(Col::rate);
      rate.italic = row.rateFrom == RateFrom::unset;
      w.put(r, Col::rate, row.ratePct / 100, rate);
    }
    w.put(r, Col::share, row.shareKrw);
    w.put(r, Col::mc, row.mcFeeKrw);
    w.put(r, Col::support, row.supportTotal);
    // Stored as a negative number so that the pre-tax formula can simply add its four cells:
    // 1,000,000 + 100,000 + 50,000 + (-30,000) = 1,120,000.
    w.put(r, Col::deduction, -row.deductionTotal);
    // The formula travels together with the amount already computed by the settlement, so both
    // must describe the same sum.
    w.put(
        r, Col::preTax,
        formulaValue(w.ref(r, Col::share) + "+" + w.ref(r, Col::mc) + "+" + w.ref(r, Col::support) + "+" + w.ref(r, Col::deduction), row.preTaxKrw));
    w.put(r, Col::fee, std::int64_t{0});
    w.put(r, Col::taxMode, row.taxModeLabel);
    w.put(r, Col::vat, row.vatKrw);
    // Negative for the same reason: with 1,120,000 before tax, no VAT and 36,960 withheld, the
    // transfer formula gives 1,083,040.
    w.put(r, Col::withholding, -(row.incomeTax + row.localTax));
    w.put(r, Col::transfer, formulaValue(w.ref(r, Col::preTax) + "+" + w.ref(r, Col::vat) + "+" + w.ref(r, Col::withholding), row.netPay));
    w.put(r, Col::companyShare, row.companyShareKrw);
    const std::string autoNotes = joined(row.autoNotes, " · ");
    w.put(r, Col::note, row.note);
    w.put(r, Col::autoNotes, autoNotes);
    // Half the column width is used as characters per line, since a Hangul character takes about
    // two width units: 10 for the note and 18 for the automatic notes. The longer text sets the
    // height at 14 points a line, at least 18, so one line gives 18 and three give 42.
    std::size_t lines = std::max(wrappedLines(row.note, 20 / 2), wrappedLines(autoNotes, 36 / 2));
    sheet.rowHeights[r] = std::max(18.0, 14.0 * static_cast<double>(lines));
    ++r;
  }
  // Agency fees follow as rows of their own, only for agencies that have a fee to receive.
  for (const auto& recipient : payout.recipients) {
    if (recipient.kind != "agency" || recipient.agencyFeeKrw == 0) continue;
    const MemberTaxes members = membersOf(recipient, payout.rows);
    Look italic = w.lookOf(Col::bj);
    italic.italic = true;
    w.put(r, Col::bj, std::string("엔터피"), italic);
    w.put(r, Col::agency, recipient.name);
    w.put(r, Col::basis, std::string("엔터피"));
    // An agency with several fee parts has no single rate to show, so the cell stays empty.
    if (recipient.agencyFeeParts.size() <= 1) w.put(r, Col::rate, recipient.agencyFeePct / 100);
    else w.put(r, Col::rate, std::monostate{});
    w.put(r, Col::fee, recipient.agencyFeeKrw);
    w.put(r, Col::taxMode, recipient.taxModeLabel);
    // Only the fee's own share of the tax is left here. If the agency's VAT is 150 and its member
    // rows hold 100 of it, this row shows 50; withholding and the transfer are reduced the same
    // way.
    const std::int64_t vat = recipient.vatKrw - members.vat;
    const std::int64_t withholding = -(recipient.withholdingKrw - members.withholding);
    w.put(r, Col::vat, vat);
    w.put(r, Col::withholding, withholding);
    w.put(r, Col::transfer,
          formulaValue(w.ref(r, Col::fee) + "+" + w.ref(r, Col::vat) + "+" + w.ref(r, Col::withholding), recipient.transferKrw - members.netPay));
    // Empty values still carry the column's look, which keeps the row formatted like the others.
    for (Col empty :
         {Col::quantity, Col::base, Col::share, Col::mc, Col::support, Col::deduction, Col::preTax, Col::companyShare, Col::note, Col::autoNotes})
      w.put(r, empty, std::monostate{});
    sheet.rowHeights[r] = 18;
    ++r;
  }
  // At this point r is the row after the last data row, where the total goes. With no data
  // lastData is 7 and dataRows is 0.
  const std::uint32_t firstData = 8, lastData = r - 1;
  const std::uint32_t dataRows = lastData + 1 - firstData;

  // Total row.
  Look total = totalLook();
  total.horizontal = HorizontalAlignment::Center;
  put(workbook, sheet, r, 1, std::string("합계"), total);
  // Styles the whole row first; the sums written later replace the look of their own cells, and
  // columns without a sum stay blank.
  for (std::uint32_t c = 2; c <= columns; ++c) sheet.setStyle(r, c, lookStyle(workbook, total));
  Look totalMoney = totalLook();
  totalMoney.horizontal = HorizontalAlignment::Right;
  totalMoney.numberFormat = numfmt::MONEY;
  std::int64_t baseSum = 0, shareSum = 0, supportSum = 0, deductionSum = 0;
  // Settlement rows are enough for these four sums, because agency-fee rows leave the same columns
  // empty. The deduction is subtracted to match the negative cells above.
  for (const auto& row : payout.rows) {
    baseSum += row.baseKrw;
    shareSum += row.shareKrw;
    supportSum += row.supportTotal;
    deductionSum -= row.deductionTotal;
  }
  const std::pair<Col, std::int64_t> sums[] = {
      {Col::base, baseSum},
      {Col::share, shareSum},
      {Col::mc, summary.mcFeeTotal},
      {Col::support, supportSum},
      {Col::deduction, deductionSum},
      {Col::preTax, summary.payoutPreTaxTotal},
      {Col::fee, summary.agencyFeeTotal},
      {Col::vat, summary.vatTotal},
      {Col::withholding, -summary.withholdingTotal},
      {Col::transfer, summary.netTransferTotal},
      {Col::companyShare, summary.companyShareTotal},
  };
  for (const auto& [col, value] : sums) {
    if (!layout.at(col)) continue;
    xlsx::CellValue cell = value;
    // With no data rows the range would run from row 8 to row 7 and take in the total cell itself,
    // a circular reference, so the plain value is written instead.
    if (dataRows > 0) {
      std::string column = xlsx::columnName(layout.at(col));
      cell = formulaValue("SUM(" + column + std::to_string(firstData) + ":" + column + std::to_string(lastData) + ")", value);
    }
    w.put(r, col, cell, totalMoney);
  }
  sheet.rowHeights[r] = 22;
  // Runs after the total row is styled, because it works on the borders already there and keeps
  // the double line above the total.
  applyTableBox(workbook, sheet, {7, 1, r, columns});

  // Profit and loss.
  std::uint32_t p = r + 2;
  const std::uint32_t profitStart = p;
  Look heading = headerLook();
  heading.size = 11;
  heading.wrap = false;
  heading.border = {};
  put(workbook, sheet, p, 1, std::string("시즌 손익"), heading);
  for (std::uint32_t c = 2; c <= columns; ++c) sheet.setStyle(p, c, lookStyle(workbook, heading));
  sheet.merge(p, 1, p, columns);
  sheet.rowHeights[p] = 22;
  ++p;
  for (const auto& line : profitLines(payout, options.hideProfit)) {
    const bool isTotal = line.kind == ProfitLine::total;
    Look label;
    label.horizontal = HorizontalAlignment::Left;
    label.bold = line.kind != ProfitLine::info;
    if (line.kind == ProfitLine::info) label.indent = 2;
    Look value;
    value.horizontal = HorizontalAlignment::Right;
    value.numberFormat = line.numberFormat;
    value.bold = line.kind == ProfitLine::subtotal || isTotal;
    Look note;
    note.size = 9;
    note.color = palette::MUTED;
    note.horizontal = HorizontalAlignment::Left;
    note.wrap = true;
    if (isTotal) {
      value.size = 12;
      // All three looks get the fill and the double line, so the total reads as one band across
      // its merged cells.
      for (Look* look : {&label, &value, &note}) {
        look->fill = palette::HEADER;
        look->border.top = doubleOutline();
      }
    }
    // The label takes columns 1 to 2, the amount 3 to 5 and the note 6 to the last column. Only
    // the right end moves when the company share is hidden. Covered cells are styled too, so fill
    // and borders span each merge.
    put(workbook, sheet, p, 1, line.label, label);
    sheet.setStyle(p, 2, lookStyle(workbook, label));
    put(workbook, sheet, p, 3, line.value, value);
    for (std::uint32_t c = 4; c <= 5; ++c) sheet.setStyle(p, c, lookStyle(workbook, value));
    put(workbook, sheet, p, 6, line.note, note);
    for (std::uint32_t c = 7; c <= columns; ++c) sheet.setStyle(p, c, lookStyle(workbook, note));
    sheet.merge(p, 1, p, 2);
    sheet.merge(p, 3, p, 5);
    sheet.merge(p, 6, p, columns);
    sheet.rowHeights[p] = isTotal ? 24 : 19;
    ++p;
  }
  // Comes after the loop, since setting a cell's style later would replace the outline; p is
  // already one past the last line.
  outlineRange(workbook, sheet, {profitStart, 1, p - 1, columns}, mediumOutline());

  // Starts after one blank row. Both names are empty, so each signer gets a line to sign on, and a
  // picture, if given, lands on the first signer's row.
  writeSignatureBlock(workbook, sheet, p + 1, columns, "위와 같이 시즌 정산 내역을 집계합니다.", options.madeOn, {{"작성자", ""}, {"확인자", ""}},
                      options.signatureDataUrl);
  sheet.freeze = {7, 0};
  PageOptions page{.landscape = true};
  // Up to 24 data rows, agency-fee rows included, the sheet is squeezed onto one page. From 25 on
  // it may run over several pages, and header row 7 is repeated on each.
  if (dataRows <= 24) page.onePage = true;
  else page.repeatRow = 7u;
  applyPageSetup(sheet, page);
}

}  // namespace moasem::workbooks
