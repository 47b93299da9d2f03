#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/payout/payout_rounding.h"
#include "engine/payout/tax_rule.h"

namespace moasem {
namespace {

TEST(PayoutRounding, BasisPointsRoundAndClamp) {
  struct Case {
    double pct;
    std::int64_t bp;
  };
  for (auto c : std::vector<Case>{{33.3, 3330},
                                  {0.005, 1},
                                  {0.004, 0},
                                  {-5, 0},
                                  {150, 10000},
                                  {100, 10000},
                                  {std::nan(""), 0},
                                  {std::numeric_limits<double>::infinity(), 0}})
    EXPECT_EQ(basisPoints(c.pct), c.bp) << c.pct;
}

TEST(PayoutRounding, CeilShareRoundsUpToTheWon) {
  struct Case {
    std::int64_t amount, bp, share;
  };
  for (auto c : std::vector<Case>{
           {100100, 3330, 33334},  // 33,333.3 up
           {100100, 6000, 60060},  // exact
           {1, 1, 1},              // 0.0001 up to a whole won
           {0, 5000, 0},
           {12345, 0, 0},
           {12345, 10000, 12345},
           {-101, 5000, -50},                 // −50.5 up is −50
           {99999999999, 9999, 99990000000},  // at the calculator cap
           {99999999999, 10000, 99999999999},
       })
    EXPECT_EQ(ceilShare(c.amount, c.bp), c.share) << c.amount << " @" << c.bp;
}

TEST(PayoutRounding, HalfUpDivideAndVat) {
  EXPECT_EQ(halfUpDivide(5, 10), 1);
  EXPECT_EQ(halfUpDivide(4, 10), 0);
  EXPECT_EQ(halfUpDivide(15, 10), 2);
  EXPECT_EQ(halfUpDivide(0, 10), 0);
  EXPECT_EQ(halfUpDivide(-15, 10), 0);
  struct Case {
    std::int64_t amount, vat;
  };
  for (auto c : std::vector<Case>{{10005, 1001}, {10004, 1000}, {5, 1}, {4, 0}, {0, 0}, {-100, 0}, {99999999999, 10000000000}})
    EXPECT_EQ(vatOf(c.amount), c.vat) << c.amount;
}

TEST(PayoutRounding, AgencyFeeHalfUpOnce) {
  EXPECT_EQ(agencyFeeOf(12345, 10), 1235);  // 1,234.5
  EXPECT_EQ(agencyFeeOf(12344, 10), 1234);
  EXPECT_EQ(agencyFeeOf(-5000, 10), 0);
  EXPECT_EQ(agencyFeeOf(99999999999, 100), 99999999999);
  EXPECT_EQ(agencyFeeOf(99999999999, 0), 0);
}

TEST(PayoutRounding, WithholdingCutBelowTenWon) {
  const TaxRule& rule = taxRuleFor(std::string("2026-03-01"));
  struct Case {
    std::int64_t amount, income, local;
  };
  for (auto c : std::vector<Case>{
           {63334, 1900, 190},  // worked example
           {333, 0, 0},         // 9.99 won of income tax is cut
           {334, 10, 0},        // 1 won of local tax is cut
           {3334, 100, 10},
           {0, 0, 0},
           {-50000, 0, 0},  // negative pay carries no tax
           {99999999999, 2999999990, 299999990},
       }) {
    WithholdingTax tax = withholdingOf(c.amount, rule);
    EXPECT_EQ(tax.incomeTax, c.income) << c.amount;
    EXPECT_EQ(tax.localTax, c.local) << c.amount;
  }
}

TEST(PayoutRounding, WonOfUnits) {
  EXPECT_EQ(wonOfUnits(1001, 100), 100100);
  EXPECT_EQ(wonOfUnits(-5, 100), -500);
  EXPECT_EQ(wonOfUnits(7, 0), 0);
  EXPECT_EQ(wonOfUnits(7, -1), 0);
  EXPECT_EQ(wonOfUnits(7, 0.3), 2);   // 2.1
  EXPECT_EQ(wonOfUnits(10, 0.1), 1);  // the 1e-9 keeps 0.999… from falling to 0
}

TEST(PayoutRounding, LargestRemainderSplit) {
  struct Case {
    std::vector<Wide> exact;
    std::vector<std::int64_t> nets;
  };
  for (const auto& c : std::vector<Case>{
           {{111105000, 400008000}, {11110, 40001}},  // the extra won to the larger remainder
           {{5000, 5000}, {1, 0}},                    // tie: the earlier line
           {{15000, 5000, 5000}, {2, 1, 0}},          // 2.5 rounds to 3; ties in line order
           {{-15000, 5000}, {-2, 1}},                 // total not positive: each alone, halves away from zero
           {{}, {}},
       })
    EXPECT_EQ(largestRemainderSplit(c.exact), c.nets);

  // More lines than fit the small in-place order: twenty half wons and one
  // 0.9 won make 10.9 → 11 won, the 0.9 first, then the earliest halves.
  std::vector<Wide> exact(20, 5000);
  exact.push_back(9000);
  std::vector<std::int64_t> nets(20, 0);
  std::fill(nets.begin(), nets.begin() + 10, 1);
  nets.push_back(1);
  EXPECT_EQ(largestRemainderSplit(exact), nets);
}

TEST(PayoutTaxRule, ChosenByPayDate) {
  std::vector<TaxRule> rules = {{"2030-01-01", 500, 10, "later"}, {"2020-01-01", 300, 10, "earlier"}};
  EXPECT_EQ(taxRuleFor(rules, std::string("2025-06-30")).basis, "earlier");
  EXPECT_EQ(taxRuleFor(rules, std::string("2030-01-01")).basis, "later");
  EXPECT_EQ(taxRuleFor(rules, std::string("2019-12-31")).basis, "earlier");  // before every rule: the first
  EXPECT_EQ(taxRuleFor(rules, std::string("2025-02-30")).basis, "later");    // not a real date: the latest
  EXPECT_EQ(taxRuleFor(rules, std::nullopt).basis, "later");
  const TaxRule& table = taxRuleFor(std::nullopt);
  EXPECT_EQ(table.from, "0000-01-01");
  EXPECT_EQ(table.incomeBp, 300);
  EXPECT_EQ(table.localPctOfIncome, 10);
  EXPECT_EQ(table.basis, "소득세법 제129조 사업소득 3% · 지방소득세 소득세의 10%");
}

}  // namespace
}  // namespace moasem
