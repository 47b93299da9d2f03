/*
 * Computes the employer's monthly cost of one person. staffCost first settles the wage and the
 * taxable part by kind of pay, then whether the person is insured, and only then derives the
 * contributions from those amounts. Freelance pay leaves early with no additions. Each amount is
 * rounded by integer arithmetic before it is summed, so the total equals the sum of the shown
 * parts.
 */
#include "engine/analysis/staff_cost.h"

#include <algorithm>
#include <cmath>

#include "engine/common/won_text.h"

namespace moasem {
namespace {

using Wide = __int128;

// numerator ÷ denominator rounded half up (denominator > 0, numerator ≥ 0).
std::int64_t roundedQuotient(Wide numerator, Wide denominator) {
  return static_cast<std::int64_t>((numerator * 2 + denominator) / (denominator * 2));
}

// amount × rate, the rate in hundred-thousandths (4.75 % = 4750).
std::int64_t share(std::int64_t amount, std::int64_t rate) { return roundedQuotient(Wide(amount) * rate, 100'000); }

constexpr std::int64_t kPension = 4'750;     // 4.75 %
constexpr std::int64_t kHealth = 3'595;      // 3.595 %
constexpr std::int64_t kCare = 13'140;       // 13.14 % of the health premium
constexpr std::int64_t kEmployment = 1'150;  // 0.9 % + 0.25 %

// Hours (in hundredths) × the hourly rate × weeks per month (365.25 ÷ 12 ÷ 7).
std::int64_t hoursPerMonthKrw(std::int64_t hourlyKrw, std::int64_t hundredths) {
  // The last 100 cancels the scale of kQuarterDaysPerYear, the first that of the hours. For 48
  // paid hours at 10,320 won this gives 10,320 × 4,800 × 36,525 / 840,000 = 2,153,931 won.
  return roundedQuotient(Wide(hourlyKrw) * hundredths * kQuarterDaysPerYear, Wide(100) * 12 * 7 * 100);
}

}  // namespace

StaffCost staffCost(const StaffPay& pay, double injuryPct) {
  StaffCost c;
  const std::int64_t monthly = std::max<std::int64_t>(0, pay.monthlyKrw);
  if (pay.kind == PayKind::freelance) {
    c.wageKrw = c.costKrw = monthly;
    return c;
  }
  if (pay.kind == PayKind::salary) {
    c.wageKrw = monthly;
    // A tax-free part larger than the wage leaves 0, and a negative one is ignored.
    c.taxableKrw = std::max<std::int64_t>(0, monthly - std::max<std::int64_t>(0, pay.nontaxKrw));
    c.insured = c.wageKrw > 0;
  } else {
    const std::int64_t rate = std::max<std::int64_t>(0, pay.hourlyKrw);
    const double hours = std::isfinite(pay.weeklyHours) ? pay.weeklyHours : 0;
    const std::int64_t tenths = std::clamp<std::int64_t>(std::llround(hours * 10), 0, 1680);
    // Weekly paid rest: 8 hours for 40, in proportion, from 15 hours a week.
    const std::int64_t restHundredths = tenths >= 150 ? std::min<std::int64_t>(800, tenths * 2) : 0;
    c.wageKrw = hoursPerMonthKrw(rate, tenths * 10 + restHundredths);
    c.paidRestKrw = hoursPerMonthKrw(rate, restHundredths);
    c.taxableKrw = c.wageKrw;
    // Insured from 60 hours a month: hours × 365.25 ÷ 84 ≥ 60.
    c.insured = Wide(tenths) * kQuarterDaysPerYear >= Wide(60) * 8400 * 10;
    if (rate > 0 && rate < kMinimumHourlyWage2026)
      c.notes.push_back("시급이 2026년 최저임금 " + groupedDigits(kMinimumHourlyWage2026) + "원보다 낮아요");
    if (!c.insured && tenths > 0) c.notes.push_back("월 60시간 미만이라 4대보험(산재 빼고) · 퇴직금 · 주휴 대상이 아니에요");
  }
  // Must come before the contributions: with enough hours but no hourly rate the person counts as
  // insured, and the pension floor would charge a premium on no wage. Only the notes survive.
  if (c.wageKrw == 0) {
    StaffCost none;
    none.notes = std::move(c.notes);
    return none;
  }
  if (c.insured) {
    // Only the pension base is clamped; a taxable 300,000 is charged as 410,000, which gives
    // 19,475.
    c.pensionKrw = share(std::clamp(c.taxableKrw, kPensionFloorKrw, kPensionCeilingKrw), kPension);
    c.healthKrw = share(c.taxableKrw, kHealth);
    // Based on the rounded health premium, so that one has to be set first.
    c.careKrw = share(c.healthKrw, kCare);
    c.employmentKrw = share(c.taxableKrw, kEmployment);
    c.severanceKrw = roundedQuotient(c.wageKrw, 12);
  }
  const double injury = std::isfinite(injuryPct) ? std::clamp(injuryPct, 0.0, 100.0) : 0;
  // Percent × 1000 gives the hundred-thousandths share() expects: 0.7 % becomes 700. This applies
  // without the other insurances too.
  c.injuryKrw = share(c.taxableKrw, std::llround(injury * 1000));
  c.costKrw = c.wageKrw + c.pensionKrw + c.healthKrw + c.careKrw + c.employmentKrw + c.injuryKrw + c.severanceKrw;
  return c;
}

}  // namespace moasem
