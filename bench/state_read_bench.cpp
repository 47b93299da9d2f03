// Reading and cleaning a saved workspace state with many BJ rules, and
// writing it back: the workspace store does both on every change, so both
// must stay linear in the number of rules (40,000 rules well under 0.3 s).
#include <benchmark/benchmark.h>

#include <string>

#include "base/json.h"
#include "workspace/records/payout_state.h"

namespace moasem {
namespace {

std::string stateWithRules(int count) {
  std::string text = R"({"v":2,"enabled":true,"config":{"unitKrw":100,"defaultRatePct":40},"rules":{)";
  for (int i = 0; i < count; ++i) {
    if (i) text += ',';
    text += "\"BJ" + std::to_string(i) +
            R"(":{"basis":"amount","ratePct":50,"supports":[{"label":"지원","amount":30000}],"deductions":[],)"
            R"("taxMode":"withholding33","account":"국민 · 123456-01-000000 · 홍길동","agency":"","bizNo":""})";
  }
  text += R"(},"answered":["platform"],"paid":{},"finals":{}})";
  return text;
}

void BM_ParseStateJson(benchmark::State& state) {
  const std::string text = stateWithRules(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(parseJsonOrDiscard(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseStateJson)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ReadAndCleanState(benchmark::State& state) {
  const std::string text = stateWithRules(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(payoutStateFromText(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadAndCleanState)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_WriteState(benchmark::State& state) {
  const PayoutState read = payoutStateFromText(stateWithRules(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(payoutStateToText(read));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteState)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// The floor: nlohmann's own parser into its unordered DOM, for comparison.
void BM_ParseIntoPlainJson(benchmark::State& state) {
  const std::string text = stateWithRules(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseIntoPlainJson)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moasem
