#pragma once
// The crew's business figures for the cost and profit views: fixed monthly
// costs, when each cost or person started, staff pay, the industrial-accident
// insurance rate and other income.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"

namespace moasem {

struct FixedCost {
  std::string id;
  std::string name;  // at most 60 characters
  std::int64_t monthlyKrw = 0;
  bool operator==(const FixedCost&) const = default;
};

enum class StaffKind { salary, hourly, freelance };
std::string_view staffKindText(StaffKind kind);

struct StaffMember {
  std::string id;
  std::string name;  // at most 60 characters
  StaffKind kind = StaffKind::salary;
  std::int64_t monthlyKrw = 0;
  std::int64_t nontaxKrw = 0;
  std::int64_t hourlyKrw = 0;
  double weeklyHours = 0;  // 0–168, one decimal
  bool operator==(const StaffMember&) const = default;
};

enum class IncomeEvery { month, once };
std::string_view incomeEveryText(IncomeEvery every);

struct OtherIncome {
  std::string id;
  std::string name;  // at most 60 characters
  std::int64_t amountKrw = 0;
  IncomeEvery every = IncomeEvery::month;
  std::optional<std::string> on;  // "YYYY-MM-DD", only for once
  bool operator==(const OtherIncome&) const = default;
};

struct CompanyRecord {
  std::vector<FixedCost> fixed;
  OrderedMap<std::string, std::string> starts;  // key → "YYYY-MM-DD"
  std::vector<StaffMember> staff;               // empty: absent
  std::optional<double> injuryPct;              // (0, 100], three decimals
  std::vector<OtherIncome> income;              // empty: absent
  bool operator==(const CompanyRecord&) const = default;
};

inline constexpr std::size_t kCompanyNameMaxLength = 60;

// None when nothing is left after cleaning (no fixed cost, start, staff,
// injury rate or income).
std::optional<CompanyRecord> companyRecordFromJson(const Json& value);
Json companyRecordToJson(const CompanyRecord& record);

// The record as stored and read back: what setting it keeps.
std::optional<CompanyRecord> cleanCompanyRecord(const CompanyRecord& record);

}  // namespace moasem
