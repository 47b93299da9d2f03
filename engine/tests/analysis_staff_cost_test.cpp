/*
 * Checks what one worker costs per month, which staffCost works out from a pay record and an
 * injury insurance rate in percent. Salary pay is insured on the pay less its untaxed part. Hourly
 * pay is first turned into a monthly wage from the weekly hours, and those hours also settle
 * insurance, rest pay and notes. Freelance pay passes through unchanged. The results are whole
 * won, so the expected sums must match to the last won.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/staff_cost.h"

namespace moasem {
namespace {

TEST(StaffCost, SalaryUnderTheRatesOf2026) {
  // The record reads kind, monthly pay, untaxed part, hourly wage, weekly hours; the last argument
  // is the injury rate, 0 here, so injuryKrw stays 0.
  StaffCost c = staffCost({PayKind::salary, 3'000'000, 200'000, 0, 0}, 0);
  EXPECT_TRUE(c.insured);
  EXPECT_EQ(c.taxableKrw, 2'800'000);
  EXPECT_EQ(c.pensionKrw, 133'000);  // 2,800,000 × 4.75 %, inside the clamp
  EXPECT_EQ(c.healthKrw, 100'660);
  EXPECT_EQ(c.careKrw, 13'227);
  EXPECT_EQ(c.employmentKrw, 32'200);
  // A twelfth of the full 3,000,000, untaxed part included; a twelfth of the taxable 2,800,000
  // would be 233,333.
  EXPECT_EQ(c.severanceKrw, 250'000);
  EXPECT_EQ(c.injuryKrw, 0);
  EXPECT_EQ(c.costKrw, 3'000'000 + 133'000 + 100'660 + 13'227 + 32'200 + 250'000);
  EXPECT_TRUE(c.notes.empty());
}

TEST(StaffCost, PensionIsClampedToItsWageBand) {
  struct Case {
    std::int64_t monthly;
    std::int64_t pension;
  };
  // Each limit is paired with a wage beyond it, and both must give the same pension: 410,000 ×
  // 4.75 % = 19,475 and 6,590,000 × 4.75 % = 313,025.
  const std::vector<Case> cases = {
      {300'000, 19'475},     // on 410,000
      {410'000, 19'475},     //
      {8'000'000, 313'025},  // on 6,590,000
      {6'590'000, 313'025},  //
  };
  for (const Case& k : cases) EXPECT_EQ(staffCost({PayKind::salary, k.monthly, 0, 0, 0}, 0).pensionKrw, k.pension) << k.monthly;
}

TEST(StaffCost, HourlyRestPayAndInsuranceFollowTheWeeklyHours) {
  struct Case {
    double hours;
    bool insured;
    std::int64_t wage;
    std::int64_t rest;
    std::size_t notes;
  };
  // 12,000 won an hour; a month is 365.25 ÷ 12 ÷ 7 weeks.
  const std::vector<Case> cases = {
      {13, false, 678'321, 0, 1},         // 13 × 4.3482… weeks: no rest pay, not insured, the under-60-hours note
      {14, true, 730'500, 0, 0},          // insured, still no rest pay
      {15, true, 939'214, 156'536, 0},    // 3 rest hours a week
      {40, true, 2'504'571, 417'429, 0},  // 8 rest hours
      {60, true, 3'548'143, 417'429, 0},  // rest capped at 8
      {0, false, 0, 0, 0},
  };
  for (const Case& k : cases) {
    StaffCost c = staffCost({PayKind::hourly, 0, 0, 12'000, k.hours}, 0);
    EXPECT_EQ(c.insured, k.insured && c.wageKrw > 0) << k.hours;
    EXPECT_EQ(c.wageKrw, k.wage) << k.hours;
    EXPECT_EQ(c.paidRestKrw, k.rest) << k.hours;
    EXPECT_EQ(c.notes.size(), k.notes) << k.hours;
  }
}

TEST(StaffCost, HourlyBelowTheMinimumWageIsNoted) {
  StaffCost c = staffCost({PayKind::hourly, 0, 0, 9'000, 10}, 0);
  // The notes come in a fixed order, wage first and hours second. The count is asserted first
  // because indexing a shorter vector is undefined.
  ASSERT_EQ(c.notes.size(), 2u);
  EXPECT_EQ(c.notes[0], "시급이 2026년 최저임금 10,320원보다 낮아요");
  EXPECT_EQ(c.notes[1], "월 60시간 미만이라 4대보험(산재 빼고) · 퇴직금 · 주휴 대상이 아니에요");
  EXPECT_EQ(c.pensionKrw, 0);
  EXPECT_EQ(c.severanceKrw, 0);
  // A wage of nothing costs nothing, the notes stay.
  StaffCost none = staffCost({PayKind::hourly, 0, 0, 9'000, 0}, 1.5);
  EXPECT_EQ(none.costKrw, 0);
  // Zero hours at 12,000 won give no note in the table above, so the one left here comes from the
  // low hourly wage.
  EXPECT_EQ(none.notes.size(), 1u);
}

TEST(StaffCost, FreelanceCostsItsAmountAndInjuryIsAlwaysAdded) {
  StaffCost f = staffCost({PayKind::freelance, 1'000'000, 0, 0, 0}, 2);
  EXPECT_EQ(f.costKrw, 1'000'000);
  // The rate of 2 has no effect on freelance pay, unlike the two kinds below.
  EXPECT_EQ(f.injuryKrw, 0);
  StaffCost s = staffCost({PayKind::salary, 2'000'000, 0, 0, 0}, 0.856);
  EXPECT_EQ(s.injuryKrw, 17'120);
  StaffCost h = staffCost({PayKind::hourly, 0, 0, 12'000, 10}, 1);
  // Injury cover does not depend on the other insurances: 10 hours a week is too few to be
  // insured, yet the 1 % is still charged.
  EXPECT_FALSE(h.insured);
  EXPECT_EQ(h.injuryKrw, 5'218);  // 521,786 × 1 %
  EXPECT_EQ(h.costKrw, h.wageKrw + h.injuryKrw);
}

}  // namespace
}  // namespace moasem
