/*
 * Writes a broadcaster's settlement with one row per round and a total row below. The columns for
 * donation sources come from the season total, and `writeLine` fills the same columns for rounds
 * and total alike. The total row shows the season's own figures rather than a sum of the rounds,
 * because rounding each round can make the two differ; a note under the table states that gap.
 */
#include "outputs/workbooks/round_sheet.h"

#include <algorithm>

#include "engine/common/date_text.h"
#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "engine/payout/round_label.h"
#include "outputs/workbooks/sheet_cells.h"
#include "outputs/xlsx/cell_ref.h"

namespace moasem::workbooks {
namespace {

using xlsx::HorizontalAlignment;

// Adds up all entries with this label, as a label may occur more than once. A source missing from
// a round gives 0, so the row keeps its column positions.
std::int64_t grossOf(const RoundShare& share, const std::string& label) {
  std::int64_t sum = 0;
  for (const auto& s : share.sources)
    if (s.label == label) sum += s.grossKrw;
  return sum;
}

// Signed for adding to the share: withholding is negative, VAT positive, and other modes give 0.
std::int64_t taxOf(const RoundShare& share, TaxMode mode) {
  if (mode == TaxMode::withholding33) return -share.withholdingKrw;
  if (mode == TaxMode::vat10) return share.vatKrw;
  return 0;
}

// Dates are keyed by the round as the files name it; the breakdown carries
// the normalised label.
const std::string* dateOf(const OrderedMap<std::string, std::string>& dates, const std::string& round) {
  // An exact name wins only if its date can be parsed; otherwise the first entry whose normalised
  // name matches and whose date parses is taken. The result points into `dates` and is null when
  // nothing fits.
  if (const std::string* date = dates.find(round); date && parseStoredDate(*date)) return date;
  for (const auto& [name, date] : dates)
    if (normalizedRoundLabel(name) == round && parseStoredDate(date)) return &date;
  return nullptr;
}

}  // namespace

void writeRoundSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const SettlementRow& row, const BjRoundBreakdown& rounds,
                     const GroupWorkbookOptions& options) {
  sheet.tabColor = palette::MONEY_INK;
  std::vector<std::string> labels;
  // Keeps each label once in order of first appearance, so A, B, A gives A, B. A source found only
  // in a round gets no column.
  for (const auto& s : rounds.total.sources)
    if (std::find(labels.begin(), labels.end(), s.label) == labels.end()) labels.push_back(s.label);

  std::vector<std::string> headers = {"회차"};
  for (const auto& label : labels) headers.push_back(label + " (원)");
  headers.push_back("지급 기준 금액 (원)");
  headers.push_back("지급률 (%)");
  headers.push_back("정산분 (원)");
  headers.push_back(row.taxMode == TaxMode::vat10 ? "부가세 (원)" : row.taxMode == TaxMode::withholding33 ? "원천징수 (원)" : "세금 (원)");
  headers.push_back("합계 (원)");
  // One column per source plus six fixed ones.
  const auto columns = static_cast<std::uint32_t>(headers.size());

  bool anyDate = false;
  for (const auto& round : rounds.rounds) anyDate = anyDate || dateOf(options.roundDates, round.round);
  std::vector<double> widths = {anyDate ? 16.0 : 10.0};
  // Width follows the header text between 14 and 26: 10 code points give 17, while 5 would give
  // 8.5 and are raised to 14.
  for (std::size_t i = 1; i < headers.size(); ++i)
    widths.push_back(std::max(14.0, std::min(26.0, static_cast<double>(textLength(headers[i])) * 1.7)));
  setColumnWidths(sheet, widths);

  std::string sub = row.name;
  if (!row.agency.empty()) sub += " · " + row.agency;
  sub += " · " + row.taxModeLabel + " · 지급률 " + percentNumberText(row.ratePct) + "% · " +
         (row.shareBasis == ShareBasis::net ? "수수료 뺀 금액 기준" : "총 후원액 기준");
  writeTitleBlock(workbook, sheet, columns, row.name + " 회차별 정산 내역", "회차별 정산 내역", sub);
  writeHeaderRow(workbook, sheet, 4, headers, 32);

  const Look center = cellLook(HorizontalAlignment::Center);
  const Look money = cellLook(HorizontalAlignment::Right, numfmt::MONEY);
  const Look rate = cellLook(HorizontalAlignment::Right, numfmt::RATE);
  // Counted from the right, since the number of sources varies. With two sources there are 8
  // columns, so share is 6, tax 7 and their sum 8. Adding a column after the share means changing
  // these.
  const std::uint32_t shareColumn = columns - 2, taxColumn = columns - 1;

  auto writeLine = [&](std::uint32_t r, const std::string& label, const RoundShare& share, bool total) {
    // Works on copies, so the total row's bold type and fill don't reach the shared looks.
    Look c = center, m = money, p = rate;
    if (total) {
      for (Look* look : {&c, &m, &p}) {
        look->bold = true;
        look->fill = palette::HEADER;
        look->border.top = doubleOutline();
      }
    }
    std::uint32_t col = 1;
    put(workbook, sheet, r, col++, label, c);
    for (const auto& l : labels) put(workbook, sheet, r, col++, grossOf(share, l), m);
    put(workbook, sheet, r, col++, share.baseKrw, m);
    put(workbook, sheet, r, col++, share.ratePct / 100, p);
    put(workbook, sheet, r, col++, share.shareKrw, m);
    const std::int64_t tax = taxOf(share, row.taxMode);
    put(workbook, sheet, r, col++, tax, m);
    // The formula adds the two cells just written in this row and stores the same sum as its
    // result.
    put(workbook, sheet, r, col, formulaValue(xlsx::cellRef(r, shareColumn) + "+" + xlsx::cellRef(r, taxColumn), share.shareKrw + tax), m);
    sheet.rowHeights[r] = total ? 22 : 18;
  };

  std::uint32_t r = 5;
  for (const auto& round : rounds.rounds) {
    std::string label = round.round;
    if (const std::string* date = dateOf(options.roundDates, round.round)) label += " (" + monthDayText(*date) + ")";
    writeLine(r++, label, round, false);
  }
  // After the loop `r` is the first row below the rounds, or row 5 when there are none.
  writeLine(r, "합계", rounds.total, true);
  applyTableBox(workbook, sheet, {4, 1, r, columns});

  std::string note = "합계 줄은 시즌 전체를 한 번에 계산한 실제 지급 금액이에요.";
  if (rounds.roundingGap != 0) {
    // Only the size of the gap is told, so the sign is dropped.
    std::int64_t gap = rounds.roundingGap < 0 ? -rounds.roundingGap : rounds.roundingGap;
    note += " 회차별 정산분은 회차마다 반올림해서, 더하면 합계와 " + groupedDigits(gap) + "원 차이가 나요.";
  }
  note += " MC비 · 지원금 · 공제는 시즌 단위라 「지급 명세」 시트에 있어요.";
  writeNoteBlock(workbook, sheet, r + 2, columns, {note}, std::max<std::size_t>(60, columns * 12));

  sheet.freeze = {4, 0};
  // Landscape starts at three sources, which make 9 columns.
  applyPageSetup(sheet, {.landscape = columns > 8, .repeatRow = 4u});
}

}  // namespace moasem::workbooks
