/*
 * Checks the baseline: a copy of the season's conditions on a given day, used to tell whether the
 * terms have changed, to go back to them, and to show what a change costs. makeBaseline stores the
 * config and rules, and sameConditions compares only what affects the money. revertToBaseline
 * restores those terms but keeps today's contact and account details. computeBaselineDelta settles
 * the same donations under the baseline and reports the differences from the current result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/season/baseline.h"
#include "engine/season/paid_marks_key.h"
#include "payout_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

// Config and rules travel together because the conditions depend on both.
struct Settings {
  SeasonConfig config;
  BjRules rules;
};

// Builds a fresh value on each call, so an edit in one case cannot leak into the next. A has its
// own rate of 35 beside the season default of 40, which lets the tests tell the two apart.
Settings startingSettings() {
  Settings s;
  s.config = pandaConfig(60);
  s.config.season = "3월 시즌";
  s.config.defaultRatePct = 40;
  s.config.agencies = {Agency{"별빛", 10.0, TaxMode::none, "신한 · 1", "123", std::nullopt, std::nullopt}};
  BjRule a = rateRule(35);
  a.account = "국민 · 111 · A";
  s.rules.set("A", a);
  return s;
}

TEST(SeasonBaseline, SameConditionsIgnoresWhatDoesNotChangeTheMoney) {
  struct Case {
    const char* label;
    std::function<void(Settings&)> edit;
    bool same;
  };
  // Each edit is applied alone to the starting settings. Account details, notes, the season name
  // and pay dates leave the money as it is, and so does a new rule holding nothing but an account.
  // The P2P code counts only once separation is on, whereas switching separation on is a change by
  // itself.
  const std::vector<Case> cases = {
      {"nothing changed", [](Settings&) {}, true},
      {"only a BJ's account number", [](Settings& s) { s.rules.find("A")->account = "국민 · 999 · A"; }, true},
      {"a BJ's business number and note",
       [](Settings& s) {
         s.rules.find("A")->bizNo = "1";
         s.rules.find("A")->note = "메모";
       },
       true},
      {"a new BJ with only an account",
       [](Settings& s) {
         BjRule r;
         r.account = "우리 · 5";
         s.rules.set("B", r);
       },
       true},
      {"an agency's account", [](Settings& s) { s.config.agencies[0].account = "신한 · 2"; }, true},
      {"season name, pay date and cycle",
       [](Settings& s) {
         s.config.season = "4월 시즌";
         s.config.payDate = "2026-04-10";
         s.config.payCycle = PayCycle{};
       },
       true},
      {"P2P fields while separation is off", [](Settings& s) { s.config.p2pCodePct = 50; }, true},
      {"P2P separation switched on", [](Settings& s) { s.config.p2pSeparate = true; }, false},
      {"a BJ's rate", [](Settings& s) { s.rules.find("A")->ratePct = 36; }, false},
      {"a support line",
       [](Settings& s) {
         s.rules.find("A")->supports = {{"지원", 1000}};
       },
       false},
      {"the season default rate", [](Settings& s) { s.config.defaultRatePct = 41; }, false},
      {"an agency's fee", [](Settings& s) { s.config.agencies[0].feePct = 12; }, false},
  };
  Settings start = startingSettings();
  Baseline baseline = makeBaseline(start.config, start.rules, "2026-03-05");
  EXPECT_EQ(baseline.on, "2026-03-05");
  for (const auto& c : cases) {
    Settings now = startingSettings();
    c.edit(now);
    EXPECT_EQ(sameConditions(baseline, now.config, now.rules, {}), c.same) << c.label;
  }
}

// An unset P2P code and one set explicitly to the default pay the same, so they must give the same
// fingerprint. Any other code, such as 55, must not.
TEST(SeasonBaseline, P2pDefaultsAreLeftOutWhileSeparating) {
  Settings a = startingSettings();
  a.config.p2pSeparate = true;
  Settings b = a;
  b.config.p2pCodePct = kDefaultP2pCodePct;
  EXPECT_EQ(conditionsFingerprint(a.config, a.rules, {}), conditionsFingerprint(b.config, b.rules, {}));
  b.config.p2pCodePct = 55;
  EXPECT_NE(conditionsFingerprint(a.config, a.rules, {}), conditionsFingerprint(b.config, b.rules, {}));
}

TEST(SeasonBaseline, DefaultRuleDependsOnTheGroup) {
  // The names passed as the last argument decide what counts as a default rule. With 대표 among them
  // its "no share" rule equals having no rule; without it the same rule is a real difference.
  Settings s = startingSettings();
  BjRule none;
  none.basis = PayBasis::none;
  s.rules.set("대표", none);
  Settings without = startingSettings();
  // For the representative account "no share" is its default rule.
  EXPECT_EQ(conditionsFingerprint(s.config, s.rules, {"대표"}), conditionsFingerprint(without.config, without.rules, {"대표"}));
  EXPECT_NE(conditionsFingerprint(s.config, s.rules, {}), conditionsFingerprint(without.config, without.rules, {}));
}

TEST(SeasonBaseline, RevertKeepsTodaysAccountDetailsAndSeasonName) {
  Settings start = startingSettings();
  start.config.agencies.push_back(Agency{"달빛", 5.0, TaxMode::none, "", "", std::nullopt, std::nullopt});
  Baseline baseline = makeBaseline(start.config, start.rules, "2026-03-05");

  Settings now = startingSettings();
  now.config.season = "4월 시즌";
  now.config.payDate = "2026-04-10";
  now.config.defaultRatePct = 50;
  // A has both kinds of edit: the rate must go back to 35, while the new account must stay.
  now.rules.find("A")->ratePct = 45;
  now.rules.find("A")->account = "국민 · 222 · A";
  // The first agency renamed and given a new account, the second keeps its name.
  now.config.agencies = {Agency{"별빛엔터", 20.0, TaxMode::none, "신한 · 9", "456", "메모", std::nullopt},
                         Agency{"달빛", 5.0, TaxMode::none, "하나 · 3", "", std::nullopt, std::nullopt}};
  // C and D are both missing from the baseline, so their rates go. C still has an account to keep
  // and stays as a rule with just that; D has nothing left and disappears.
  BjRule c;
  c.ratePct = 60;
  c.account = "우리 · 7";
  now.rules.set("C", c);
  BjRule d;
  d.ratePct = 60;
  now.rules.set("D", d);

  // Agencies are matched by name first, then by position. 달빛 finds its own entry; 별빛엔터 has no
  // match by name, so its account and note go to 별빛, the baseline agency in the same place, whose
  // fee returns from 20 to 10.
  RevertedSettings back = revertToBaseline(baseline, now.config, now.rules, {});
  EXPECT_EQ(back.config.season, "4월 시즌");
  EXPECT_EQ(back.config.payDate, std::string("2026-04-10"));
  EXPECT_EQ(back.config.defaultRatePct, 40);
  ASSERT_EQ(back.config.agencies.size(), 2u);
  EXPECT_EQ(back.config.agencies[0].name, "별빛");
  EXPECT_EQ(back.config.agencies[0].feePct, 10.0);
  EXPECT_EQ(back.config.agencies[0].account, "신한 · 9");  // by position: 별빛엔터 is not in the baseline
  EXPECT_EQ(back.config.agencies[0].note, std::string("메모"));
  EXPECT_EQ(back.config.agencies[1].account, "하나 · 3");  // by name
  EXPECT_EQ(back.rules.find("A")->ratePct, 35);
  EXPECT_EQ(back.rules.find("A")->account, "국민 · 222 · A");
  ASSERT_NE(back.rules.find("C"), nullptr);
  EXPECT_EQ(*back.rules.find("C"), [] {
    BjRule r;
    r.account = "우리 · 7";
    return r;
  }());
  EXPECT_EQ(back.rules.find("D"), nullptr);
  // The names and accounts kept from today do not count as conditions, so the reverted settings
  // must match the baseline again.
  EXPECT_TRUE(sameConditions(baseline, back.config, back.rules, {}));
}

TEST(SeasonBaseline, DeltaAgainstTheBaselineResult) {
  Settings start = startingSettings();
  BjRule b;
  b.agency = "별빛";
  b.ratePct = 50;
  start.rules.set("B", b);
  Baseline baseline = makeBaseline(start.config, start.rules, "2026-03-05");
  // At 100 won a unit, A has 100,000 won and B 50,000. C has no rule and is paid the same in both
  // results, so it appears in none of the lists.
  DonationSummary summary = summaryOf({group("A", 1000), group("B", 500), group("C", 200)});

  Settings now = start;
  now.rules.find("A")->ratePct = 40;  // 35 % → 40 % of 100,000 won
  now.rules.find("B")->agency = "";   // B is paid directly now
  SettlementResult current = computeSettlement(summary, now.rules, now.config);
  BaselineDelta delta = computeBaselineDelta(current, baseline, summary, {});

  EXPECT_EQ(delta.companyReceiptKrw, 0);
  // Only A's share grows, from 35,000 to 40,000 won. B still earns 50 % of 50,000; just the
  // recipient of that money changes.
  EXPECT_EQ(delta.payoutPreTaxTotal, 5000);
  // B's 50,000 won no longer carry the agency's 10 % fee.
  EXPECT_EQ(delta.agencyFeeTotal, -5000);
  // The 5,000 won more for A and the 5,000 won less in agency fees cancel out.
  EXPECT_EQ(delta.profitKrw, 0);
  EXPECT_EQ(delta.netTransferTotal, 0);
  // In the baseline the agency received B's 25,000 plus its fee of 5,000, which makes 30,000. Now
  // B gets the 25,000 directly, so the three changes add up to zero.
  EXPECT_EQ(delta.transfers, (std::vector<RecipientDelta>{{"A", 5000}, {"B", 25000}, {"엔터 · 별빛", -30000}}));
  // A recipient who no longer gets any transfer is also listed here, with the amount from the
  // baseline.
  EXPECT_EQ(delta.gone, (std::vector<GoneRecipient>{{"엔터 · 별빛", 30000}}));
  // This list compares what each BJ earns, not who receives it, so B is missing although its
  // transfer changed.
  EXPECT_EQ(delta.bjs, (std::vector<BjDelta>{{"A", 5000}}));

  // No change of conditions: nothing to report.
  SettlementResult same = computeSettlement(summary, start.rules, start.config);
  EXPECT_EQ(computeBaselineDelta(same, baseline, summary, {}), BaselineDelta{});
}

}  // namespace
}  // namespace moasem
