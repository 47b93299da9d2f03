/*
 * Checks a workbook's summary sheet against sums rebuilt from its donation rows. summaryCheckOf
 * finds the sheet by name, reads it through sheetTable, adds up the donation rows per group, then
 * walks the summary rows and compares. Group names from both sides go through normalizeGroupName
 * before they meet, so the two can be matched as keys.
 */
#include "engine/import/summary_check.h"

#include "engine/import/group_name.h"
#include "engine/import/import_text.h"
#include "engine/import/stream_donate.h"
#include "engine/import/xlsx_table.h"

namespace moasem {

namespace {

// The second word must start after the first one ends. Testing only the earliest `first` is
// enough, as it leaves the most text to search.
bool hasInOrder(std::string_view lower, std::string_view first, std::string_view second) {
  std::size_t at = lower.find(first);
  return at != std::string_view::npos && lower.find(second, at + first.size()) != std::string_view::npos;
}

bool isSummarySheetName(std::string_view name) {
  std::string lower = asciiLower(name);
  return hasInOrder(lower, "스트리머별", "총합") || hasInOrder(lower, "bj별", "합계");
}

// The order of `names` outranks the order of columns: a column matching the first name wins even
// if one matching the second stands to its left.
int headerPosition(const std::vector<std::string>& headers, std::initializer_list<std::string_view> names) {
  for (auto name : names)
    for (std::size_t i = 0; i < headers.size(); ++i)
      if (equalsAsciiCi(headers[i], name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::optional<SummaryCheck> summaryCheckOf(const XlsxWorkbook& workbook, const DonationTable& donations, const ColumnLayout& layout) {
  if (layout.group < 0 || layout.amount < 0) return std::nullopt;
  const XlsxSheet* sheet = nullptr;
  // The first matching sheet in workbook order is used; later ones are ignored.
  for (const auto& s : workbook.sheets)
    if (isSummarySheetName(s.name)) {
      sheet = &s;
      break;
    }
  if (!sheet) return std::nullopt;
  DonationTable summary = sheetTable(*sheet);
  int nameColumn = headerPosition(summary.headers, {"스트리머", "BJ"});
  int valueColumn = headerPosition(summary.headers, {"총개수", "합계"});
  if (nameColumn < 0 || valueColumn < 0) return std::nullopt;

  SummaryCheck check;
  check.sheet = sheet->name;
  int sign = signColumnOf(donations.headers);
  OrderedMap<std::string, std::int64_t> sums;
  for (const auto& row : donations.rows) {
    // Total rows repeat money already counted, so adding them would inflate the sums.
    if (isEmptyRow(row) || isTotalRow(row, layout)) continue;
    // An unreadable amount counts as 0, but its row is still booked under its group or as
    // unassigned.
    std::int64_t amount = readCellInteger(cellAt(row, layout.amount)).value_or(0);
    if (isCancelledSign(cellAt(row, sign))) amount = -amount;
    std::string_view raw = cellAt(row, layout.group);
    std::string group = isUnassignedGroupCell(raw) ? std::string() : normalizeGroupName(raw);
    if (group.empty()) {
      check.unassigned.count += 1;
      check.unassigned.amount += amount;
      continue;
    }
    sums[group] += amount;
  }

  OrderedMap<std::string, bool> seen;
  for (const auto& row : summary.rows) {
    std::string_view name = cellAt(row, nameColumn);
    std::optional<std::int64_t> value = readCellInteger(cellAt(row, valueColumn));
    bool totalRow = isTotalWord(name);
    // The word for a total may stand in another column, so the whole row is searched when the name
    // cell is empty.
    if (!totalRow && name.empty())
      for (std::string_view cell : row)
        if (isTotalWord(cell)) totalRow = true;
    if (totalRow) {
      // If several total rows have a readable value, the last one is kept.
      if (value) check.summaryTotal = *value;
      continue;
    }
    if (isUnassignedGroupCell(name)) continue;
    std::string group = normalizeGroupName(name);
    if (group.empty()) continue;
    seen[group] = true;
    check.compared += 1;
    // A blank on either side counts as 0. Rows of 1000, 700 and a cancelled 200 sum to 1500, so a
    // summary value of 1500 matches.
    std::int64_t summaryValue = value.value_or(0);
    const std::int64_t* fromRows = sums.find(group);
    std::int64_t rowsValue = fromRows ? *fromRows : 0;
    if (summaryValue == rowsValue) check.matched += 1;
    else check.mismatches.push_back({group, summaryValue, rowsValue});
  }
  // Groups with donations but no summary line are reported with a summary value of 0. They are not
  // added to `compared`, so mismatches can outnumber the compared lines.
  for (const auto& [group, amount] : sums)
    if (!seen.contains(group)) check.mismatches.push_back({group, 0, amount});
  return check;
}

}  // namespace moasem
