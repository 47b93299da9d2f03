// The season planner's answer, which the page asks for on every keystroke:
// the default plan with donations and costs, and the slow corner of the
// break-even scan (a hundred sources keeping a hundredth of a percent).
#include <benchmark/benchmark.h>

#include "engine/payout/calculator_season.h"

namespace moasem {
namespace {

SeasonPlan typicalPlan() {
  SeasonPlan plan = defaultSeasonPlan();
  for (std::size_t i = 0; i < plan.sources.size(); ++i) plan.sources[i].count = 12345 * static_cast<std::int64_t>(i + 1);
  plan.costs[0].krw = 987654;
  plan.perEpisodeKrw = 33333;
  plan.episodes = 12;
  plan.days = 30;
  return plan;
}

SeasonPlan thinSharesPlan() {
  SeasonPlan plan;
  for (std::size_t i = 0; i < kPlannerMaxRows; ++i)
    plan.sources.push_back({"s" + std::to_string(i), "s", 1, 1000 + static_cast<std::int64_t>(i), 0.01, true, std::nullopt});
  plan.costs.push_back({"c0", "c", 5000000});
  return plan;
}

void BM_PlanTypical(benchmark::State& state) {
  SeasonPlan plan = typicalPlan();
  for (auto _ : state) benchmark::DoNotOptimize(planSeason(plan));
}
BENCHMARK(BM_PlanTypical)->Unit(benchmark::kMicrosecond);

void BM_PlanThinShares(benchmark::State& state) {
  SeasonPlan plan = thinSharesPlan();
  for (auto _ : state) benchmark::DoNotOptimize(planSeason(plan));
}
BENCHMARK(BM_PlanThinShares)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moasem
