// Stored records as a damaged or hostile file may hold them: what cannot be
// read is dropped alone, absurd amounts are held to the calculators' cap, and
// reading stays linear in the size of the record.
#include <gtest/gtest.h>

#include <string>

#include "base/json.h"
#include "base/services.h"
#include "engine/common/json_clean.h"
#include "workspace/records/payout_state.h"
#include "workspace/records/settings_file.h"
#include "workspace/records/workspace_bundle.h"

namespace moasem {
namespace {

// nested(3) gives "[[[]]]": well-formed text whose only difficulty is its depth.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// stateWith cuts off the first character and puts its own brace and field in front, so this text
// has to open with "{" directly followed by a member.
const std::string kState = R"({"v":2,"enabled":true,"config":{"season":"1월","unitKrw":100,"defaultRatePct":40},)"
                           R"("rules":{"별빛":{"basis":"amount","ratePct":55,"account":"국민 · 123456-01-000001 · 별빛",)"
                           R"("supports":[{"label":"지원","amount":30000}]}},"answered":["platform"],"paid":{},"finals":{}})";

// The state with `field` added as its first member.
std::string stateWith(const std::string& field) { return "{" + field + "," + kState.substr(1); }

TEST(HostileRecords, AFieldNestedTooDeepIsDroppedAloneFromAState) {
  const PayoutState expected = payoutStateFromText(kState);
  // Makes sure the reference is not the default state; otherwise the comparisons below could pass
  // with both sides having lost everything.
  ASSERT_TRUE(expected.enabled);
  ASSERT_EQ(expected.rules.size(), 1u);
  // One depth is a little past the limit of the parser, the other so great that a parser calling
  // itself once per level could run out of stack.
  for (std::size_t depth : {600u, 100'000u}) {
    EXPECT_EQ(payoutStateFromText(stateWith(R"("extra":)" + nested(depth))), expected) << depth;
    // Inside a known field: that field falls back alone.
    const PayoutState withDeepNote = payoutStateFromText(R"({"v":2,"enabled":true,"config":{"season":"1월","unitKrw":100,"defaultRatePct":40},)"
                                                         R"("rules":{"별빛":{"basis":"amount","ratePct":55,"note":)" +
                                                         nested(depth) +
                                                         R"(,"account":"국민 · 123456-01-000001 · 별빛",)"
                                                         R"("supports":[{"label":"지원","amount":30000}]}},"answered":["platform"]})");
    // The account and supports that follow the deep note must survive it. The text leaves out
    // "paid" and "finals", which read as empty just as in the reference.
    EXPECT_EQ(withDeepNote, expected) << depth;
  }
}

TEST(HostileRecords, NestingUpToTheLimitIsKeptAndDeeperReadsAsNull) {
  // 511 arrays inside the object make 512 levels, and the value is still an array, not null.
  Json kept = parseJsonOrDiscard(R"({"a":)" + nested(511) + "}");
  ASSERT_FALSE(kept.is_discarded());
  EXPECT_TRUE(kept["a"].is_array());
  // Only the part below the limit is replaced. Reading has to find the end of the skipped arrays
  // again, or the "b" after them would be lost.
  Json cut = parseJsonOrDiscard(R"({"a":[)" + nested(600) + R"(,1],"b":2})");
  ASSERT_FALSE(cut.is_discarded());
  EXPECT_EQ(dumpJson(cut["a"]).substr(0, 12), "[[[[[[[[[[[[");
  EXPECT_EQ(cut["b"], 2);
  // Broken text is still refused whole.
  EXPECT_TRUE(parseJsonOrDiscard(R"({"a":)" + std::string(100'000, '[')).is_discarded());
  // A repeated key keeps its first place and its last value, as before.
  EXPECT_EQ(dumpJson(parseJsonOrDiscard(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");
  // Forty different keys and then "k3" once more: the size stays 40, "k0" stays first and "k3"
  // holds the later value.
  std::string many = "{";
  for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  many += R"("k3":"last"})";
  Json big = parseJsonOrDiscard(many);
  EXPECT_EQ(big.size(), 40u);
  EXPECT_EQ(big.begin().key(), "k0");
  EXPECT_EQ(big["k3"], "last");
}

TEST(HostileRecords, AFieldNestedTooDeepIsDroppedAloneFromABundleAndASettingsFile) {
  // The deep field stands between the list and the states, so the reader has to get past it to
  // reach the rest. Each state is itself JSON text inside a JSON string.
  const std::string bundle =
      R"({"v":2,"active":"a","list":[{"id":"a","name":"A팀"}],"extra":)" + nested(100'000) + R"(,"states":{"a":"{\"v\":2,\"enabled\":true}"}})";
  const WorkspaceBundle read = readWorkspaceBundle(bundle);
  ASSERT_EQ(read.list.size(), 1u);
  EXPECT_EQ(read.list[0].name, "A팀");
  const std::string password = "열 글자 넘는 비밀번호";
  std::string file = sealSettingsFile(bundle, password, *services().crypto, "2026-03-07T01:02:03.000Z", 1000);
  // Position 1 is just after the opening brace, so the deep field becomes the first member of the
  // sealed file. The bundle sealed inside carries another one, which tests both layers in turn.
  file.insert(1, R"("extra":)" + nested(100'000) + ",");
  const WorkspaceBundle opened = readWorkspaceBundle(openSettingsFile(file, password, *services().crypto));
  EXPECT_EQ(opened.list.size(), 1u);
}

TEST(HostileRecords, StoredAmountsAndUnitPricesAreHeldToTheCalculatorCap) {
  // The numbers include 18446744073709551615, which is too big for a signed 64-bit integer, and
  // the lowest such integer, whose sign cannot be flipped without overflow. They have to be
  // limited before any conversion that could not hold them.
  const std::string text = R"({"v":2,"config":{"unitKrw":1e16,"roundSupportKrw":1e300,)"
                           R"("sourceFees":[{"label":"계좌","keywords":["계좌"],"deductPct":10,"perCountKrw":18446744073709551615}],)"
                           R"("expenses":[{"label":"big","amount":-9223372036854775808}],"rankPrizes":[{"label":"1위","amount":1e20}]},)"
                           R"("rules":{"A":{"supports":[{"label":"s","amount":99999999999}],"deductions":[{"label":"d","amount":100000000000}]}},)"
                           R"("paid":{"k":{"A":{"amount":1e19,"on":"2026-03-01"}}}})";
  const PayoutState s = payoutStateFromText(text);
  EXPECT_EQ(s.config.unitKrw, static_cast<double>(kMaxMoneyKrw));
  EXPECT_EQ(s.config.roundSupportKrw, kMaxMoneyKrw);
  ASSERT_EQ(s.config.sourceFees.size(), 1u);
  EXPECT_EQ(s.config.sourceFees[0].perCountKrw, kMaxMoneyKrw);
  // The cap works in both directions: a negative expense keeps its sign and stops at minus the
  // cap.
  EXPECT_EQ(s.config.expenses.at(0).amount, -kMaxMoneyKrw);
  EXPECT_EQ(s.config.rankPrizes.at(0).amount, kMaxMoneyKrw);
  const BjRule& rule = *s.rules.find("A");
  // 99999999999 is the cap itself; the deduction of 100000000000 is one above it and comes down to
  // the same amount.
  EXPECT_EQ(rule.supports.at(0).amount, kMaxMoneyKrw);  // at the cap: kept as it is
  EXPECT_EQ(rule.deductions.at(0).amount, kMaxMoneyKrw);
  EXPECT_EQ(s.paid.find("k")->find("A")->amount, kMaxMoneyKrw);
  // A unit price below the cap and a negative one read as before.
  EXPECT_EQ(payoutStateFromText(R"({"v":2,"config":{"unitKrw":2.5}})").config.unitKrw, 2.5);
  // A unit price has a floor of zero, unlike the expense above, which may be negative.
  EXPECT_EQ(payoutStateFromText(R"({"v":2,"config":{"unitKrw":-3}})").config.unitKrw, 0);
}

TEST(HostileRecords, ManyRulesReadBackInOrder) {
  std::string text = R"({"v":2,"rules":{)";
  // The comma goes in front of each rule but the first, so the text is ready for one more member
  // after the loop.
  for (int i = 0; i < 5000; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + R"(":{"ratePct":50})";
  text += R"(,"7":{"ratePct":70}}})";
  const PayoutState s = payoutStateFromText(text);
  // The repeated "7" replaces the rate of the rule already there and adds no rule.
  ASSERT_EQ(s.rules.size(), 5000u);
  EXPECT_EQ(s.rules.begin()->first, "0");
  EXPECT_EQ(s.rules.find("7")->ratePct, 70);
  EXPECT_EQ(payoutStateFromText(payoutStateToText(s)), s);
}

}  // namespace
}  // namespace moasem
