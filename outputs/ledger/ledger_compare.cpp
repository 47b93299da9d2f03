/*
 * Matches ledger rows to settlement rows by a normalised name and works out, for each metric, how
 * far the two sides are apart. Ledger rows are first gathered into groups, one per matched app row
 * or unknown name, with their amounts added up. The app rows then become lines, with or without a
 * group, and the groups that no app row claimed follow as lines of their own. At the end the lines
 * are sorted and the counts and difference sums taken. One metric index runs through the values,
 * sums, cells and totals, so these lists must stay the same length and order.
 */
#include "outputs/ledger/ledger_compare.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "base/user_error.h"
#include "engine/common/code_points.h"
#include "engine/import/group_name.h"
#include "outputs/ledger/ledger_metrics.h"
#include "outputs/ledger/ledger_money.h"

namespace moasem::ledger {
namespace {

// Adds in 128 bits and clamps to the 64-bit range, because signed overflow is undefined in C++ and
// huge ledger amounts could reach it.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  __int128 sum = static_cast<__int128>(a) + b;
  if (sum > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
  if (sum < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(sum);
}

std::int64_t magnitude(std::int64_t v) {
  // The lowest 64-bit value has no positive counterpart, so negating it would overflow; it is
  // mapped to the highest value.
  return v == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : (v < 0 ? -v : v);
}

// The ledger rows of one broadcaster (or of one unknown name), added up.
struct FileGroup {
  // The spelling in the first row of the group; later rows may write the name differently.
  std::string theirName;
  std::string key;
  // Empty when the name leads to no app row; such a group becomes a line of its own.
  std::optional<std::size_t> appRow;
  std::int64_t rows = 0;
  // Stays empty for a metric until some row has an amount for it, which keeps "no value" apart
  // from a sum of 0.
  std::vector<std::optional<std::int64_t>> sums;  // per compared metric
};

// Position in the finished list, lowest first, so that the lines needing attention come before
// rounding and matches.
int sortRank(LineStatus status) {
  switch (status) {
    case LineStatus::diff: return 0;
    case LineStatus::onlyTheirs: return 1;
    case LineStatus::onlyApp: return 2;
    case LineStatus::excluded: return 3;
    case LineStatus::round: return 4;
    case LineStatus::match: return 5;
  }
  return 6;
}

// The largest difference, else the largest file value, else the largest app value.
std::int64_t lineWeight(const LedgerLine& line) {
  // A line found only in the app has neither difference nor file value and is weighed by its app
  // amounts; one found only in the file by its file amounts.
  for (auto part : {&LedgerCell::diff, &LedgerCell::theirs, &LedgerCell::app}) {
    std::optional<std::int64_t> largest;
    for (const auto& cell : line.cells)
      if (cell.*part) largest = std::max(largest.value_or(0), magnitude(*(cell.*part)));
    if (largest) return *largest;
  }
  return 0;
}

// The difference is file minus app. App 1000 against 1001 gives 1, within the tolerance, so round;
// against 1002 it gives 2, so diff. Without a file value, both difference and status stay empty.
LedgerCell comparedCell(std::int64_t app, std::optional<std::int64_t> theirs) {
  LedgerCell cell;
  cell.app = app;
  cell.theirs = theirs;
  if (!theirs) return cell;
  __int128 diff = static_cast<__int128>(*theirs) - app;
  cell.diff =
      static_cast<std::int64_t>(std::clamp<__int128>(diff, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()));
  std::int64_t size = magnitude(*cell.diff);
  cell.status = size == 0 ? LineStatus::match : size <= kRoundTolerance ? LineStatus::round : LineStatus::diff;
  return cell;
}

// The worst cell decides: one diff outweighs everything, then round. Cells without a status are
// passed over, and a group has at least one amount, so a match here rests on at least one compared
// cell.
LineStatus statusOfCells(const std::vector<LedgerCell>& cells) {
  bool round = false;
  for (const auto& c : cells) {
    if (c.status == LineStatus::diff) return LineStatus::diff;
    round = round || c.status == LineStatus::round;
  }
  return round ? LineStatus::round : LineStatus::match;
}

}  // namespace

std::string nameKey(std::string_view name) { return removeWhiteSpace(toLower(nfc(normalizeGroupName(name)))); }

// Compares whole keys, so "합 계" and "TOTAL" count as totals while a longer name that merely
// contains such a word does not.
bool isTotalName(std::string_view name) {
  static const char* const kTotals[] = {"합계", "총계", "소계", "총합", "계", "total", "sum"};
  std::string key = nameKey(name);
  for (const char* t : kTotals)
    if (key == t) return true;
  return false;
}

std::optional<std::string> layoutProblem(const LedgerLayout& layout) {
  if (!layout.nameColumn) return std::string("이름 칸을 골라 주세요.");
  if (layout.metricColumns.empty()) return std::string("맞춰 볼 금액 칸을 하나 이상 골라 주세요.");
  return std::nullopt;
}

LedgerComparison compareLedger(const std::vector<SettlementRow>& rows, const LedgerSheet& sheet, const LedgerLayout& layout,
                               const NameAliases& aliases, const std::vector<std::string>& excludedNames) {
  // This has to come first, as the name column is dereferenced below without another test.
  if (auto problem = layoutProblem(layout)) throw UserError(*problem);
  LedgerComparison result;
  for (const auto& mc : layout.metricColumns) result.metrics.push_back(mc.metric);
  const std::size_t metricCount = result.metrics.size();
  result.diffSum.assign(metricCount, 0);

  OrderedMap<std::string, std::size_t> appByKey;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].isUnassigned) continue;
    std::string key = nameKey(rows[i].name);
    // When two app rows share a key, the first one keeps it.
    if (!appByKey.contains(key)) appByKey[key] = i;
  }
  OrderedMap<std::string, std::string> mainByAliasKey;
  for (const auto& [other, main] : aliases) {
    std::string key = nameKey(other);
    if (!mainByAliasKey.contains(key)) mainByAliasKey[key] = main;
  }
  // Looks for an app row under the name itself, then under the name it was merged into. Only one
  // merge step is followed, so an alias must point straight at the name used in the settlement.
  auto resolve = [&](const std::string& key) -> std::optional<std::size_t> {
    if (const auto* row = appByKey.find(key)) return *row;
    if (const auto* main = mainByAliasKey.find(key))
      if (const auto* row = appByKey.find(nameKey(*main))) return *row;
    return std::nullopt;
  };

  // Ledger rows grouped by the app row they name, or by their key.
  OrderedMap<std::string, FileGroup> groups;
  const std::size_t nameColumn = *layout.nameColumn;
  for (std::size_t r = layout.headerRow + 1; r < sheet.rows.size(); ++r) {
    const auto& cells = sheet.rows[r];
    if (nameColumn >= cells.size() || cells[nameColumn].empty()) continue;
    const std::string& name = cells[nameColumn];
    // A total row would otherwise appear as a person found only in the file.
    if (isTotalName(name)) continue;
    std::vector<std::optional<std::int64_t>> values(metricCount);
    bool any = false;
    for (std::size_t m = 0; m < metricCount; ++m) {
      std::size_t column = layout.metricColumns[m].column;
      // Rows may be shorter than the header; a column past their end leaves the value empty.
      if (column < cells.size()) values[m] = parseLedgerMoney(cells[column]);
      any = any || values[m].has_value();
    }
    // A row with a name but no amount in the chosen columns has nothing to compare and does not
    // count towards theirRows.
    if (!any) continue;
    std::string key = nameKey(name);
    std::optional<std::size_t> appRow = resolve(key);
    // The prefixes keep the two kinds of key apart: an unknown ledger name "3" becomes "file:3"
    // and cannot fall into the group of app row 3. A main name and its alias both give "app:3", so
    // their rows are added together.
    std::string groupKey = appRow ? "app:" + std::to_string(*appRow) : "file:" + key;
    FileGroup* group = groups.find(groupKey);
    if (!group) {
      group = &groups[groupKey];
      group->theirName = name;
      group->key = key;
      group->appRow = appRow;
      group->sums.assign(metricCount, std::nullopt);
    }
    ++group->rows;
    for (std::size_t m = 0; m < metricCount; ++m)
      if (values[m]) group->sums[m] = saturatingAdd(group->sums[m].value_or(0), *values[m]);
  }

  std::vector<LedgerLine> lines;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettlementRow& row = rows[i];
    if (row.isUnassigned) continue;
    const FileGroup* group = groups.find("app:" + std::to_string(i));
    LedgerLine line;
    line.name = row.name;
    if (!group) {
      bool allZero = true;
      for (Metric m : result.metrics) {
        LedgerCell cell;
        cell.app = appValue(row, m);
        allZero = allZero && *cell.app == 0;
        line.cells.push_back(cell);
      }
      // An app row with only zeros that the file does not mention is no disagreement, so it gets
      // no line.
      if (allZero) continue;
      line.status = LineStatus::onlyApp;
    } else {
      line.theirName = group->theirName;
      line.theirRows = group->rows;
      for (std::size_t m = 0; m < metricCount; ++m) line.cells.push_back(comparedCell(appValue(row, result.metrics[m]), group->sums[m]));
      line.status = statusOfCells(line.cells);
    }
    lines.push_back(std::move(line));
  }

  std::vector<std::string> excludedKeys;
  for (const auto& name : excludedNames) excludedKeys.push_back(nameKey(name));
  auto isExcluded = [&](const std::string& key) {
    // A name counts as excluded when it, or the name it was merged into, is on the list, by the
    // same key as the matching above.
    if (std::find(excludedKeys.begin(), excludedKeys.end(), key) != excludedKeys.end()) return true;
    const auto* main = mainByAliasKey.find(key);
    return main && std::find(excludedKeys.begin(), excludedKeys.end(), nameKey(*main)) != excludedKeys.end();
  };
  for (const auto& [groupKey, group] : groups) {
    // Groups with an app row have already become lines in the loop over the app rows.
    if (group.appRow) continue;
    LedgerLine line;
    line.name = group.theirName;
    line.theirName = group.theirName;
    line.theirRows = group.rows;
    for (const auto& sum : group.sums) {
      LedgerCell cell;
      cell.theirs = sum;
      line.cells.push_back(cell);
    }
    line.status = isExcluded(group.key) ? LineStatus::excluded : LineStatus::onlyTheirs;
    lines.push_back(std::move(line));
  }

  // Sorting by name first matters because the stable sort below keeps this order for lines of
  // equal rank and weight.
  sortByCollation(lines, [](const LedgerLine& l) { return l.name; });
  std::vector<std::int64_t> weights;
  std::vector<std::size_t> order(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    order[i] = i;
    weights.push_back(lineWeight(lines[i]));
  }
  // Sorts indices, not lines, so that weights[i] still belongs to lines[i] during the sort. Two
  // diff lines of 30 and 500 come out as 500, 30, and both precede a match of any size.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    int ra = sortRank(lines[a].status), rb = sortRank(lines[b].status);
    if (ra != rb) return ra < rb;
    return weights[a] > weights[b];
  });
  for (std::size_t i : order) result.lines.push_back(std::move(lines[i]));

  for (const auto& line : result.lines) {
    ++result.counts[static_cast<std::size_t>(line.status)];
    // Only cells marked diff are summed, so rounding differences and names found on one side alone
    // do not enter the totals.
    for (std::size_t m = 0; m < metricCount; ++m)
      if (line.cells[m].status == LineStatus::diff) result.diffSum[m] = saturatingAdd(result.diffSum[m], *line.cells[m].diff);
  }
  return result;
}

}  // namespace moasem::ledger
