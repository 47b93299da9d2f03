/*
 * Turns confirmed season rows and company costs into one operating result. Each row becomes an
 * interval of days, starting from a stored date for a workspace's first season and from the
 * previous confirmation for later ones. The intervals are merged so that days shared by workspaces
 * count once, and the covered days then scale the monthly costs and income. The rows must arrive
 * grouped by workspace and in date order, as seasonRows returns them.
 */
#include "engine/analysis/operating_profit.h"

#include <algorithm>

#include "engine/common/date_text.h"

namespace moasem {
namespace {

using Wide = __int128;

// value × days ÷ (365.25 ÷ 12), rounded half up (value ≥ 0).
std::int64_t overDays(std::int64_t value, std::int64_t days) {
  // The 1200 is 12 months times 100, because the divisor holds days per year × 100. A value of 10
  // over 45 days gives 540,000 / 36,525 = 14.8, rounded to 15.
  Wide n = Wide(value) * days * 1200, d = kQuarterDaysPerYear;
  return static_cast<std::int64_t>((n * 2 + d) / (d * 2));
}

struct Interval {
  std::int64_t from = 0;
  std::int64_t to = 0;
};

}  // namespace

// The NUL between the parts keeps "a" + "bc" apart from "ab" + "c".
std::string seasonStartKey(std::string_view workspaceId, std::string_view season) {
  std::string key(workspaceId);
  key.push_back('\0');
  key.append(season);
  return key;
}

OperatingProfit operatingProfit(const std::vector<SeasonRow>& rows, const CompanyCosts& costs) {
  OperatingProfit out;
  std::vector<Interval> intervals;
  std::string previousWorkspace;
  std::optional<std::int64_t> previousEnd;  // day number of the previous row's confirmation
  bool first = true;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SeasonRow& row = rows[i];
    if (i == 0 || row.workspaceId != previousWorkspace) {
      first = true;
      previousEnd.reset();
    }
    previousWorkspace = row.workspaceId;
    auto end = parseStoredDate(row.on);
    std::optional<std::int64_t> endDay;
    if (end) endDay = daysSinceEpoch(*end);
    std::optional<std::int64_t> startDay;
    std::string startText;
    if (first) {
      const std::string key = seasonStartKey(row.workspaceId, row.season);
      // A stored start that cannot be read or lies after the confirmation is ignored, and a row
      // with a summary then ends up in `missing`.
      if (const std::string* stored = costs.starts.find(key))
        if (auto start = parseStoredDate(*stored); start && endDay && daysSinceEpoch(*start) <= *endDay) {
          startDay = daysSinceEpoch(*start);
          startText = *stored;
        }
      if (row.summary) out.firstSeasons.push_back({row.workspaceId, row.workspace, row.season, row.on, key, startText});
    } else if (endDay) {
      // After a confirmation on day 100, one on day 130 covers 101 to 130. With no earlier day
      // known, or none left between, only the confirmation day counts.
      startDay = previousEnd && *previousEnd + 1 < *endDay ? *previousEnd + 1 : *endDay;
    }
    first = false;
    // Set before rows without a summary are skipped, so such a season still moves the next one's
    // start.
    previousEnd = endDay;
    if (!row.summary) continue;
    if (!startDay || !endDay) {
      out.missing.push_back(row);
      continue;
    }
    out.profitKrw += row.summary->profitKrw;
    intervals.push_back({*startDay, *endDay});
  }
  std::sort(intervals.begin(), intervals.end(), [](const Interval& a, const Interval& b) { return a.from < b.from; });
  std::optional<Interval> open;
  for (const Interval& iv : intervals) {
    // The + 1 also joins intervals that merely touch: 1–10 and 11–20 become 1–20, 20 days. This
    // relies on the sort by start.
    if (open && iv.from <= open->to + 1) {
      open->to = std::max(open->to, iv.to);
      continue;
    }
    if (open) out.coveredDays += open->to - open->from + 1;
    open = iv;
  }
  if (open) out.coveredDays += open->to - open->from + 1;

  for (const StaffPay& person : costs.staff) out.staffMonthlyKrw += staffCost(person, costs.injuryPct).costKrw;
  out.monthlyFixedKrw = out.staffMonthlyKrw;
  for (std::int64_t f : costs.fixedMonthlyKrw) out.monthlyFixedKrw += std::max<std::int64_t>(0, f);
  for (const SideIncome& income : costs.income)
    (income.monthly ? out.monthlyIncomeKrw : out.onceIncomeKrw) += std::max<std::int64_t>(0, income.amountKrw);
  // Passing 10 as the monthly value yields months × 10.
  out.monthsTenths = overDays(10, out.coveredDays);
  out.fixedKrw = overDays(out.monthlyFixedKrw, out.coveredDays);
  // One-time income is added whole; only the monthly part grows with the days covered.
  out.incomeKrw = overDays(out.monthlyIncomeKrw, out.coveredDays) + out.onceIncomeKrw;
  out.operatingKrw = out.profitKrw + out.incomeKrw - out.fixedKrw;
  return out;
}

}  // namespace moasem
