// The season planner: totals, the per-episode figures, the 100,000-won
// ranking, the largest fee and the break-even total, and reading a stored plan.
#include <gtest/gtest.h>

#include "engine/payout/calculator.h"
#include "engine/payout/calculator_season.h"

namespace moasem {
namespace {

SeasonPlan onlyAccountTransfers(std::int64_t donated, std::int64_t cost) {
  SeasonPlan plan = defaultSeasonPlan();
  plan.sources.back().count = donated;  // 계좌 후원
  plan.costs[0].krw = cost;
  return plan;
}

TEST(SeasonPlanner, AccountTransfersAlonePassBreakEven) {
  SeasonOutlook out = planSeason(onlyAccountTransfers(1000000, 200000));
  EXPECT_EQ(out.grossKrw, 1000000);
  EXPECT_EQ(out.withholdingKrw, 0);
  EXPECT_EQ(out.netKrw, 800000);
  ASSERT_TRUE(out.breakEvenKrw);
  EXPECT_EQ(*out.breakEvenKrw, 200000);
  EXPECT_EQ(out.breakEvenShortKrw, 0);  // already passed
  EXPECT_FALSE(out.perEpisodeKrw);
  EXPECT_FALSE(out.largestFee);
}

TEST(SeasonPlanner, EveryShareAtZeroHasNoBreakEven) {
  SeasonPlan plan = defaultSeasonPlan();
  for (auto& s : plan.sources) s.receivePct = 0;
  plan.costs[1].krw = 50000;
  SeasonOutlook out = planSeason(plan);
  EXPECT_FALSE(out.breakEvenKrw);
  EXPECT_EQ(out.netKrw, -50000);
  EXPECT_FALSE(planSeason(defaultSeasonPlan()).breakEvenKrw);  // no costs
}

TEST(SeasonPlanner, BalloonsWithholdingAndPerEpisode) {
  SeasonPlan plan = defaultSeasonPlan();
  plan.sources[0].count = 10000;  // 별풍선: 1,000,000 won at 60 %
  plan.days = 30;
  plan.episodes = 7;
  plan.perEpisodeKrw = 10000;
  SeasonOutlook out = planSeason(plan);
  EXPECT_EQ(out.sources[0].grossKrw, 1000000);
  EXPECT_EQ(out.sources[0].receivedKrw, 600000);
  EXPECT_EQ(out.sources[0].feeKrw, 400000);
  EXPECT_EQ(out.sources[0].rateText, "60.0");
  EXPECT_EQ(out.sources[1].rateText, "60.0");  // no donations: the set percent
  EXPECT_EQ(out.withholdingKrw, 19800);
  EXPECT_EQ(out.episodeCostsKrw, 70000);
  EXPECT_EQ(out.netKrw, 600000 - 19800 - 70000);
  EXPECT_EQ(*out.perEpisodeKrw, 72886);  // 510,200 ÷ 7 = 72,885.7
  EXPECT_EQ(*out.perDayKrw, 17007);      // 510,200 ÷ 30 = 17,006.7
  EXPECT_EQ(out.largestFee, 0u);
  // The break-even is the smallest total whose exact value covers the costs.
  ASSERT_TRUE(out.breakEvenKrw);
  std::int64_t t = *out.breakEvenKrw;
  EXPECT_GE(breakEvenValue(plan, t), 0);
  EXPECT_LT(breakEvenValue(plan, t - 1), 0);
  EXPECT_EQ(*out.breakEvenPerEpisodeKrw, (t + 6) / 7);
  EXPECT_EQ(*out.breakEvenShortKrw, std::max<std::int64_t>(0, t - 1000000));
  // Bars: 후원 0…gross, 수수료 received…gross, 3.3 % below received, 비용, 순수익.
  EXPECT_EQ(out.bars[1].fromKrw, 600000);
  EXPECT_EQ(out.bars[2].fromKrw, 580200);
  EXPECT_EQ(out.bars[3].fromKrw, 510200);
  EXPECT_EQ(out.bars[4].toKrw, 510200);
}

TEST(SeasonPlanner, LossAndNegativePerDay) {
  SeasonPlan plan = onlyAccountTransfers(100000, 300001);
  plan.days = 2;
  SeasonOutlook out = planSeason(plan);
  EXPECT_EQ(out.netKrw, -200001);
  EXPECT_EQ(*out.perDayKrw, -100001);  // |−200,001| ÷ 2 rounds half up
  EXPECT_EQ(*out.breakEvenKrw, 300001);
  EXPECT_EQ(*out.breakEvenShortKrw, 200001);
  EXPECT_EQ(out.scaleFromKrw, -200001);
  EXPECT_EQ(out.bars[4].fromKrw, -200001);
  EXPECT_EQ(out.bars[4].toKrw, 0);
}

TEST(SeasonPlanner, RankingOfHundredThousand) {
  SeasonOutlook out = planSeason(defaultSeasonPlan());
  ASSERT_EQ(out.ranking.size(), 7u);
  EXPECT_EQ(out.ranking[0].label, "계좌 후원");
  EXPECT_EQ(out.ranking[0].keptKrw, 100000);
  EXPECT_EQ(out.ranking[1].label, "펀네이션");
  EXPECT_EQ(out.ranking[1].keptKrw, 90000 - 2970);
  // 별풍선, 치즈 and 팬더티비 하트 tie at 60 % and keep their order.
  EXPECT_EQ(out.ranking[4].label, "별풍선");
  EXPECT_EQ(out.ranking[5].label, "치즈");
  EXPECT_EQ(out.ranking[6].label, "팬더티비 하트");
}

TEST(SeasonPlanner, MixedSourcesBreakEvenIsExact) {
  SeasonPlan plan = defaultSeasonPlan();
  plan.sources[0].count = 1234;   // 123,400 won at 60 %
  plan.sources[3].count = 56789;  // at 80 %
  plan.sources[6].count = 10001;  // at 100 %, not withheld
  plan.perEpisodeKrw = 33333;
  plan.episodes = 3;
  SeasonOutlook out = planSeason(plan);
  ASSERT_TRUE(out.breakEvenKrw);
  EXPECT_GE(breakEvenValue(plan, *out.breakEvenKrw), 0);
  EXPECT_LT(breakEvenValue(plan, *out.breakEvenKrw - 1), 0);
}

// The value of a total is not monotone: at 334 won the income tax reaches
// 10 won (and at 3,334 the local tax too), so one won more leaves less.
TEST(SeasonPlanner, BreakEvenValueDropsAtTaxSteps) {
  SeasonPlan plan;
  plan.sources.push_back({"s0", "s", 1, 1, 100, true, std::nullopt});
  EXPECT_EQ(breakEvenValue(plan, 333), 333);
  EXPECT_EQ(breakEvenValue(plan, 334), 324);
  EXPECT_EQ(breakEvenValue(plan, 3333), 3333 - 90 - 0);
  EXPECT_EQ(breakEvenValue(plan, 3334), 3334 - 100 - 10);
  // So with costs of 330 the first cover is 330, not a total past the drop;
  // with 333 it is 333 exactly, though 334…342 fall short again.
  plan.costs.push_back({"c0", "c", 330});
  EXPECT_EQ(*planSeason(plan).breakEvenKrw, 330);
  plan.costs[0].krw = 333;
  EXPECT_EQ(*planSeason(plan).breakEvenKrw, 333);
  plan.costs[0].krw = 3230;  // 3,333 leaves 3,243; 3,334 leaves 3,224
  EXPECT_EQ(*planSeason(plan).breakEvenKrw, 3230 + 90 - 0);
}

// The first total whose exact value covers the costs, found by walking every
// total from 0: the planner's answer must be the same.
std::optional<std::int64_t> firstCoverByWalking(const SeasonPlan& plan, std::int64_t limit) {
  for (std::int64_t t = 0; t <= limit; ++t)
    if (breakEvenValue(plan, t) >= 0) return t;
  return std::nullopt;
}

TEST(SeasonPlanner, BreakEvenMatchesWalkingEveryTotal) {
  struct Source {
    std::int64_t unit, count;
    double pct;
    bool withheld;
  };
  struct Case {
    std::vector<Source> sources;
    std::int64_t costs;
  };
  std::vector<Case> cases = {
      {{{1, 1, 100, true}}, 324},
      {{{1, 1, 100, true}}, 3224},
      {{{1, 1, 100, true}}, 3225},
      {{{1, 1, 60, true}}, 17990},
      {{{100, 3, 60, true}, {1, 7, 100, false}}, 12345},
      {{{1, 0, 33.33, true}, {1, 0, 66.67, true}}, 9999},  // no donations: equal weights
      {{{1, 5, 0, true}, {1, 5, 50, true}}, 20000},
      {{{1, 1, 99.99, true}, {1, 2, 0.5, true}, {1, 3, 12.34, false}}, 4321},
      {{{1, 1, 5, true}}, 1},
      {{{1, 1, 5, false}}, 20000},
  };
  // And a spread of small plans: a few sources at assorted shares, with and
  // without the 3.3 %, against costs up to 10,000.
  const double shares[] = {5, 12.5, 33.33, 50, 60, 70, 80, 99.99, 100};
  std::uint64_t seed = 12345;
  auto next = [&seed](std::uint64_t bound) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return (seed >> 33) % bound;
  };
  for (int i = 0; i < 60; ++i) {
    Case c;
    std::size_t n = 1 + next(4);
    for (std::size_t k = 0; k < n; ++k)
      c.sources.push_back({next(2) ? 100 : 1, static_cast<std::int64_t>(next(5000)), shares[next(9)], next(3) != 0});
    c.costs = 1 + static_cast<std::int64_t>(next(10000));
    cases.push_back(c);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SeasonPlan plan;
    for (const Source& s : cases[i].sources) plan.sources.push_back({"s", "s", s.unit, s.count, s.pct, s.withheld, std::nullopt});
    plan.costs.push_back({"c", "c", cases[i].costs});
    SCOPED_TRACE(i);
    EXPECT_EQ(planSeason(plan).breakEvenKrw, firstCoverByWalking(plan, 1000000));
  }
}

// Sources keeping a hundredth of a percent: the covering total is near 5·10^8,
// the two bounds on the tax lie about 230,000 totals apart, and every total in
// the half million before the answer falls short.
TEST(SeasonPlanner, BreakEvenOfThinSharesIsTheFirstCover) {
  SeasonPlan plan;
  for (std::size_t i = 0; i < 10; ++i)
    plan.sources.push_back({"s" + std::to_string(i), "s", 1, 1000 + static_cast<std::int64_t>(i), 0.01, i % 2 == 0, std::nullopt});
  plan.costs.push_back({"c0", "c", 50000});
  SeasonOutlook out = planSeason(plan);
  ASSERT_TRUE(out.breakEvenKrw);
  std::int64_t t = *out.breakEvenKrw;
  EXPECT_GE(breakEvenValue(plan, t), 0);
  std::int64_t shortOnes = 0;
  for (std::int64_t u = t - 500000; u < t; ++u) shortOnes += breakEvenValue(plan, u) < 0;
  EXPECT_EQ(shortOnes, 500000);
}

TEST(SeasonPlanner, StoredPlanReadTolerantly) {
  Json stored = parseJsonOrDiscard(R"({"days": 3.7, "episodes": -2, "perEpisodeKrw": 1e20,
    "sources": [{"label": "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사아자차카타파하", "unitKrw": 0, "count": 12,
                 "receivePct": 150, "withheld": "yes"},
                {"id": "x", "label": "b", "unitKrw": 100, "count": 1, "receivePct": 33.333, "withheld": true, "note": "n"}],
    "costs": [{"krw": 5}]})");
  SeasonPlan plan = readSeasonPlan(stored);
  EXPECT_EQ(plan.days, 3);
  EXPECT_EQ(plan.episodes, 0);
  EXPECT_EQ(plan.perEpisodeKrw, kPlannerAmountCap);
  ASSERT_EQ(plan.sources.size(), 2u);
  EXPECT_EQ(plan.sources[0].id, "s0");
  EXPECT_EQ(plan.sources[0].label.size(), 40u * 3);
  EXPECT_EQ(plan.sources[0].unitKrw, 1);
  EXPECT_EQ(plan.sources[0].receivePct, 100);
  EXPECT_FALSE(plan.sources[0].withheld);
  EXPECT_FALSE(plan.sources[0].note);
  EXPECT_EQ(plan.sources[1].receivePct, 33.33);
  EXPECT_TRUE(plan.sources[1].withheld);
  EXPECT_EQ(plan.costs[0].id, "c0");

  EXPECT_EQ(readSeasonPlan(parseJsonOrDiscard(R"({"sources": {}, "costs": []})")).sources.size(), 7u);
  EXPECT_EQ(readSeasonPlan(parseJsonOrDiscard(R"({"sources": [1], "costs": []})")).sources.size(), 7u);
  EXPECT_EQ(readSeasonPlan(Json()).costs.size(), 3u);
  EXPECT_EQ(seasonPlanJson(readSeasonPlan(seasonPlanJson(defaultSeasonPlan()))), seasonPlanJson(defaultSeasonPlan()));
}

}  // namespace
}  // namespace moasem
