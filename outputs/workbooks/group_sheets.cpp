/*
 * Writes the summary sheet and the donation detail sheets of one group. The summary is a title
 * block and a boxed list of label and value pairs taken from the group's totals. The detail first
 * scans its rows to decide which optional columns appear, then writes a header row and one line
 * per donation from that column list. When the detail is split, the scan covers the whole list
 * once and each sheet gets the same columns with its own slice of rows.
 */
#include "outputs/workbooks/group_sheets.h"

#include <algorithm>
#include <span>

#include "engine/common/won_text.h"
#include "engine/import/compute_import.h"
#include "outputs/workbooks/sheet_cells.h"

namespace moasem::workbooks {
namespace {

using xlsx::HorizontalAlignment;

// Strips spaces and tabs only, and returns a view into `s`, so the result is valid no longer than
// the text behind it. " memo\t" stops at a = 1 and b = 5 and gives "memo"; a blank string meets in
// the middle and gives an empty view.
std::string_view trimmed(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

// Equal when `text` is `lower` with any ASCII letters in upper case.
bool equalsFolded(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Only the bytes A to Z are changed, so the bytes of a Korean name in UTF-8 pass through and
    // must match exactly.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// Runs for every donation line of every workbook: compared in place, nothing allocated.
bool isMemoHeader(std::string_view header) {
  const std::string_view h = trimmed(header);
  // The whole trimmed header must match: " Memo " counts as a memo column, "memo 2" does not.
  for (std::string_view name : {"기타", "메모", "비고", "note", "memo", "remark"})
    if (equalsFolded(h, name)) return true;
  return false;
}

// The first memo header decides even when its value is empty, so a filled memo column further on
// is not consulted. The result is a view into the row and must not outlive it.
std::string_view memoOf(const DonationRow& row) {
  for (const auto& [header, value] : row.passthrough)
    if (isMemoHeader(header)) return value;
  return {};
}

}  // namespace

// Copies the text, so the caller may keep it after the row is gone.
std::string donationMemo(const DonationRow& row) { return std::string(memoOf(row)); }

void writeGroupSummarySheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const GroupTotal& group, const GroupWorkbookOptions& options) {
  setColumnWidths(sheet, {20, 40});
  std::string title = groupTitle(group.name, group.isRepresentative, group.isUnassigned);
  writeTitleBlock(workbook, sheet, 2, title + " 정산 요약", "후원 정산 요약표", options.period);

  Look label = headerLook();
  const Look text = cellLook(HorizontalAlignment::Left);
  const Look number = cellLook(HorizontalAlignment::Right, numfmt::COUNT);
  Look big = number;
  big.bold = true;
  big.size = 11;

  // The first donor is shown as the top one without comparing amounts, so this relies on
  // `group.donors` arriving ranked. A donor without a nickname is shown by id, and a group without
  // donors keeps the "-".
  std::string top = "-";
  if (!group.donors.empty()) {
    const auto& first = group.donors.front();
    top = (first.nick.empty() ? first.id : first.nick) + " (" + groupedDigits(first.amount) + ")";
  }
  struct Line {
    std::string label;
    xlsx::CellValue value;
    // Points at one of the looks declared above, which live until the function returns.
    const Look* look;
  };
  const std::vector<Line> lines = {
      {"그룹(BJ)", group.name, &text},
      {"기간", options.period.empty() ? std::string("-") : options.period, &text},
      {"총 " + unitWord(options.unitKrw), group.totalAmount, &big},
      {"총 기여도", group.totalAmount2, &number},
      {"후원 건수", group.count, &number},
      {"고유 후원자", group.uniqueSubjects, &number},
      {"TOP 후원자", top, &text},
  };
  std::uint32_t r = 5;
  for (const auto& line : lines) {
    put(workbook, sheet, r, 1, line.label, label);
    put(workbook, sheet, r, 2, line.value, *line.look);
    sheet.rowHeights[r] = 22;
    ++r;
  }
  // After the loop `r` is one past the last line: seven lines from row 5 leave it at 12, so the
  // box ends at row 11.
  applyTableBox(workbook, sheet, {5, 1, r - 1, 2});
  applyPageSetup(sheet);
}

namespace {

enum class Col { round, time, id, nick, source, amount, score, contribution, memo, remark };
// Ties a header and width to the value its cells show. The order of these in the vector is the
// order on the sheet, for headers and cells alike.
struct Column {
  Col col;
  std::string header;
  double width;
};

// The columns of the detail, the same on every sheet it takes.
std::vector<Column> detailColumns(const std::vector<const DonationRow*>& rows, const GroupWorkbookOptions& options) {
  // One row with a value is enough to bring in an optional column; the other rows then leave their
  // cell there empty. Once a flag is true the `||` skips that check for the remaining rows.
  bool anyRound = false, anySource = false, anyScore = false, anyMemo = false;
  for (const DonationRow* each : rows) {
    const DonationRow& row = *each;
    anyRound = anyRound || !roundOfRow(row).empty();
    anySource = anySource || !row.source.empty();
    anyScore = anyScore || row.score.has_value();
    anyMemo = anyMemo || !memoOf(row).empty();
  }
  std::vector<Column> columns;
  if (anyRound) columns.push_back({Col::round, "회차", 9});
  columns.push_back({Col::time, "후원시간", 22});
  columns.push_back({Col::id, "아이디", 17});
  columns.push_back({Col::nick, "닉네임", 22});
  if (anySource) columns.push_back({Col::source, "종류", 11});
  columns.push_back({Col::amount, unitWord(options.unitKrw), 14});
  if (anyScore) columns.push_back({Col::score, "하트점수", 12});
  columns.push_back({Col::contribution, "기여도", 12});
  if (anyMemo) columns.push_back({Col::memo, "메모", 16});
  columns.push_back({Col::remark, "비고", 10});
  return columns;
}

// An empty `rows` still produces the header row. The pointers are dereferenced unchecked, so none
// may be null.
void writeDetailRows(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const std::vector<Column>& columns, std::span<const DonationRow* const> rows) {
  std::vector<std::string> headers;
  std::vector<double> widths;
  for (const auto& c : columns) {
    headers.push_back(c.header);
    widths.push_back(c.width);
  }
  setColumnWidths(sheet, widths);
  writeHeaderRow(workbook, sheet, 1, headers);

  const Look centerLook = cellLook(HorizontalAlignment::Center);
  const Look leftLook = cellLook(HorizontalAlignment::Left);
  const Look countLook = cellLook(HorizontalAlignment::Right, numfmt::COUNT);
  const Look scoreLook = cellLook(HorizontalAlignment::Right, numfmt::SCORE);
  Look remarkLook = centerLook;
  remarkLook.bold = true;
  // Made once before the loop and shared by the cells of all lines, instead of setting up a style
  // per cell.
  LazyLookStyle center(centerLook), left(leftLook), count(countLook), score(scoreLook), remark(remarkLook);

  std::uint32_t r = 2;
  for (const DonationRow* each : rows) {
    const DonationRow& row = *each;
    // Counts the columns actually present, so a missing optional column moves the later ones left:
    // with none of the optional ones, the amount is in column 4 and the remark in column 6.
    std::uint32_t c = 1;
    for (const auto& column : columns) {
      switch (column.col) {
        case Col::round: put(workbook, sheet, r, c, roundOfRow(row), center); break;
        case Col::time: put(workbook, sheet, r, c, row.timestamp ? row.timestamp->str() : std::string(), left); break;
        case Col::id: put(workbook, sheet, r, c, row.subjectId.str(), left); break;
        case Col::nick: put(workbook, sheet, r, c, row.subjectNick.str(), left); break;
        case Col::source: put(workbook, sheet, r, c, row.source.str(), left); break;
        case Col::amount: put(workbook, sheet, r, c, row.amount, count); break;
        case Col::score:
          // A row without a score gets the column's style but no value, which keeps it distinct
          // from a real score of 0.
          if (row.score) put(workbook, sheet, r, c, *row.score, score);
          else put(workbook, sheet, r, c, std::monostate{}, score);
          break;
        case Col::contribution: put(workbook, sheet, r, c, row.amount2, count); break;
        case Col::memo: put(workbook, sheet, r, c, donationMemo(row), left); break;
        case Col::remark: {
          // A row that is both corrected and has a negative score shows only "수정". The bold look
          // is used only when there is text.
          std::string text = row.flags.corrected ? "수정" : row.flags.negativeScore ? "보정" : "";
          put(workbook, sheet, r, c, text, text.empty() ? center : remark);
          break;
        }
      }
      ++c;
    }
    ++r;
  }
  sheet.freeze = {1, 0};
  applyPageSetup(sheet, {.landscape = true, .repeatRow = 1u});
}

}  // namespace

// Puts all rows on the one given sheet; `options.detailLinesPerSheet` plays no part here.
void writeDonationDetailSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const std::vector<const DonationRow*>& rows,
                              const GroupWorkbookOptions& options) {
  writeDetailRows(workbook, sheet, detailColumns(rows, options), rows);
}

void writeDonationDetailSheets(xlsx::Workbook& workbook, const std::vector<const DonationRow*>& rows, const GroupWorkbookOptions& options) {
  const std::vector<Column> columns = detailColumns(rows, options);
  // A limit of 0 is raised to 1, because with 0 lines per sheet `start` would never advance and
  // the loop below would not end.
  const std::size_t perSheet = std::max<std::size_t>(1, options.detailLinesPerSheet);
  const std::span<const DonationRow* const> all(rows);
  std::size_t start = 0;
  int n = 1;
  // The body runs before the test, so a group without donations still gets one sheet with headers.
  // With 250 rows and a limit of 100, the sheets take 100, 100 and 50 rows, and the loop ends at
  // start = 250.
  do {
    const std::size_t count = std::min(perSheet, all.size() - start);
    xlsx::Sheet& sheet = workbook.addSheet(n == 1 ? std::string("후원 상세") : "후원 상세 (" + std::to_string(n) + ")");
    writeDetailRows(workbook, sheet, columns, all.subspan(start, count));
    start += count;
    ++n;
  } while (start < all.size());
}

}  // namespace moasem::workbooks
