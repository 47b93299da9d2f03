#pragma once
// What one staff member costs the company a month under the 2026 Korean
// social-insurance rates (employer side), and the numbers behind it.

#include <cstdint>
#include <string>
#include <vector>

namespace moasem {

enum class PayKind { salary, hourly, freelance };

struct StaffPay {
  PayKind kind = PayKind::salary;
  std::int64_t monthlyKrw = 0;
  std::int64_t nontaxKrw = 0;
  std::int64_t hourlyKrw = 0;
  double weeklyHours = 0;  // one decimal, at most 168
};

inline constexpr std::int64_t kMinimumHourlyWage2026 = 10'320;
inline constexpr std::int64_t kPensionFloorKrw = 410'000;
inline constexpr std::int64_t kPensionCeilingKrw = 6'590'000;

struct StaffCost {
  std::int64_t wageKrw = 0;      // what the person is paid (weekly paid rest included)
  std::int64_t paidRestKrw = 0;  // hourly only
  std::int64_t taxableKrw = 0;
  bool insured = false;
  std::int64_t pensionKrw = 0;
  std::int64_t healthKrw = 0;
  std::int64_t careKrw = 0;
  std::int64_t employmentKrw = 0;
  std::int64_t injuryKrw = 0;
  std::int64_t severanceKrw = 0;
  std::int64_t costKrw = 0;  // wage and everything the company adds
  std::vector<std::string> notes;
  bool operator==(const StaffCost&) const = default;
};

// Every amount is rounded to the won where it is worked out. `injuryPct` is
// the industrial-accident rate in percent (three decimals; 0 when unknown).
StaffCost staffCost(const StaffPay& pay, double injuryPct);

// The month as the calculators count it: 365.25 ÷ 12 days.
inline constexpr std::int64_t kQuarterDaysPerYear = 36'525;  // 365.25 days × 100

}  // namespace moasem
