/*
 * Lays a comparison out as a one-sheet workbook: title, summary, a table with one row per line,
 * notes and signatures. The blocks are written from top to bottom, and each writer takes the next
 * free row and hands back the row that the following step builds on. Column widths have to be set
 * before the blocks, because the heights of wrapped text are worked out from them. The table has
 * three fixed columns and then three for each metric, a rule that the widths, headers and lines
 * all follow.
 */
#include "outputs/ledger/ledger_check_workbook.h"

#include "base/text.h"
#include "engine/common/safe_file_name.h"
#include "engine/common/won_text.h"
#include "outputs/ledger/ledger_compare.h"
#include "outputs/ledger/ledger_metrics.h"
#include "outputs/ledger/ledger_texts.h"
#include "outputs/workbooks/sheet_cells.h"

namespace moasem::ledger {
namespace {

using workbooks::Look;
using workbooks::put;
using xlsx::HorizontalAlignment;
namespace palette = workbooks::palette;
namespace numfmt = workbooks::numfmt;

constexpr double kRowHeight = 20;
constexpr std::uint32_t kFixedColumns = 3;

// Two metrics give 3 + 3 * 2 = 9 columns.
std::uint32_t columnCount(const LedgerComparison& c) { return kFixedColumns + 3 * static_cast<std::uint32_t>(c.metrics.size()); }

// Width in characters of columns first..last.
double spanWidth(const xlsx::Sheet& sheet, std::uint32_t first, std::uint32_t last) {
  double width = 0;
  for (std::uint32_t c = first; c <= last; ++c) {
    auto it = sheet.columnWidths.find(c);
    // A column with no width set counts as 8.43 characters, so the sum is usable even if some
    // columns were never sized.
    width += it == sheet.columnWidths.end() ? 8.43 : it->second;
  }
  return width;
}

// Returns the row after the last summary line. It reads the sheet's column widths, so they must
// already be set.
std::uint32_t writeSummary(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, const LedgerComparison& c,
                           const LedgerCheckWorkbookOptions& options) {
  const std::uint32_t columns = columnCount(c);
  row = workbooks::writeSectionHeading(book, sheet, row, columns, "① 요약");
  std::vector<std::string> metricLabels;
  for (Metric m : c.metrics) metricLabels.emplace_back(metricLabel(m));
  std::vector<std::pair<std::string, std::string>> lines = {
      {"맞춘 파일", options.theirFile},
      {"맞춘 값", workbooks::joined(metricLabels, " · ")},
      {"결과", ledgerResultText(c)},
  };
  // A metric whose sum is 0 gets no line. That is also the case when differences cancel out, such
  // as +500 and -500, so the result line with its counts is the one that tells whether anything
  // differs.
  for (std::size_t m = 0; m < c.metrics.size(); ++m)
    if (c.diffSum[m] != 0)
      lines.emplace_back(std::string(metricLabel(c.metrics[m])) + " 차이 합",
                         groupedDigits(c.diffSum[m]) + std::string(metricUnit(c.metrics[m])) + " (내 파일 − 앱, 「다름」 줄만)");

  Look label = workbooks::headerLook();
  label.border = {};
  Look value;
  value.horizontal = HorizontalAlignment::Left;
  value.indent = 1;
  value.wrap = true;
  // The value is shown across the merged columns from 2 to the last, so their widths together
  // decide how much text fits on one line.
  auto perLine = static_cast<std::size_t>(spanWidth(sheet, 2, columns));
  const std::uint32_t first = row;
  for (const auto& line : lines) {
    put(book, sheet, row, 1, line.first, label);
    put(book, sheet, row, 2, line.second, value);
    // The cells covered by the merge are styled as well, so that the whole range is formatted and
    // not just its first cell.
    for (std::uint32_t col = 3; col <= columns; ++col) sheet.setStyle(row, col, workbooks::lookStyle(book, value));
    sheet.merge(row, 2, row, columns);
    std::size_t wrapped = workbooks::wrappedLines(line.second, perLine);
    sheet.rowHeights[row] = wrapped > 1 ? static_cast<double>(wrapped) * 14 + 6 : kRowHeight;
    ++row;
  }
  // row already points past the last summary line, hence row - 1 for the bottom of the box.
  workbooks::applyTableBox(book, sheet, {first, 1, row - 1, columns});
  return row;
}

// The two header rows; returns the first of them.
std::uint32_t writeTableHeader(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, const LedgerComparison& c) {
  Look header = workbooks::headerLook();
  const char* fixed[] = {"결과", "BJ (앱)", "내 파일 이름"};
  // The fixed headings are merged over both header rows, because they have no sub-headings beneath
  // them.
  for (std::uint32_t col = 1; col <= kFixedColumns; ++col) {
    put(book, sheet, row, col, fixed[col - 1], header);
    put(book, sheet, row + 1, col, std::monostate{}, header);
    sheet.merge(row, col, row + 1, col);
  }
  std::uint32_t col = kFixedColumns + 1;
  // Each metric's heading is merged over its three sub-columns: the first metric takes columns 4
  // to 6, the second 7 to 9. writeLine fills app, file and difference in this same order, so the
  // two must change together.
  for (Metric m : c.metrics) {
    put(book, sheet, row, col, std::string(metricLabel(m)) + " (" + std::string(metricUnit(m)) + ")", header);
    put(book, sheet, row, col + 1, std::monostate{}, header);
    put(book, sheet, row, col + 2, std::monostate{}, header);
    sheet.merge(row, col, row, col + 2);
    const char* sub[] = {"앱", "내 파일", "차이"};
    for (std::uint32_t k = 0; k < 3; ++k) put(book, sheet, row + 1, col + k, sub[k], header);
    col += 3;
  }
  sheet.rowHeights[row] = kRowHeight;
  sheet.rowHeights[row + 1] = kRowHeight;
  return row;
}

// A missing amount leaves the cell empty, while a real 0 is written as a number, so the two can be
// told apart on the sheet.
xlsx::CellValue amountValue(const std::optional<std::int64_t>& v) {
  if (!v) return std::monostate{};
  return *v;
}

void writeLine(xlsx::Workbook& book, xlsx::Sheet& sheet, std::uint32_t row, const LedgerLine& line) {
  Look status = workbooks::cellLook(HorizontalAlignment::Center);
  status.bold = line.status == LineStatus::diff;
  put(book, sheet, row, 1, std::string(statusLabel(line.status)), status);
  Look text = workbooks::cellLook(HorizontalAlignment::Left);
  // For a name found only in the file, compareLedger puts the file's name in line.name too. The
  // app column must stay empty then, or the sheet would claim that the app knows the name.
  bool fileOnly = line.status == LineStatus::onlyTheirs || line.status == LineStatus::excluded;
  put(book, sheet, row, 2, fileOnly ? std::string() : line.name, text);
  put(book, sheet, row, 3, theirNameText(line), text);
  Look money = workbooks::cellLook(HorizontalAlignment::Right, numfmt::MONEY);
  Look flagged = money;
  flagged.fill = palette::ISSUE_NEG;
  std::uint32_t col = kFixedColumns + 1;
  for (const auto& cell : line.cells) {
    put(book, sheet, row, col, amountValue(cell.app), money);
    put(book, sheet, row, col + 1, amountValue(cell.theirs), money);
    // The fill goes by the cell's own status, not the line's: a line marked as different can have
    // one metric that differs and another that matches.
    put(book, sheet, row, col + 2, amountValue(cell.diff), cell.status == LineStatus::diff ? flagged : money);
    col += 3;
  }
  sheet.rowHeights[row] = kRowHeight;
}

}  // namespace

std::string ledgerResultText(const LedgerComparison& c) {
  // The tolerance is taken from the constant the comparison uses, so the label follows if the
  // constant changes.
  std::string tol = std::to_string(kRoundTolerance);
  std::string text = "일치 " + std::to_string(c.count(LineStatus::match)) + " · " + tol + "원 차이 " + std::to_string(c.count(LineStatus::round)) +
                     " · 다름 " + std::to_string(c.count(LineStatus::diff)) + " · 내 파일에만 " + std::to_string(c.count(LineStatus::onlyTheirs));
  if (c.count(LineStatus::excluded) > 0) text += " · 뺀 출연자 " + std::to_string(c.count(LineStatus::excluded));
  return text + " · 앱에만 " + std::to_string(c.count(LineStatus::onlyApp));
}

xlsx::Workbook buildLedgerCheckWorkbook(const LedgerComparison& comparison, const LedgerCheckWorkbookOptions& options) {
  xlsx::Workbook book = workbooks::newWorkbook(options.font);
  xlsx::Sheet& sheet = book.addSheet("정산 대조표");
  const std::uint32_t columns = columnCount(comparison);
  std::vector<double> widths = {13, 18, 18};
  // One group of three widths per metric, matching the app, file and difference columns counted by
  // columnCount.
  for (std::size_t m = 0; m < comparison.metrics.size(); ++m)
    for (double w : {15.0, 15.0, 12.0}) widths.push_back(w);
  workbooks::setColumnWidths(sheet, widths);

  std::uint32_t row = workbooks::writeTitleBlock(book, sheet, columns, "직접 체크한 파일 대조표", "정산대조표", options.title, 6);
  row = writeSummary(book, sheet, row, comparison, options);
  row = workbooks::writeSectionHeading(book, sheet, row, columns, "② BJ별 대조 (다른 줄부터)");
  const std::uint32_t header = writeTableHeader(book, sheet, row, comparison);
  // The header fills the rows header and header + 1, so the first line goes to header + 2.
  row = header + 2;
  for (const auto& line : comparison.lines) writeLine(book, sheet, row++, line);
  // With no lines at all this is header + 1, and the box below closes around the header alone.
  const std::uint32_t last = row - 1;
  workbooks::applyTableBox(book, sheet, {header, 1, last, columns});

  // Starting at last + 2 leaves one empty row between the table and the notes.
  row =
      workbooks::writeNoteBlock(book, sheet, last + 2, columns,
                                {"차이 = 내 파일 − 앱. 0 이면 일치, 절댓값 1 이하는 반올림 차이로 본다.",
                                 "이름은 직급 표시(「[실장]」 「(팀장)」) · 띄어쓰기를 빼고 맞추고, 앱에서 같은 사람으로 묶은 이름도 따른다. "
                                 "내 파일에 같은 사람이 여러 줄이면 더해서 비교한다.",
                                 "「앱에만」은 앱이 계산했지만 내 파일에 없는 BJ, 「내 파일에만」은 그 반대다. 둘 다 이름 표기가 달라서일 수 있다."},
                                static_cast<std::size_t>(spanWidth(sheet, 1, columns)));
  row = workbooks::writeSignatureBlock(book, sheet, row + 1, columns, "위와 같이 정산 금액을 대조하였습니다.", options.madeOn,
                                       {{"확인자", ""}, {"작성자", ""}});

  // Every row without a height of its own gets the sheet's row height.
  for (std::uint32_t r = 1; r < row; ++r) sheet.rowHeights.emplace(r, kRowHeight);
  sheet.showGridLines = false;
  workbooks::applyPageSetup(sheet, {comparison.metrics.size() > 2, false, header});
  // Both header rows are repeated at the top of each printed page, since the sub-headings make no
  // sense without the metric above them.
  sheet.pageSetup.printTitleRows = xlsx::RowSpan{header, header + 1};
  book.properties.title = "정산대조표";
  workbooks::finishWorkbook(book);
  return book;
}

Bytes ledgerCheckWorkbookBytes(const LedgerComparison& comparison, const LedgerCheckWorkbookOptions& options) {
  return workbooks::workbookToBuffer(buildLedgerCheckWorkbook(comparison, options));
}

// A name of nothing but white space counts as missing, so a season called "  " gives way to the
// donation file's name.
std::string ledgerCheckTitle(std::string_view seasonName, std::string_view donationFileName) {
  if (!trimView(seasonName).empty()) return trim(seasonName);
  if (!trimView(donationFileName).empty()) return trim(donationFileName);
  return "시즌";
}

std::string ledgerCheckFileName(std::string_view title) { return "정산대조표_" + safeFileNamePart(title) + ".xlsx"; }

}  // namespace moasem::ledger
