/*
 * Joins two sets of pay by BJ name and measures the change. compareWithLastSeason picks the closed
 * season through comparisonFinal and hands it to compareWithFinal, which merges both sides into
 * one map, derives the differences, orders the rows and then counts them.
 */
#include "engine/season/season_comparison.h"

#include <algorithm>

#include "base/text.h"
#include "engine/season/season_finals.h"

namespace moasem {

namespace {

// Sort weight: the change when both sides exist, otherwise the one amount there is. A new BJ at
// 300,000 ranks above a change of -200,000.
std::int64_t magnitude(const SeasonCompareRow& row) {
  std::int64_t v = row.diff ? *row.diff : row.after ? *row.after : row.before ? *row.before : 0;
  return v < 0 ? -v : v;
}

bool zeroOrMissing(const std::optional<std::int64_t>& v) { return !v || *v == 0; }

}  // namespace

SeasonComparison compareWithFinal(const SeasonFinal& final, const std::vector<SettlementRow>& rows) {
  OrderedMap<std::string, SeasonCompareRow> merged;
  for (const auto& row : rows) {
    if (row.isUnassigned) continue;
    SeasonCompareRow& r = merged[row.name];
    r.name = row.name;
    r.after = row.netPay;
    r.rateAfter = row.ratePct;
  }
  for (const auto& [name, was] : final.rows) {
    SeasonCompareRow& r = merged[name];
    r.name = name;
    r.before = was.netPay;
    r.rateBefore = was.ratePct;
  }

  SeasonComparison out;
  out.season = final.season;
  for (auto& [name, r] : merged) {
    // Zero equals missing for this filter only: 0 before and 50,000 after stays as a rise of
    // 50,000, not as an added row.
    if (zeroOrMissing(r.before) && zeroOrMissing(r.after)) continue;
    if (r.before && r.after) r.diff = *r.after - *r.before;
    out.rows.push_back(r);
  }
  // The name sort must run first, because the stable sort after it keeps this order among rows of
  // equal magnitude.
  sortByCollation(out.rows, [](const SeasonCompareRow& r) { return r.name; });
  std::stable_sort(out.rows.begin(), out.rows.end(),
                   [](const SeasonCompareRow& a, const SeasonCompareRow& b) { return magnitude(a) > magnitude(b); });

  for (const auto& r : out.rows) {
    if (r.diff && *r.diff > 0) ++out.up;
    if (r.diff && *r.diff < 0) ++out.down;
    // A row with one side missing has no diff, so it counts as added or gone but leaves up, down
    // and diffTotal alone.
    if (!r.before) ++out.added;
    if (!r.after) ++out.gone;
    if (r.diff) out.diffTotal += *r.diff;
  }
  return out;
}

std::optional<SeasonComparison> compareWithLastSeason(const SeasonFinals& finals, const SettlementResult& result) {
  const SeasonFinal* final = comparisonFinal(finals, result.config.season, platformIdText(result.config.platform));
  if (final == nullptr) return std::nullopt;
  return compareWithFinal(*final, result.rows);
}

}  // namespace moasem
