/*
 * Builds the workbook that settles one agency: a statement sheet with its details, member rows,
 * transfer amounts and signatures, and a per-round sheet when some member has round data. The
 * entry point finds the recipient and its member rows in a finished settlement, and the sheet
 * writers only lay them out. Sections are written top to bottom, because each one starts from the
 * row where the previous one ended. Amounts come from the settlement; formulas are stored with
 * those amounts so that the sheet shows how they add up.
 */
#include "outputs/agency/agency_statement.h"

#include <algorithm>

#include "base/text.h"
#include "base/user_error.h"
#include "engine/common/won_text.h"
#include "outputs/agency/table_rows.h"
#include "outputs/common/agency_fee_texts.h"
#include "outputs/workbooks/sheet_cells.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem {
namespace {

using workbooks::Look;
using workbooks::put;
using xlsx::HorizontalAlignment;
namespace numfmt = workbooks::numfmt;
namespace palette = workbooks::palette;

// Passed to writeNoteBlock for the statement sheet; the round sheet derives its own value from its
// column count.
constexpr std::size_t kNoteCharsPerLine = 110;

// Only the text is folded to lower case, so the suffix must already be lower-case: "SkyENT"
// matches "ent", but nothing with letters would match "ENT". Bytes outside A-Z are compared
// unchanged.
bool endsWithAsciiCaseless(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  std::string_view tail = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// The kind is compared as well as the name, so another sort of recipient with the same name is not
// picked. The result refers into payout, which must outlive it. An unknown name ends in a
// UserError.
const Recipient& agencyRecipient(const SettlementResult& payout, std::string_view name) {
  for (const auto& r : payout.recipients)
    if (r.kind == "agency" && r.name == name) return r;
  throw UserError("「" + std::string(name) +
                  "」은(는) 이체 목록에 있는 엔터가 아니에요. 시즌 설정에 엔터로 등록했는지, 소속 BJ 가 있는지 확인해 "
                  "주세요.");
}

// A row must both be paid to the agency and be listed among its members; a listed member who is
// paid elsewhere is left out. The pointers refer into payout.rows and keep its order, which then
// sets the order in both sheets.
std::vector<const SettlementRow*> membersOf(const SettlementResult& payout, const Recipient& agency) {
  std::vector<const SettlementRow*> members;
  for (const auto& row : payout.rows)
    if (row.payee == agency.name && std::find(agency.members.begin(), agency.members.end(), row.name) != agency.members.end())
      members.push_back(&row);
  return members;
}

std::string won(std::int64_t krw) { return groupedDigits(krw) + "원"; }

// ---- sheet "엔터 정산서" --------------------------------------------------

struct StatementLayout {
  bool mc = false;
  std::uint32_t columns = 0;
  // Column numbers start at 1, and 0 means not placed. mcColumn stays 0 when mc is false, so test
  // mc before using it. Columns 1 to 4 are fixed as name, gross, base and rate.
  std::uint32_t share = 5, mcColumn = 0, support = 0, deduction = 0, preTax = 0;
};

// One member with a nonzero MC fee is enough to add the column for everybody. Without it support,
// deduction and pre-tax are columns 6, 7 and 8; with it MC takes 6 and they move to 7, 8 and 9.
// The pre-tax column is the last, so its number is also the table's width.
StatementLayout layoutFor(const std::vector<const SettlementRow*>& members) {
  StatementLayout l;
  for (const auto* m : members) l.mc = l.mc || m->mcFeeKrw != 0;
  std::uint32_t c = 6;
  if (l.mc) l.mcColumn = c++;
  l.support = c++;
  l.deduction = c++;
  l.preTax = c;
  l.columns = c;
  return l;
}

// Writes one label and value per row and returns the first row after them. The note and the
// automatic memo get a row only when they have text.
std::uint32_t writeInfoSection(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, std::uint32_t columns, const Recipient& agency,
                               const std::string& season) {
  row = workbooks::writeSectionHeading(book, sheet, row, columns, "① 받는 곳(엔터) 정보");
  std::vector<std::pair<std::string, std::string>> lines = {
      {"엔터", agency.name},
      {"시즌", season},
      {"세금 방식", agency.taxModeLabel},
      {"계좌", trim(agency.account).empty() ? "(미입력)" : agency.account},
      {"사업자번호", trim(agency.bizNo).empty() ? "(미입력)" : agency.bizNo},
  };
  if (!trim(agency.note).empty()) lines.emplace_back("비고", agency.note);
  std::string autoNotes = workbooks::joinPresent(agency.autoNotes);
  if (!autoNotes.empty()) lines.emplace_back("자동 메모", autoNotes);

  Look label;
  label.bold = true;
  label.horizontal = HorizontalAlignment::Center;
  label.fill = palette::HEADER;
  Look value;
  value.horizontal = HorizontalAlignment::Left;
  value.indent = 1;
  value.wrap = true;
  std::uint32_t first = row;
  for (const auto& [l, v] : lines) {
    put(book, sheet, row, 1, l, label);
    put(book, sheet, row, 2, v, value);
    // Cells covered by a merge keep their own styles, so they are styled too and the box looks the
    // same across its whole width.
    for (std::uint32_t c = 3; c <= columns; ++c) sheet.setStyle(row, c, workbooks::lookStyle(book, value));
    sheet.merge(row, 2, row, columns);
    sheet.rowHeights[row] = 21;
    ++row;
  }
  workbooks::applyTableBox(book, sheet, {first, 1, row - 1, columns});
  return row;
}

// What later steps need from the member table: the header row for the page setup, the total row
// for the next section's position and formula, and whether there are members behind that total.
struct MemberTable {
  std::uint32_t header = 0;
  std::uint32_t totalRow = 0;
  bool hasMembers = false;
};

// Writes one row per member and a total row directly below. Unlike the other section writers it
// returns the table's position instead of the next free row, so the caller continues from totalRow
// + 1.
MemberTable writeMemberSection(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, const StatementLayout& l,
                               const std::vector<const SettlementRow*>& members) {
  row = workbooks::writeSectionHeading(book, sheet, row, l.columns, "② 소속 BJ 지급 내역");
  MemberTable t;
  t.header = row;
  // The order here must follow the columns assigned by layoutFor, including the optional MC column
  // in sixth place; otherwise headers and amounts drift apart.
  std::vector<std::string> headers = {"BJ", "총 후원 (원)", "지급 기준 금액 (원)", "지급률 (%)", "정산분 (원)"};
  if (l.mc) headers.push_back("MC비 (원)");
  for (const char* h : {"지원금 (원)", "공제 (원)", "세전 지급 (원)"}) headers.push_back(h);
  agency::writeTableHeader(book, sheet, row, headers);
  ++row;
  std::uint32_t first = row;
  std::int64_t gross = 0, base = 0, share = 0, mc = 0, support = 0, deduction = 0, preTax = 0;
  for (const SettlementRow* m : members) {
    agency::putDataCell(book, sheet, row, 1, m->name);
    agency::putDataCell(book, sheet, row, 2, m->grossKrw, numfmt::MONEY);
    agency::putDataCell(book, sheet, row, 3, m->baseKrw, numfmt::MONEY);
    // The rate is held as a percentage and written as a fraction, so 40 becomes 0.4.
    agency::putDataCell(book, sheet, row, 4, workbooks::numberValue(m->ratePct / 100), numfmt::RATE);
    agency::putDataCell(book, sheet, row, l.share, m->shareKrw, numfmt::MONEY);
    if (l.mc) agency::putDataCell(book, sheet, row, l.mcColumn, m->mcFeeKrw, numfmt::MONEY);
    agency::putDataCell(book, sheet, row, l.support, m->supportTotal, numfmt::MONEY);
    // Deductions are written as negative numbers, which lets the pre-tax formula add every term. A
    // share of 100000, support of 3000 and a deduction of 700 give 100000 + 3000 + (-700) =
    // 102300.
    agency::putDataCell(book, sheet, row, l.deduction, -m->deductionTotal, numfmt::MONEY);
    // In row 12 this gives E12+F12+G12 without the MC column and E12+F12+G12+H12 with it. The
    // settlement's own pre-tax amount is stored with the formula.
    std::string formula = xlsx::cellRef(row, l.share);
    if (l.mc) formula += "+" + xlsx::cellRef(row, l.mcColumn);
    formula += "+" + xlsx::cellRef(row, l.support) + "+" + xlsx::cellRef(row, l.deduction);
    agency::putDataCell(book, sheet, row, l.preTax, workbooks::formulaValue(formula, m->preTaxKrw), numfmt::MONEY);
    gross += m->grossKrw;
    base += m->baseKrw;
    share += m->shareKrw;
    mc += m->mcFeeKrw;
    support += m->supportTotal;
    // Subtracted so that the sum has the same sign as the cells above it.
    deduction -= m->deductionTotal;
    preTax += m->preTaxKrw;
    ++row;
  }
  std::uint32_t last = row - 1;
  t.hasMembers = !members.empty();
  t.totalRow = row;
  agency::putTotalCell(book, sheet, row, 1, "합계");
  agency::putTotalCell(book, sheet, row, 2, agency::columnSum(2, first, last, gross), numfmt::MONEY);
  agency::putTotalCell(book, sheet, row, 3, agency::columnSum(3, first, last, base), numfmt::MONEY);
  // Rates cannot be added up, so the cell stays blank but still gets the total row's style.
  agency::putTotalCell(book, sheet, row, 4, std::monostate{});
  agency::putTotalCell(book, sheet, row, l.share, agency::columnSum(l.share, first, last, share), numfmt::MONEY);
  if (l.mc) agency::putTotalCell(book, sheet, row, l.mcColumn, agency::columnSum(l.mcColumn, first, last, mc), numfmt::MONEY);
  agency::putTotalCell(book, sheet, row, l.support, agency::columnSum(l.support, first, last, support), numfmt::MONEY);
  agency::putTotalCell(book, sheet, row, l.deduction, agency::columnSum(l.deduction, first, last, deduction), numfmt::MONEY);
  agency::putTotalCell(book, sheet, row, l.preTax, agency::columnSum(l.preTax, first, last, preTax), numfmt::MONEY);
  workbooks::outlineRange(book, sheet, {t.header, 1, t.totalRow, l.columns}, workbooks::mediumOutline());
  return t;
}

// One row of the transfer section. The kind affects only the look: a subtotal has a bold amount,
// and the total also gets larger type, a fill and a double line on top.
struct AmountLine {
  std::string label;
  xlsx::CellValue value;
  std::string note;
  enum Kind { plain, subTotal, total } kind = plain;
};

// Collects the rows first and then writes them in one loop. The pre-tax sum, agency fee and tax
// must stay the first three, in adjacent rows, because the transfer formula refers to them by
// position.
std::uint32_t writeAmountSection(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, const StatementLayout& l, const MemberTable& table,
                                 const Recipient& agency, const std::vector<const SettlementRow*>& members) {
  row = workbooks::writeSectionHeading(book, sheet, row, l.columns, "③ 이체 금액");
  std::uint32_t header = row;
  agency::writeTableHeader(book, sheet, row, {"구분", "금액 (원)", "비고"});
  // The table has three real columns, but the sheet is 8 or 9 wide. The remaining header cells are
  // styled and then merged into the note column.
  for (std::uint32_t c = 4; c <= l.columns; ++c)
    sheet.setStyle(row, c, workbooks::lookStyle(book, [] {
                     Look h = workbooks::headerLook();
                     h.size = 10;
                     return h;
                   }()));
  if (l.columns > 3) sheet.merge(row, 3, row, l.columns);
  ++row;

  std::vector<std::string> names;
  for (const auto* m : members) names.push_back(m->name);
  std::uint32_t first = row;
  std::vector<AmountLine> lines;
  // With members the amount points at the member table's total cell, so a change there carries
  // through. Without members the plain number is written.
  lines.push_back(
      {"소속 BJ 세전 합계",
       table.hasMembers ? workbooks::formulaValue(xlsx::cellRef(table.totalRow, l.preTax), agency.preTaxKrw) : xlsx::CellValue(agency.preTaxKrw),
       workbooks::joined(names, ", ") + " 세전 지급 합", AmountLine::subTotal});
  std::string feeNote = "소속 BJ 지급 기준 금액 " + agencyFeeFormulaText(agency) + " (회사 부담)";
  if (agency.agencyFeeP2pKrw > 0) feeNote += " · P2P 사이트 후원 " + won(agency.agencyFeeP2pKrw) + "은 엔터피 없음";
  lines.push_back({"엔터피 (" + agencyFeeRateText(agency) + ")", agency.agencyFeeKrw, feeNote});
  // Each branch adds exactly one row, which keeps three terms in the transfer formula whatever the
  // tax mode.
  if (agency.taxMode == TaxMode::vat10) {
    std::int64_t memberVat = 0;
    for (const auto* m : members) memberVat += m->vatKrw;
    // The fee's share of the VAT is the remainder after the members' VAT, so the two parts in the
    // note always add up to the amount shown: 15000 in total with 12000 from members leaves 3000
    // for the fee.
    lines.push_back({"부가세 (10%)", agency.vatKrw,
                     "소속 BJ 부가세 " + won(memberVat) + " + 엔터피 부가세 " + won(agency.vatKrw - memberVat) + " (BJ마다 반올림)"});
  } else if (agency.taxMode == TaxMode::withholding33) {
    std::int64_t memberTax = 0;
    for (const auto* m : members) memberTax += m->incomeTax + m->localTax;
    // Withholding is written negative because the transfer formula only adds. The members' part
    // joins income tax and local tax, and the fee's part is again the remainder.
    lines.push_back({"원천징수 (3.3%)", -agency.withholdingKrw,
                     "소속 BJ 원천징수 " + won(memberTax) + " + 엔터피 원천징수 " + won(agency.withholdingKrw - memberTax)});
  } else {
    // The zero row is needed even without tax, since the formula would otherwise pick up the wrong
    // cell.
    lines.push_back({"세금", std::int64_t{0}, "원천징수·부가세 없음"});
  }
  // With first = 20 this is B20+B21+B22. For example, 100000 pre-tax, a fee of 10000 and
  // withholding of -3630 give a transfer of 106370.
  std::string sum = xlsx::cellRef(first, 2) + "+" + xlsx::cellRef(first + 1, 2) + "+" + xlsx::cellRef(first + 2, 2);
  // Only a transfer below zero gets the note about recovering money; exactly 0 keeps the ordinary
  // one.
  lines.push_back({"실이체액", workbooks::formulaValue(sum, agency.transferKrw),
                   agency.transferKrw < 0 ? "공제가 더 큼. 회수 필요" : "세전 합계 + 엔터피 + 부가세 − 원천징수", AmountLine::total});

  for (const AmountLine& line : lines) {
    bool total = line.kind == AmountLine::total;
    Look label;
    label.bold = true;
    label.horizontal = HorizontalAlignment::Center;
    label.fill = palette::HEADER;
    label.size = total ? 11 : 10;
    Look value;
    value.horizontal = HorizontalAlignment::Right;
    value.numberFormat = numfmt::MONEY;
    value.bold = line.kind != AmountLine::plain;
    value.size = total ? 14 : 10;
    Look note;
    note.size = 9;
    note.color = palette::MUTED;
    note.wrap = true;
    note.horizontal = HorizontalAlignment::Left;
    // Borders and the total's fill must be set before the put calls below, which turn these looks
    // into cell styles.
    for (Look* look : {&label, &value, &note}) {
      look->border = workbooks::thinBox();
      if (total) {
        look->fill = palette::HEADER;
        look->border.top = workbooks::doubleOutline();
      }
    }
    put(book, sheet, row, 1, line.label, label);
    put(book, sheet, row, 2, line.value, value);
    put(book, sheet, row, 3, line.note, note);
    for (std::uint32_t c = 4; c <= l.columns; ++c) sheet.setStyle(row, c, workbooks::lookStyle(book, note));
    if (l.columns > 3) sheet.merge(row, 3, row, l.columns);
    sheet.rowHeights[row] = total ? 32 : 22;
    ++row;
  }
  workbooks::outlineRange(book, sheet, {header, 1, row - 1, l.columns}, workbooks::mediumOutline());
  return row;
}

void writeStatementSheet(xlsx::Workbook& book, const Recipient& agency, const std::vector<const SettlementRow*>& members,
                         const AgencyStatementOptions& options) {
  xlsx::Sheet& sheet = book.addSheet("엔터 정산서");
  sheet.tabColor = palette::MONEY_INK;
  StatementLayout l = layoutFor(members);
  // The widths follow the same MC choice as layoutFor: five fixed, one optional and three more
  // make 8 or 9, equal to l.columns.
  std::vector<double> widths = {22, 20, 34, 10, 15};
  if (l.mc) widths.push_back(13);
  for (double w : {13.0, 13.0, 16.0}) widths.push_back(w);
  workbooks::setColumnWidths(sheet, widths);

  std::string title = agencyStatementTitle(agency.name);
  std::uint32_t row = workbooks::writeTitleBlock(book, sheet, l.columns, workbooks::tagWithDocNo(title, options.docNo), "엔터정산서", options.title);
  row = writeInfoSection(book, sheet, row, l.columns, agency, options.title);
  MemberTable table = writeMemberSection(book, sheet, row, l, members);
  row = writeAmountSection(book, sheet, table.totalRow + 1, l, table, agency, members);
  row = workbooks::writeSignatureBlock(book, sheet, row + 1, l.columns, "위와 같이 정산 내역을 확인합니다.", options.madeOn,
                                       {{"지급자", ""}, {"받는 곳", agency.name}}, options.signatureDataUrl);
  row = workbooks::writeSectionHeading(book, sheet, row + 1, l.columns, "작성 안내");
  workbooks::writeNoteBlock(book, sheet, row, l.columns,
                            {"엔터피는 소속 BJ 지급 기준 금액 × 엔터피 % 로, 회사가 따로 부담해요. 소속 BJ 몫에서 떼지 않아요.",
                             "소속 BJ 몫은 엔터로 모아서 한 번에 이체해요. 금액이 음수(−)이면 빼는 금액이에요."},
                            kNoteCharsPerLine);
  sheet.showGridLines = false;
  // The first flag is set only when the MC column makes the table 9 wide. The header row is known
  // only after the member table has been written, so this comes late.
  workbooks::applyPageSetup(sheet, {l.columns > 8, false, table.header});
}

// ---- sheet "회차별" ---------------------------------------------------------

void writeRoundSheet(xlsx::Workbook& book, const std::string& agencyName, const std::vector<const BjRoundBreakdown*>& breakdowns,
                     const AgencyStatementOptions& options) {
  // Each distinct source label gets one column, in the order first met. Labels are taken from the
  // members' season totals, not from the single rounds.
  std::vector<std::string> labels;
  for (const auto* b : breakdowns)
    for (const auto& s : b->total.sources)
      if (std::find(labels.begin(), labels.end(), s.label) == labels.end()) labels.push_back(s.label);
  std::vector<std::string> headers = {"BJ", "회차"};
  for (const auto& label : labels) headers.push_back(label + " (원)");
  for (const char* h : {"지급 기준 금액 (원)", "지급률 (%)", "정산분 (원)"}) headers.push_back(h);
  auto columns = static_cast<std::uint32_t>(headers.size());

  xlsx::Sheet& sheet = book.addSheet("회차별");
  std::vector<double> widths = {12, 12};
  for (std::size_t i = 2; i < headers.size(); ++i) widths.push_back(agency::headerWidth(headers[i], 14, 24));
  workbooks::setColumnWidths(sheet, widths);
  workbooks::writeTitleBlock(book, sheet, columns, agencyName + " 회차별 정산", "회차별 정산 내역", agencyName + " · " + options.title);
  // The header row is fixed instead of following the title block's result, so the title block must
  // end above row 5. The freeze and page setup rely on the same number.
  constexpr std::uint32_t kHeaderRow = 5;
  agency::writeTableHeader(book, sheet, kHeaderRow, headers);
  std::uint32_t row = kHeaderRow + 1;

  // Writes at the current row and advances it, so calls must come in display order. The total flag
  // selects both the cell style and the text in the round column.
  auto writeLine = [&](const std::string& name, const RoundShare& share, bool total) {
    auto cell = [&](std::uint32_t column, xlsx::CellValue value, const std::string& format) {
      if (total) agency::putTotalCell(book, sheet, row, column, std::move(value), format);
      else agency::putDataCell(book, sheet, row, column, std::move(value), format);
    };
    cell(1, name, numfmt::COUNT);
    cell(2, total ? std::string("합계") : share.round, numfmt::COUNT);
    std::uint32_t c = 3;
    // Every label column is filled even if this round has no such source: it gets 0, and the later
    // cells stay under their headers. Sources sharing a label are added together.
    for (const auto& label : labels) {
      std::int64_t gross = 0;
      for (const auto& s : share.sources)
        if (s.label == label) gross += s.grossKrw;
      cell(c++, gross, numfmt::COUNT);
    }
    cell(c++, share.baseKrw, numfmt::COUNT);
    cell(c++, workbooks::numberValue(share.ratePct / 100), numfmt::RATE);
    cell(c, share.shareKrw, numfmt::COUNT);
    ++row;
  };
  // The closing line uses the member's own total and not the sum of the rounds, which are rounded
  // one by one. At 33.3%, two rounds of 100 round to 33 each, or 66, while 200 at once rounds to
  // 67.
  for (const auto* b : breakdowns) {
    for (const auto& r : b->rounds) writeLine(b->name, r, false);
    writeLine(b->name, b->total, true);
  }
  workbooks::outlineRange(book, sheet, {kHeaderRow, 1, row - 1, columns}, workbooks::mediumOutline());
  // The note width grows by 12 per column with a floor of 60: seven columns give 84.
  workbooks::writeNoteBlock(book, sheet, row + 1, columns,
                            {"합계 줄은 시즌 전체를 한 번에 계산한 실제 지급 금액이에요. 회차 줄은 회차마다 반올림해서 "
                             "더하면 몇 원 다를 수 있어요. MC비 · 지원금 · 공제는 시즌 단위라 「엔터 정산서」 시트에 "
                             "있어요."},
                            std::max<std::size_t>(60, columns * 12));
  sheet.freeze = {kHeaderRow, 0};
  sheet.showGridLines = false;
  workbooks::applyPageSetup(sheet, {columns > 8, false, kHeaderRow});
}

}  // namespace

// Avoids saying the agency word twice: "하늘" becomes "하늘 엔터 정산서", while "하늘엔터" becomes "하늘엔터 정산서".
// Korean endings are compared exactly and English ones without regard to case. Outer spaces are
// ignored for the comparison but stay in the title.
std::string agencyStatementTitle(std::string_view agencyName) {
  std::string name(agencyName);
  std::string_view t = trimView(agencyName);
  for (std::string_view suffix : {"엔터", "엔터테인먼트"})
    if (t.size() >= suffix.size() && t.substr(t.size() - suffix.size()) == suffix) return name + " 정산서";
  for (std::string_view suffix : {"ent", "ent.", "entertainment", "entertainment."})
    if (endsWithAsciiCaseless(t, suffix)) return name + " 정산서";
  return name + " 엔터 정산서";
}

// The recipient is looked up first, so an unknown agency throws before any workbook exists. The
// rows and breakdowns are used through pointers into payout and options, which need to live only
// until this returns.
xlsx::Workbook buildAgencyStatementWorkbook(const SettlementResult& payout, std::string_view agencyName, const AgencyStatementOptions& options) {
  const Recipient& agency = agencyRecipient(payout, agencyName);
  std::vector<const SettlementRow*> members = membersOf(payout, agency);
  xlsx::Workbook book = workbooks::newWorkbook(options.font);
  book.properties.title = agencyStatementTitle(agency.name);
  writeStatementSheet(book, agency, members, options);

  std::vector<const BjRoundBreakdown*> withRounds;
  // Takes the first breakdown with rounds for each member, in the members' order. Members without
  // one are skipped, and if none has any, the round sheet is not created.
  for (const auto* m : members)
    for (const auto& b : options.rounds)
      if (b.name == m->name && !b.rounds.empty()) {
        withRounds.push_back(&b);
        break;
      }
  if (!withRounds.empty()) writeRoundSheet(book, agency.name, withRounds, options);
  // These two steps work on the whole workbook, so they come after the last sheet has been added.
  workbooks::applyWatermark(book, options.watermark);
  workbooks::finishWorkbook(book);
  return book;
}

}  // namespace moasem
