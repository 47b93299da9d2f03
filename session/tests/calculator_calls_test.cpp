// The calculators' operations: the fields' text in, won amounts out, for the
// worked examples, the empty field, the cap and the share rounded up.
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/services.h"
#include "session/engine_calls.h"
#include "session/schema/type_expr.h"

namespace moasem::session {
namespace {

// Checks the calculators by sending field text to the engine, without a session or a file, and
// comparing whole won amounts. Every answer also has to fit its declared record type. The cases
// share the same base figures: 1,000,000 won at 60% nets 580,200 after withholding, so the forward
// calculation, the search for a target and the split can be held against each other.
class CalculatorCalls : public ::testing::Test {
 protected:
  // The engine member is constructed with the fixture, before this runs; the services only have to
  // be in place before the first call.
  void SetUp() override { installPlatformServices(); }
  Json call(std::string_view op, const Json& args, const char* answerType) {
    Json answer = parseJsonOrDiscard(engine.call(0, op, dumpJson(args), {}).json);
    // An expectation rather than an assertion, so a badly shaped answer is printed and the amounts
    // are still compared.
    EXPECT_TRUE(schema::conformanceProblems(answer, answerType).empty()) << dumpJson(answer);
    return answer;
  }
  Engine engine;
};

// The inputs are text, as typed into the fields. In each row fee + share = gross, and net = share
// less both taxes.
struct NetCase {
  const char* amount;
  const char* unit;
  const char* rate;
  bool withholding;
  std::int64_t gross, fee, share, incomeTax, localTax, net;
};

TEST_F(CalculatorCalls, NetPayRows) {
  // Worked row: 1001 at 50% is 500.5, so the share rounds up to 501 and the fee is 500. Income tax
  // of 3% is 15.03, cut to 10; local tax is a tenth of that, 1, cut to 0; net 491. Empty and
  // negative amounts count as 0, a count is worth 100 won, the amount is capped at 99,999,999,999
  // and the rate at 100.
  const NetCase cases[] = {
      {"1,000,000", "won", "60", true, 1000000, 400000, 600000, 18000, 1800, 580200},
      {"10000", "count", "60", true, 1000000, 400000, 600000, 18000, 1800, 580200},
      {"1000000", "won", "60", false, 1000000, 400000, 600000, 0, 0, 600000},
      {"", "won", "60", true, 0, 0, 0, 0, 0, 0},
      {"-5000", "won", "60", true, 0, 0, 0, 0, 0, 0},
      {"1001", "won", "50", true, 1001, 500, 501, 10, 0, 491},
      {"999999999999", "won", "100", false, 99999999999, 0, 99999999999, 0, 0, 99999999999},
      {"1000000", "won", "150", false, 1000000, 0, 1000000, 0, 0, 1000000},
  };
  for (const auto& k : cases) {
    // Names the row in a failure message, since all rows run through the same expectations.
    SCOPED_TRACE(std::string(k.amount) + " " + k.unit + " " + k.rate);
    Json pay = call("calculateNet", Json{{"amount", k.amount}, {"unit", k.unit}, {"ratePct", k.rate}, {"withholding", k.withholding}}, "CalcPay");
    EXPECT_EQ(pay["grossKrw"], k.gross);
    EXPECT_EQ(pay["feeKrw"], k.fee);
    EXPECT_EQ(pay["shareKrw"], k.share);
    EXPECT_EQ(pay["incomeTaxKrw"], k.incomeTax);
    EXPECT_EQ(pay["localTaxKrw"], k.localTax);
    EXPECT_EQ(pay["taxKrw"], k.incomeTax + k.localTax);
    EXPECT_EQ(pay["netKrw"], k.net);
  }
}

TEST_F(CalculatorCalls, TargetFindsTheSmallestDonation) {
  Json won = call("calculateTarget", Json{{"net", "580,200"}, {"unit", "won"}, {"ratePct", "60"}, {"withholding", true}}, "CalcTargetAnswer");
  // The taxes are cut below 10 won, so a little less than 1,000,000 already nets 580,200.
  EXPECT_EQ(won["solution"]["grossKrw"], 999966);
  EXPECT_EQ(won["solution"]["check"]["netKrw"], 580200);
  // Shows that the solution is the smallest: 999,966 gives a share of 599,980 and taxes of 17,990
  // + 1,790, exactly 580,200 net, while 999,965 gives 599,979 with the same taxes and falls one
  // won short.
  Json below = call("calculateNet", Json{{"amount", "999965"}, {"unit", "won"}, {"ratePct", "60"}, {"withholding", true}}, "CalcPay");
  EXPECT_LT(below["netKrw"].get<std::int64_t>(), 580200);
  EXPECT_FALSE(won["solution"].contains("count"));

  // Counts move in steps of 100 won, so the slack found in won is gone: 9,999 counts net only
  // 580,160, and the full 10,000 are needed.
  Json counts = call("calculateTarget", Json{{"net", "580200"}, {"unit", "count"}, {"ratePct", "60"}, {"withholding", true}}, "CalcTargetAnswer");
  EXPECT_EQ(counts["solution"]["count"], 10000);
  EXPECT_EQ(counts["solution"]["grossKrw"], 1000000);
  EXPECT_EQ(won["solution"]["overKrw"], 0);
  // One more won wanted takes a whole count more: 580,260 nets 59 won above it.
  Json above = call("calculateTarget", Json{{"net", "580201"}, {"unit", "count"}, {"ratePct", "60"}, {"withholding", true}}, "CalcTargetAnswer");
  EXPECT_EQ(above["solution"]["count"], 10001);
  EXPECT_EQ(above["solution"]["check"]["netKrw"], 580260);
  EXPECT_EQ(above["solution"]["overKrw"], 59);

  // At a rate of 0 no donation pays anything, so there is no solution. That differs from the
  // target of 0 below, which does have one.
  Json zeroRate = call("calculateTarget", Json{{"net", "1000"}, {"unit", "won"}, {"ratePct", "0"}, {"withholding", true}}, "CalcTargetAnswer");
  EXPECT_TRUE(zeroRate["solution"].is_null());

  Json nothing = call("calculateTarget", Json{{"net", "0"}, {"unit", "won"}, {"ratePct", "60"}, {"withholding", true}}, "CalcTargetAnswer");
  EXPECT_EQ(nothing["solution"]["check"]["netKrw"], 0);
}

TEST_F(CalculatorCalls, SplitWithholdsFromTheBroadcastersShare) {
  Json split = call("calculateSplit", Json{{"total", "1000000"}, {"ratePct", "60"}, {"feePct", "0"}}, "CalcSplitAnswer");
  EXPECT_EQ(split["baseKrw"], 1000000);
  EXPECT_EQ(split["bjKrw"], 600000);
  EXPECT_EQ(split["crewKrw"], 400000);
  EXPECT_EQ(split["incomeTaxKrw"], 18000);
  EXPECT_EQ(split["localTaxKrw"], 1800);
  EXPECT_EQ(split["netKrw"], 580200);

  // The fee comes off the total before the split, so the two shares add up to 800,000 and not
  // 1,000,000.
  Json withFee = call("calculateSplit", Json{{"total", "1000000"}, {"ratePct", "60"}, {"feePct", "20"}}, "CalcSplitAnswer");
  EXPECT_EQ(withFee["feeKrw"], 200000);
  EXPECT_EQ(withFee["baseKrw"], 800000);
  EXPECT_EQ(withFee["bjKrw"].get<std::int64_t>() + withFee["crewKrw"].get<std::int64_t>(), 800000);
}

TEST_F(CalculatorCalls, TaxModes) {
  Json take = call("calculateTax", Json{{"mode", "take33"}, {"amount", "1000000"}}, "CalcTaxAnswer");
  EXPECT_EQ(take["incomeTaxKrw"], 30000);
  EXPECT_EQ(take["localTaxKrw"], 3000);
  EXPECT_EQ(take["netKrw"], 967000);

  // The inverse of take33, again the smallest gross: 999,980 is taxed 29,990 + 2,990 after cutting
  // below 10 won, leaving 967,000. The 1,000,000 above nets the same but is not the least.
  Json gross = call("calculateTax", Json{{"mode", "gross33"}, {"amount", "967000"}}, "CalcTaxAnswer");
  EXPECT_EQ(gross["grossKrw"], 999980);
  EXPECT_EQ(gross["netKrw"], 967000);
  EXPECT_EQ(gross["overKrw"], 0);

  Json add = call("calculateTax", Json{{"mode", "addVat"}, {"amount", "1000000"}}, "CalcTaxAnswer");
  EXPECT_EQ(add["vatKrw"], 100000);
  EXPECT_EQ(add["totalKrw"], 1100000);

  Json exact = call("calculateTax", Json{{"mode", "removeVat"}, {"amount", "11000"}}, "CalcTaxAnswer");
  EXPECT_EQ(exact["supplyKrw"], 10000);
  EXPECT_EQ(exact["vatKrw"], 1000);
  EXPECT_TRUE(exact["exact"]);

  // VAT is rounded half up: 10,004 → 11,004 and 10,005 → 11,006, so no supply makes 11,005.
  Json near = call("calculateTax", Json{{"mode", "removeVat"}, {"amount", "11005"}}, "CalcTaxAnswer");
  EXPECT_FALSE(near["exact"]);
  // The lower neighbour is taken: 10,004 with 1,000 VAT totals 11,004, one won under the amount
  // asked, which is why exact is false.
  EXPECT_EQ(near["supplyKrw"], 10004);
  EXPECT_EQ(near["totalKrw"], near["supplyKrw"].get<std::int64_t>() + near["vatKrw"].get<std::int64_t>());

  // An empty field counts as 0 and still gets a complete answer.
  Json empty = call("calculateTax", Json{{"mode", "take33"}, {"amount", ""}}, "CalcTaxAnswer");
  EXPECT_EQ(empty["netKrw"], 0);
}

}  // namespace
}  // namespace moasem::session
