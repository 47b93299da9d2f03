#pragma once
// The company's operating profit: the confirmed seasons' profit over the
// days they cover, plus side income, less the monthly fixed costs (staff
// included) for as many months.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/analysis/season_rows.h"
#include "engine/analysis/staff_cost.h"

namespace moasem {

struct SideIncome {
  std::int64_t amountKrw = 0;
  bool monthly = true;  // else once
};

struct CompanyCosts {
  std::vector<std::int64_t> fixedMonthlyKrw;
  std::vector<StaffPay> staff;
  double injuryPct = 0;
  std::vector<SideIncome> income;
  // workspace id + NUL + season name → "YYYY-MM-DD": when a workspace's first
  // confirmed season started.
  OrderedMap<std::string, std::string> starts;
};

std::string seasonStartKey(std::string_view workspaceId, std::string_view season);

// A workspace's first confirmed season that has a profit: its start is asked for.
struct FirstSeason {
  std::string workspaceId;
  std::string workspace;
  std::string season;
  std::string on;
  std::string key;    // into CompanyCosts::starts
  std::string start;  // "" when none (or after the confirmation date)
  bool operator==(const FirstSeason&) const = default;
};

struct OperatingProfit {
  std::int64_t coveredDays = 0;
  std::int64_t monthsTenths = 0;  // months rounded to one decimal, × 10
  std::int64_t staffMonthlyKrw = 0;
  std::int64_t monthlyFixedKrw = 0;  // fixed costs + staff
  std::int64_t fixedKrw = 0;         // for the months covered
  std::int64_t profitKrw = 0;        // of the rows that count
  std::int64_t monthlyIncomeKrw = 0;
  std::int64_t onceIncomeKrw = 0;
  std::int64_t incomeKrw = 0;
  std::int64_t operatingKrw = 0;
  std::vector<FirstSeason> firstSeasons;
  std::vector<SeasonRow> missing;  // rows with a profit but no start
  bool operator==(const OperatingProfit&) const = default;
};

OperatingProfit operatingProfit(const std::vector<SeasonRow>& rows, const CompanyCosts& costs);

}  // namespace moasem
