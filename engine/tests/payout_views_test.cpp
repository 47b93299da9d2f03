// What is built around one settlement: its side inputs from the import, the
// preview of a proposed change, the round breakdown, the withholding report
// and the JSON form.
#include <gtest/gtest.h>

#include "engine/payout/payout_inputs_builder.h"
#include "engine/payout/payout_json.h"
#include "engine/payout/payout_preview.h"
#include "engine/payout/round_breakdown.h"
#include "engine/payout/withholding_summary.h"
#include "payout_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

// A2 is an alias of A, X is excluded, and Y is an alias the import skipped. Titles, appearances
// and ownerless donations all mention some of these names, so one import exercises every rule of
// the builder.
ImportResult importWithRounds() {
  ImportResult im;
  im.rounds = {"1회차", "2회차"};
  im.fileRanks["1회차"].set("A", "부장");
  im.fileRanks["1회차"].set("A2", "과장");
  im.fileRanks["1회차"].set("X", "부장");
  im.fileRanks["2회차"].set("A2", "과장");
  im.fileRanks["2회차"].set("B", "과장");
  im.roundBjs.set("1회차", {"A", "B", "X"});
  im.roundBjs.set("2회차", {"A", "B"});
  im.skippedAliases.set("Y", "B");
  im.excluded.set("X", PerformerTally{1, 10});
  // Deliberately unrelated to the donations below, so a revenue figure recomputed from them would
  // not match.
  im.totalUnits = 999;
  auto ownerless = [](std::string round, std::int64_t units, std::optional<std::string> to) {
    UnassignedDonation d;
    d.round = std::move(round);
    d.amount = units;
    d.assignedTo = std::move(to);
    return d;
  };
  // The amounts all differ, so a wrong sum shows which donation went astray. The 100 for A2 ends
  // up with A, the padded name counts for B, and Y keeps its 10 under its own name. No owner and
  // an empty owner both count as unowned.
  im.unassigned = {ownerless("1회차", 100, "A2"), ownerless("1회차", 50, std::nullopt), ownerless("2회차", 30, "X"),
                   ownerless("2회차", 20, " B "), ownerless("1회차", 10, "Y"),          ownerless("2회차", 5, "")};
  return im;
}

// Passing nullopt selects every round. The padded title must be trimmed before use, and C's blank
// one must give C no title at all.
PayoutWorkingOptions workingOptions(std::optional<std::vector<std::string>> rounds) {
  PayoutWorkingOptions w;
  w.selectedRounds = std::move(rounds);
  w.manualRanks["2회차"].set("B", " 부장 ");
  w.manualRanks["2회차"].set("C", "  ");
  w.aliases.set("A2", "A");
  w.aliases.set("Y", "B");  // skipped by the import
  return w;
}

TEST(PayoutInputsBuilder, RanksOwnerlessAndAppearancesOfTheSelectedRounds) {
  struct Expected {
    std::optional<std::vector<std::string>> rounds;
    std::vector<std::string> rankRounds;
    OrderedMap<std::string, std::string> round2;
    OrderedMap<std::string, AssignedTally> assigned;
    std::int64_t unowned;
    OrderedMap<std::string, std::int64_t> appearances;
  };
  OrderedMap<std::string, std::string> round2;
  // The expected map has no C, so a blank title typed by hand must not create an entry.
  round2.set("A", "과장");  // A2's title moves to A, who has none of its own in round 2
  round2.set("B", "부장");  // typed by hand over the file's 과장
  OrderedMap<std::string, AssignedTally> all;
  // X's 30 units show up neither here nor in the unowned sum: a donation assigned to an excluded
  // performer is left out of both.
  all.set("A", {1, 100});
  all.set("B", {1, 20});
  all.set("Y", {1, 10});
  OrderedMap<std::string, AssignedTally> second;
  second.set("B", {1, 20});
  OrderedMap<std::string, std::int64_t> twice, once;
  for (const char* name : {"A", "B", "X"}) twice.set(name, 2);
  // Replaces the 2 set by the loop: X appears only in the first round. Being excluded does not
  // remove it from the appearances.
  twice.set("X", 1);
  once.set("A", 1);
  once.set("B", 1);
  // The second case selects only 2회차, which drops the first round's ranks, its donations of 100,
  // 50 and 10, and its appearances. Unowned units fall from 55 to 5.
  for (const auto& c : std::vector<Expected>{{std::nullopt, {"1회차", "2회차"}, round2, all, 50 + 5, twice},
                                             {std::vector<std::string>{"2회차"}, {"2회차"}, round2, second, 5, once}}) {
    PayoutInputs in = buildPayoutInputs(importWithRounds(), workingOptions(c.rounds));
    ASSERT_TRUE(in.roundRanks.has_value());
    std::vector<std::string> rankRounds;
    for (const auto& [round, ranks] : *in.roundRanks) rankRounds.push_back(round);
    EXPECT_EQ(rankRounds, c.rankRounds);
    // The first round's ranks exist only when that round is selected, so looking them up in the
    // second case would find nothing.
    if (c.rankRounds.size() == 2) {
      const auto& first = *in.roundRanks->find("1회차");
      ASSERT_EQ(first.size(), 1u);  // A keeps its own 부장; X is excluded
      EXPECT_EQ(*first.find("A"), "부장");
    }
    EXPECT_EQ(*in.roundRanks->find("2회차"), c.round2);
    EXPECT_EQ(*in.assigned, c.assigned);
    EXPECT_EQ(in.unownedUnits, c.unowned);
    EXPECT_EQ(*in.appearances, c.appearances);
    // Revenue stays the import's full total even when only one round is selected.
    EXPECT_EQ(in.revenueUnits, 999);
  }
}

// With no rounds to count, appearances come from the groups of the result, and the group flagged
// as unassigned is left out.
TEST(PayoutInputsBuilder, WithoutRoundsEveryOwnedGroupAppearsOnce) {
  ImportResult im;
  im.result = summaryOf({group("A", 10), group("(미지정)", 5)});
  im.result.groups[1].isUnassigned = true;
  PayoutInputs in = buildPayoutInputs(im, {});
  OrderedMap<std::string, std::int64_t> expected;
  expected.set("A", 1);
  EXPECT_EQ(*in.appearances, expected);
}

// A patch changes only the fields it names, on top of the saved rule or, where none is saved, the
// default one. The units are worth 100,000 won for A, 50,000 for the representative and 20,000 for
// N.
TEST(PayoutPreview, PatchesOverSavedAndDefaultRules) {
  GroupTotal rep = group("대표", 500);
  rep.isRepresentative = true;
  DonationSummary summary = summaryOf({group("A", 1000), rep, group("N", 200)});
  BjRules rules;
  rules.set("A", rateRule(50));
  SeasonConfig config = pandaConfig(60);
  struct Case {
    const char* patch;
    const char* configPatch;
    std::int64_t shareA, shareRep, shareN, receipt;
  };
  // The receipt is a percentage of all 1,700 units: 60% of 170,000 won is 102,000, and the config
  // patch to 70% makes it 119,000. N's 33.3% of 20,000 is 6,660. Patching Z, who has no donations,
  // must not add a row.
  for (const Case& c : std::vector<Case>{
           {R"({"A": {"ratePct": 60}})", "null", 60000, 0, 0, 102000},
           // the representative's default rule pays no share until the basis changes
           {R"({"대표": {"ratePct": 10}})", "null", 50000, 0, 0, 102000},
           {R"({"대표": {"basis": "amount", "ratePct": 10}})", "null", 50000, 5000, 0, 102000},
           {R"({"N": {"ratePct": 33.3}, "Z": {"ratePct": 1}})", R"({"companyNetPct": 70})", 50000, 0, 6660, 119000},
       }) {
    OrderedMap<std::string, Json> patches;
    // Kept in a variable because items() refers to the object it is called on; a temporary could
    // be destroyed before the loop reads it.
    Json parsed = Json::parse(c.patch);
    for (const auto& [name, patch] : parsed.items()) patches.set(name, patch);
    SettlementResult r = previewSettlement(summary, rules, config, {}, patches, Json::parse(c.configPatch));
    EXPECT_EQ(rowNamed(r, "A").shareKrw, c.shareA) << c.patch;
    EXPECT_EQ(rowNamed(r, "대표").shareKrw, c.shareRep) << c.patch;
    EXPECT_EQ(rowNamed(r, "N").shareKrw, c.shareN) << c.patch;
    EXPECT_EQ(r.summary.companyReceiptKrw, c.receipt) << c.patch;
    EXPECT_EQ(r.rows.size(), 3u) << c.patch;
  }
  // The preview must leave the saved rules alone: A still has 50, and the patched names have not
  // been added.
  EXPECT_EQ(*rules.find("A")->ratePct, 50);
  EXPECT_EQ(rules.size(), 1u);
}

// The round travels as the passthrough column 회차, which is where the breakdown has to find it.
DonationRow roundRow(std::string round, std::string group, std::int64_t units, std::string source = "") {
  DonationRow row;
  row.group = std::move(group);
  row.subjectId = "fan";
  row.amount = units;
  row.source = std::move(source);
  row.passthrough.set("회차", std::move(round));
  return row;
}

// Each round is calculated as if it stood alone, while the total comes from the season's
// settlement. Rounding can therefore make the rounds add up to something other than the total, and
// the gap is reported rather than spread.
TEST(PayoutRoundBreakdown, RoundsRoundedAloneBesideTheSeasonTotal) {
  ImportResult im;
  // Listed in reverse on purpose: the summaries must still come out with 1회차 first.
  im.rounds = {"2회차", "1회차"};
  im.rows = {roundRow("1회차", "A", 101), roundRow("2회차", "A", 201), roundRow("2회차", "F", 50)};
  std::vector<RoundSummary> rounds = roundSummariesOf(im, true, false);
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].round, "1회차");

  SeasonConfig config = pandaConfig(60);
  config.mcFees = {{"A", 10, ShareBasis::gross}};
  BjRules rules;
  rules.set("A", rateRule(33.3, TaxMode::withholding33));
  BjRule fixed;
  fixed.basis = PayBasis::none;
  rules.set("F", fixed);
  SettlementResult season = computeSettlement(summaryOf({group("A", 302), group("F", 50)}), rules, config);
  std::vector<BjRoundBreakdown> breakdown = roundBreakdown(rounds, rules, config, season);
  ASSERT_EQ(breakdown.size(), 1u);  // F is paid a fixed amount
  const BjRoundBreakdown& a = breakdown[0];
  ASSERT_EQ(a.rounds.size(), 2u);
  // 10,100 won → 3,364; 20,100 won → 6,694; the season's 30,200 won → 10,057
  EXPECT_EQ(a.rounds[0].round, "1회차");
  // 33.3% of 10,100 is 3,363.3 and becomes 3,364. Withholding on it is 100.92 cut to 100, plus 10,
  // which makes 110.
  EXPECT_EQ(a.rounds[0].shareKrw, 3364);
  EXPECT_EQ(a.rounds[0].withholdingKrw, 110);
  EXPECT_EQ(a.rounds[1].shareKrw, 6694);
  EXPECT_EQ(a.rounds[1].withholdingKrw, 220);
  EXPECT_EQ(a.total.round, "합계");
  EXPECT_EQ(a.total.shareKrw, 10057);  // the MC fee stays outside the share
  EXPECT_EQ(a.total.withholdingKrw, 330);
  ASSERT_EQ(a.total.sources.size(), 1u);
  EXPECT_EQ(a.total.sources[0].label, "총 후원액");
  EXPECT_EQ(a.total.sources[0].grossKrw, 30200);
  // The rounds add up to 3,364 + 6,694 = 10,058, one won more than the season's 10,057. Payment
  // follows the season figure, as the note says.
  EXPECT_EQ(a.roundingGap, 1);
  EXPECT_EQ(a.gapNote, "회차마다 반올림해서 회차 정산분을 더하면 합계와 1원 차이가 나요. 지급은 합계 기준이에요.");

  // One group's rows alone give that group's breakdown.
  std::vector<BjRoundBreakdown> alone = roundBreakdown(roundSummariesOf(im, true, false, "A"), rules, config, season);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].total.shareKrw, a.total.shareKrw);
  EXPECT_EQ(alone[0].roundingGap, a.roundingGap);
  ASSERT_EQ(alone[0].rounds.size(), 2u);
  EXPECT_EQ(alone[0].rounds[1].withholdingKrw, a.rounds[1].withholdingKrw);
  // F's fixed pay keeps it out even when its rows are the only ones. An empty list passes too, as
  // F only has to be absent.
  for (const auto& b : roundBreakdown(roundSummariesOf(im, true, false, "F"), rules, config, season)) EXPECT_NE(b.name, "F");
}

// On the net basis the source's fee comes off before the rate is applied. Lines are gathered by
// the fee's label, not by the source name in the rows.
TEST(PayoutRoundBreakdown, NetSourcesSummedByLabel) {
  ImportResult im;
  im.rounds = {"1회차", "2회차"};
  im.rows = {roundRow("1회차", "A", 10000, "계좌"), roundRow("1회차", "A", 5001, "투네이션"), roundRow("2회차", "A", 2345, "계좌")};
  SeasonConfig config;
  config.unitKrw = 1;
  config.shareBasis = ShareBasis::net;
  // The 10% applies to 계좌 only. 투네이션 matches no fee, so it goes in whole under the label 차감 없음.
  config.sourceFees = {{"account", "계좌 후원", {"계좌"}, 10, 0, false}};
  config.defaultRatePct = 50;
  config.defaultTaxMode = TaxMode::vat10;
  SettlementResult season = computeSettlement(summaryOf({group("A", {{"계좌", 12345}, {"투네이션", 5001}})}), {}, config);
  auto breakdown = roundBreakdown(roundSummariesOf(im, true, false), {}, config, season);
  ASSERT_EQ(breakdown.size(), 1u);
  const auto& total = breakdown[0].total;
  ASSERT_EQ(total.sources.size(), 2u);
  EXPECT_EQ(total.sources[0].label, "계좌 후원");
  // The account donations of both rounds, 10,000 and 2,345, are joined into one line, before the
  // fee is taken.
  EXPECT_EQ(total.sources[0].grossKrw, 12345);
  EXPECT_EQ(total.sources[1].label, "차감 없음");
  EXPECT_EQ(total.sources[1].grossKrw, 5001);
  // 9,000 + 5,001 → 7,000.5 → 7,001; 2,110.5 → 1,055.25 → 1,055; season 16,111.5 → 8,055.75 → 8,056
  EXPECT_EQ(breakdown[0].rounds[0].shareKrw, 7001);
  EXPECT_EQ(breakdown[0].rounds[1].shareKrw, 1055);
  EXPECT_EQ(total.shareKrw, 8056);
  // 10% of 8,056 is 805.6, rounded up to 806.
  EXPECT_EQ(total.vatKrw, 806);
  // Here 7,001 + 1,055 equals the season's 8,056, so there is no gap and the note stays empty.
  EXPECT_EQ(breakdown[0].roundingGap, 0);
  EXPECT_TRUE(breakdown[0].gapNote.empty());
}

// Withholding has to be reported on what was earned, even when nothing is left to transfer.
// Recipients come first, followed by rows that had tax withheld but received no payment.
TEST(PayoutWithholdingSummary, RecipientsThenDirectRowsWithoutTransfer) {
  SeasonConfig config = pandaConfig(100);
  Agency w;
  w.name = "W";
  w.feePct = 10;
  w.taxMode = TaxMode::withholding33;
  Agency v = w;
  v.name = "V";
  v.taxMode = TaxMode::vat10;
  config.agencies = {w, v};
  BjRules rules;
  // A's support payment is taxed with the share: 50,000 + 10,000 gives 60,000, with 1,800 and 180
  // withheld.
  BjRule a = rateRule(50, TaxMode::withholding33);
  a.supports = {{"지원", 10000}};
  rules.set("A", a);
  // B and C name no tax mode of their own, yet tax is withheld through W. D belongs to V, which
  // uses VAT, and so must not appear in the report.
  for (auto [name, rate, agency] : std::vector<std::tuple<const char*, double, const char*>>{{"B", 50, "W"}, {"C", 40, "W"}, {"D", 50, "V"}}) {
    BjRule r = rateRule(rate);
    r.agency = agency;
    rules.set(name, r);
  }
  BjRule g = rateRule(100, TaxMode::withholding33);
  // The share of 10,000 less 330 withheld leaves 9,670, exactly the advance, so the net pay is 0.
  g.deductions = {{"선지급", 9670}};  // leaves nothing to transfer
  rules.set("G", g);
  // A rate of 0 earns nothing, so H gets no line although its tax mode is withholding.
  rules.set("H", rateRule(0, TaxMode::withholding33));
  SettlementResult r = computeSettlement(
      summaryOf({group("A", 1000), group("B", 1000), group("C", 500), group("D", 100), group("G", 100), group("H", 100)}), rules, config);
  ASSERT_EQ(rowNamed(r, "G").netPay, 0);

  WithholdingSummary s = withholdingSummary(r);
  // Must stop the test on a wrong size, because the loop below indexes one line for each expected
  // entry.
  ASSERT_EQ(s.lines.size(), 3u);
  struct Line {
    const char* name;
    const char* kind;
    std::vector<std::string> members;
    std::int64_t paid, income, local;
  };
  // Tax is worked out separately for each member and for the fee, then added. The fee's local tax
  // is 45, cut to 40, which makes W's local tax 250.
  std::vector<Line> expected = {{"A", "individual", {}, 60000, 1800, 180},
                                // members 50,000 + 20,000 and the fee 15,000 on 150,000 won
                                {"W", "agency", {"B", "C"}, 85000, 1500 + 600 + 450, 150 + 60 + 40},
                                {"G", "individual", {}, 10000, 300, 30}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(s.lines[i].name, expected[i].name);
    EXPECT_EQ(s.lines[i].kind, expected[i].kind);
    EXPECT_EQ(s.lines[i].members, expected[i].members);
    EXPECT_EQ(s.lines[i].paidKrw, expected[i].paid) << expected[i].name;
    EXPECT_EQ(s.lines[i].incomeTax, expected[i].income) << expected[i].name;
    EXPECT_EQ(s.lines[i].localTax, expected[i].local) << expected[i].name;
  }
  // An agency counts as one, however many members it has: A, W and G.
  EXPECT_EQ(s.people, 3);
  EXPECT_EQ(s.paidKrw, 155000);
  EXPECT_EQ(s.incomeTax, 4650);
  EXPECT_EQ(s.localTax, 460);
  // Ties the report to the settlement: 4,650 + 460 = 5,110 must equal the total withheld there.
  EXPECT_EQ(s.incomeTax + s.localTax, r.summary.withholdingTotal);
}

// Keys come back in the order the object holds them, so comparing the lists also checks the field
// order.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Two kinds of absence must stay distinct: some fields are left out altogether, others are written
// as null.
TEST(PayoutJson, FieldsInTheirOrderAndAbsentOptionals) {
  BjRules rules;
  rules.set("A", rateRule(50));
  SettlementResult gross = computeSettlement(summaryOf({group("A", 1000)}), rules, pandaConfig(60));
  Json out = settlementResultToJson(gross);
  EXPECT_EQ(keysOf(out), (std::vector<std::string>{"config", "rows", "recipients", "checks", "summary"}));
  const Json& row = out["rows"][0];
  // Source lines exist only on the net basis; the second settlement below has them.
  EXPECT_FALSE(row.contains("sourceLines"));
  EXPECT_EQ(keysOf(row).front(), "name");
  EXPECT_EQ(keysOf(row).back(), "companyShareKrw");
  EXPECT_EQ(row["rateFrom"], "bj");
  EXPECT_EQ(row["basis"], "amount");
  EXPECT_EQ(row["taxMode"], "none");
  EXPECT_EQ(row["shareKrw"], 50000);
  EXPECT_EQ(row["ratePct"], 50);
  EXPECT_TRUE(out["summary"]["p2p"].is_null());
  // The company receives 60% of 100,000 won and pays 50,000 of it out, leaving 10,000 of 60,000.
  // The quotient has no exact binary form, so the comparison allows for rounding.
  EXPECT_DOUBLE_EQ(out["summary"]["marginPct"].get<double>(), 10000.0 / 60000 * 100);
  EXPECT_EQ(out["recipients"][0]["kind"], "individual");
  EXPECT_EQ(out["checks"][0]["type"], "계좌없음");

  SeasonConfig net;
  net.unitKrw = 1;
  net.shareBasis = ShareBasis::net;
  // With a receipt of 0 the margin would divide by zero, so it has to come out as null.
  net.companyNetPct = 0;
  PayoutInputs inputs;
  // The optional is empty at first and needs a map before a name can be set in it.
  inputs.excluded.emplace();
  inputs.excluded->set("Z", PerformerTally{});
  Json netOut = settlementResultToJson(computeSettlement(summaryOf({group("A", 1000)}), rules, net, inputs));
  EXPECT_TRUE(netOut["rows"][0]["sourceLines"].is_array());
  EXPECT_EQ(netOut["rows"][0]["sourceLines"][0]["label"], "차감 없음");
  EXPECT_EQ(netOut["excluded"], Json::array({"Z"}));
  EXPECT_TRUE(netOut["summary"]["marginPct"].is_null());  // nothing received

  // Inputs that were not given write no key, so default inputs make an empty object and filling in
  // the exclusions adds just that one.
  EXPECT_EQ(payoutInputsToJson(PayoutInputs{}), Json::object());
  EXPECT_EQ(keysOf(payoutInputsToJson(inputs)), std::vector<std::string>{"excluded"});
}

}  // namespace
}  // namespace moasem
