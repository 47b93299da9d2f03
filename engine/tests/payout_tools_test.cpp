// The creator tools' calculators and the statement numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/payout/calculator.h"
#include "engine/payout/document_number.h"
#include "engine/payout/round_label.h"

namespace moasem {
namespace {

// Bad input becomes a usable number rather than an error: amounts end up between 0 and the cap,
// percentages between 0 and 100.
TEST(PayoutCalculator, WonAndPercentInputs) {
  struct NumberCase {
    double value;
    std::int64_t won;
  };
  // Fractions are cut off, not rounded, so 1234.9 gives 1234. NaN has to be caught explicitly,
  // because it fails every ordinary range comparison.
  for (auto c : std::vector<NumberCase>{{1234.9, 1234}, {-5, 0}, {0, 0}, {1e12, kCalculatorWonCap}, {NAN, 0}})
    EXPECT_EQ(calculatorWon(c.value), c.won) << c.value;
  struct TextCase {
    const char* text;
    std::int64_t won;
  };
  for (auto c : std::vector<TextCase>{
           {"1,234원", 1234}, {"-500", 0}, {"  -1", 0}, {"\u2212300", 0}, {"abc", 0}, {"", 0}, {"5-3", 53}, {"1000000000000", kCalculatorWonCap}})
    EXPECT_EQ(calculatorWon(std::string_view(c.text)), c.won) << c.text;
  struct PercentCase {
    const char* text;
    double pct;
  };
  for (auto c : std::vector<PercentCase>{{"33.3%", 33.3}, {"150", 100}, {"", 0}, {"약 12 %", 12}, {".", 0}})
    EXPECT_EQ(calculatorPercent(c.text), c.pct) << c.text;
}

// The part kept back is rounded down and the share takes the rest, so both add up to the gross:
// 66.7% of 100,100 is 66,766.7, giving 66,766 and 33,334.
TEST(PayoutCalculator, ForwardAndSplit) {
  ForwardPay pay = forwardPay(100100, 33.3, true);
  EXPECT_EQ(pay.shareKrw, 33334);
  EXPECT_EQ(pay.feeKrw, 66766);
  EXPECT_EQ(pay.taxKrw, 1000 + 100);
  EXPECT_EQ(pay.netKrw, 32234);
  EXPECT_EQ(forwardPay(100000, 50, false).netKrw, 50000);

  struct Case {
    std::int64_t total;
    double fee, rate;
    bool withholding;
    std::int64_t base, bj, crew, tax, net;
  };
  // Each tax drops to a whole 10 won: 3% of 35,000 is 1,050, a tenth of that is 105 and becomes
  // 100, together 1,150. In the second case 12,345 loses a fee of 4,110, and the crew's 5,492.745
  // is cut to 5,492, leaving 2,743.
  for (auto c : std::vector<Case>{{100000, 30, 50, true, 70000, 35000, 35000, 1150, 33850},
                                  {12345, 33.3, 33.3, false, 8235, 2743, 5492, 0, 2743},
                                  {1000, 0, 100, false, 1000, 1000, 0, 0, 1000}}) {
    TotalSplit s = splitTotal(c.total, c.fee, c.rate, c.withholding);
    EXPECT_EQ(s.baseKrw, c.base) << c.total;
    EXPECT_EQ(s.feeKrw, c.total - c.base) << c.total;
    EXPECT_EQ(s.bjKrw, c.bj) << c.total;
    EXPECT_EQ(s.crewKrw, c.crew) << c.total;
    EXPECT_EQ(s.taxKrw, c.tax) << c.total;
    EXPECT_EQ(s.netKrw, c.net) << c.total;
  }
}

// The first argument is an exclusive lower bound: starting from 0 tries 1 first, and starting from
// -1 tries 0. Bisecting relies on a test that stays true once it has become true.
TEST(PayoutCalculator, SearchDoublesThenBisects) {
  std::vector<std::int64_t> tried;
  auto found = smallestPassing(0, [&](std::int64_t v) {
    tried.push_back(v);
    return v >= 1000;
  });
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, 1000);
  // The step doubles each time: 1, 2, 4 and so on are added until 1023 passes. The answer then
  // lies above 511 and at most at 1023. Only these ten probes are pinned, not the bisection after
  // them.
  EXPECT_EQ(std::vector<std::int64_t>(tried.begin(), tried.begin() + 10), (std::vector<std::int64_t>{1, 3, 7, 15, 31, 63, 127, 255, 511, 1023}));
  EXPECT_FALSE(smallestPassing(0, [](std::int64_t) { return false; }).has_value());
  EXPECT_EQ(smallestPassing(-1, [](std::int64_t v) { return v >= 0; }), 0);
}

TEST(PayoutCalculator, GrossingUp) {
  struct Case {
    std::int64_t net;
    std::optional<std::int64_t> gross;
  };
  // 99,980 − 3,280 = 96,700; 99,979 falls one won short
  for (auto c : std::vector<Case>{{0, 0}, {96700, 99980}, {1, 1}, {kCalculatorWonCap + 1, std::nullopt}})
    EXPECT_EQ(grossUpNet(c.net), c.gross) << c.net;

  struct NetCase {
    std::int64_t net;
    double rate;
    bool withholding;
    std::int64_t unit;
    std::optional<std::int64_t> gross, count;
    std::int64_t forwardNet;
  };
  // The gross is the smallest whole number of units that reaches the net. At 50%, 99,999 won
  // already yields 50,000 because the share gets the odd won. With units of 100 and withholding,
  // 1,999 units give a share of 99,950, which is too little, so 2,000 are needed. A unit of 1
  // reports no count.
  for (auto c : std::vector<NetCase>{{50000, 50, false, 1, 99999, std::nullopt, 50000},
                                     {50000, 50, false, 100, 100000, 1000, 50000},
                                     {96700, 50, true, 100, 200000, 2000, 96700},
                                     {1000, 0, false, 1, std::nullopt, std::nullopt, 0},
                                     // a rate of 0 searches up to 9e11 units: their won must not overflow
                                     {1000, 0, false, 100000000, std::nullopt, std::nullopt, 0},
                                     {1000, 50, false, 99999999999, 99999999999, 1, 50000000000}}) {
    auto result = grossForNet(c.net, c.rate, c.withholding, c.unit);
    ASSERT_EQ(result.has_value(), c.gross.has_value()) << c.net;
    // Cases without an answer stop here, since both optionals are empty and must not be
    // dereferenced below.
    if (!result) continue;
    EXPECT_EQ(result->grossKrw, *c.gross) << c.net;
    EXPECT_EQ(result->count, c.count) << c.net;
    EXPECT_EQ(result->check.netKrw, c.forwardNet) << c.net;
  }
}

TEST(PayoutCalculator, VatBothWays) {
  VatFromSupply v = vatFromSupply(10005);
  EXPECT_EQ(v.vatKrw, 1001);
  EXPECT_EQ(v.totalKrw, 11006);
  struct Case {
    std::int64_t total, supply, vat;
    bool exact;
  };
  // No supply amount leads to 11,005: 10,004 gives 11,004 and 10,005 gives 11,006. The lower one
  // is returned with exact false, so supply and VAT add up to one won less than the total. Zero
  // also counts as not exact.
  for (auto c :
       std::vector<Case>{{11006, 10005, 1001, true}, {11000, 10000, 1000, true}, {11005, 10004, 1000, false}, {0, 0, 0, false}, {5, 4, 0, false}}) {
    SupplyFromTotal s = supplyFromTotal(c.total);
    EXPECT_EQ(s.supplyKrw, c.supply) << c.total;
    EXPECT_EQ(s.vatKrw, c.vat) << c.total;
    EXPECT_EQ(s.exact, c.exact) << c.total;
  }
}

TEST(PayoutRoundLabel, NumberedRoundsBecomeHoecha) {
  struct Case {
    const char* label;
    const char* shown;
  };
  // A label changes only when the whole of it is a number with a known prefix or suffix. Extra
  // words, as in 3회 특집, or an unknown prefix, as in rx3, leave it as it was.
  for (auto c : std::vector<Case>{{"3", "3회차"},
                                  {"제3회", "3회차"},
                                  {"03화", "3회차"},
                                  {" 12 차 ", "12회차"},
                                  {"3회차", "3회차"},
                                  {"R3", "3회차"},
                                  {"round.3", "3회차"},
                                  {"EP 3", "3회차"},
                                  {"ep.07", "7회차"},
                                  {"시즌2", "시즌2"},
                                  {"3회 특집", "3회 특집"},
                                  {"rx3", "rx3"},
                                  {"", ""}})
    EXPECT_EQ(normalizedRoundLabel(c.label), c.shown) << c.label;
}

// One counter runs through the BJ rows in order and then on through the agencies, so the order of
// rows and recipients decides the numbers.
TEST(PayoutDocumentNumber, BjRowsThenAgencies) {
  SettlementResult result;
  // The unassigned row uses up no number, and the second A keeps the first one's, so five rows
  // take only 0001 to 0003.
  for (const char* name : {"A", "(미지정)", "B", "M", "A"}) {
    SettlementRow row;
    row.name = name;
    row.isUnassigned = std::string(name) == "(미지정)";
    result.rows.push_back(row);
  }
  // The individual B gets no second number here, and the repeated E gets just one.
  for (auto [name, kind] : std::vector<std::pair<const char*, const char*>>{{"B", "individual"}, {"A", "agency"}, {"E", "agency"}, {"E", "agency"}}) {
    Recipient r;
    r.name = name;
    r.kind = kind;
    result.recipients.push_back(r);
  }
  DocumentNumbers n = documentNumbers(result, "2026-03-10");
  EXPECT_EQ(n.bjs.size(), 3u);
  EXPECT_EQ(*n.bjs.find("A"), "정산-2603-0001");
  EXPECT_EQ(*n.bjs.find("B"), "정산-2603-0002");
  EXPECT_EQ(*n.bjs.find("M"), "정산-2603-0003");
  EXPECT_FALSE(n.bjs.contains("(미지정)"));
  EXPECT_EQ(n.agencies.size(), 2u);
  EXPECT_EQ(*n.agencies.find("A"), "정산-2603-0004");  // same name as a BJ, its own number
  EXPECT_EQ(*n.agencies.find("E"), "정산-2603-0005");
  // The month must have two digits after a four-digit year and a hyphen; otherwise the period part
  // falls back to 0000 and numbering goes on as usual. A day is not required, as the 1999-12 case
  // below shows.
  for (const char* date : {"2026-3-01", "3월 10일", "", "2026/03/10"})
    EXPECT_EQ(*documentNumbers(result, date).bjs.find("A"), "정산-0000-0001") << date;
  EXPECT_EQ(*documentNumbers(result, "1999-12").bjs.find("A"), "정산-9912-0001");
}

}  // namespace
}  // namespace moasem
