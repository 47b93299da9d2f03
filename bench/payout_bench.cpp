// Recomputing the settlement of 500 BJs, 20 agencies and 10 sources: it runs
// on every keystroke of a rate editor, so it has to stay well under a frame;
// and writing the answer, whole or as the change.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/payout/compute_settlement.h"
#include "engine/payout/payout_json.h"
#include "engine/payout/settlement_changes.h"

namespace moasem {
namespace {

// The four inputs of computeSettlement, built together before the timed loops so that those
// measure only the computation or the writing.
struct Season {
  DonationSummary summary;
  BjRules rules;
  SeasonConfig config;
  PayoutInputs inputs;
};

// Derives every value from the loop indexes, with no randomness, so each run measures the same
// season. The basis also decides whether the season has source fees.
Season makeSeason(ShareBasis basis) {
  Season s;
  s.config.platform = PlatformId::panda;
  s.config.unitKrw = 100;
  s.config.companyNetPct = 60;
  s.config.shareBasis = basis;
  s.config.defaultRatePct = 40;
  s.config.defaultTaxMode = TaxMode::withholding33;
  s.config.p2pSeparate = true;
  for (int a = 0; a < 20; ++a) {
    Agency agency;
    agency.name = "엔터" + std::to_string(a);
    agency.feePct = 10 + a % 5;
    agency.taxMode = a % 2 ? TaxMode::vat10 : TaxMode::withholding33;
    agency.account = "국민 · 123456-01-" + std::to_string(100000 + a) + " · 엔터" + std::to_string(a);
    // Agencies 0, 4, 8, 12 and 16 get a codePct of their own; the others leave it unset.
    if (a % 4 == 0) agency.codePct = 65;
    s.config.agencies.push_back(agency);
  }
  // Only the net season has source fees, on 출처0 to 출처4 with values from 0 to 20; the other five
  // sources have none.
  if (basis == ShareBasis::net)
    for (int f = 0; f < 5; ++f)
      s.config.sourceFees.push_back({"fee" + std::to_string(f), "출처" + std::to_string(f), {"출처" + std::to_string(f)}, 5.0 * f, f, false});
  // BJ1 is also one of the 500 groups, while 사회자 is a name outside them, so both cases are
  // present.
  s.config.mcFees = {{"BJ1", 3, ShareBasis::gross}, {"사회자", 2, ShareBasis::gross}};
  s.config.rankPrizes = {{"부장", 50000}, {"과장", 30000}};
  RoundRanks ranks;
  for (int b = 0; b < 500; ++b) {
    std::string name = "BJ" + std::to_string(b);
    GroupTotal g;
    g.name = name;
    for (int src = 0; src < 10; ++src) {
      // Spreads the amounts over 100 to 5099: BJ2 with source 3 gets 100 + (74 + 33) = 207. The
      // group's total and count are added up from the same numbers, so they agree with its
      // sources.
      std::int64_t units = 100 + (b * 37 + src * 11) % 5000;
      g.bySource.set("출처" + std::to_string(src), SourceTally{units, 0, 3 + src});
      g.totalAmount += units;
      g.count += 3 + src;
    }
    for (int d = 0; d < 4; ++d) {
      DonorTotal donor;
      donor.id = "fan" + std::to_string(d) + (d == 0 ? "@smartfile" : d == 1 ? "@ka" : "");
      // Integer division, so the four donors together can fall up to 3 units short of the group's
      // total.
      donor.amount = g.totalAmount / 4;
      donor.count = 1;
      g.donors.push_back(donor);
    }
    // The group is moved away here; the code below uses the separate name string instead of
    // g.name.
    s.summary.groups.push_back(std::move(g));
    BjRule rule;
    // 167 of the 500 BJs get a rate of their own, from 35 to 54; the other 333 follow the default
    // rate. Odd-numbered BJs have no agency.
    if (b % 3 == 0) rule.ratePct = 35 + b % 20;
    if (b % 2 == 0) rule.agency = "엔터" + std::to_string(b % 20);
    rule.account = "신한 · 110-" + std::to_string(100000000 + b) + " · " + name;
    rule.supports = {{"지원", 10000 * (b % 3)}};
    s.rules.set(name, rule);
    // Fifty BJs hold a rank in the one round, half 부장 and half 과장, the two names that have a prize
    // above.
    if (b % 10 == 0) ranks["1회차"].set(name, b % 20 == 0 ? "부장" : "과장");
  }
  s.inputs.roundRanks = ranks;
  // The side inputs the settlement screen builds from the import.
  SourceTallies bySource;
  OrderedMap<std::string, SourceTallies> byGroup;
  OrderedMap<std::string, SiteTallies> sitesByGroup;
  OrderedMap<std::string, std::int64_t> appearances;
  std::int64_t units = 0;
  // Adds up the revenue from the groups themselves, so the total, the sums by source and the sums
  // by group all describe the same donations.
  for (const auto& g : s.summary.groups) {
    units += g.totalAmount;
    for (const auto& [source, tally] : g.bySource) {
      SourceTally& t = bySource[source];
      t.amount += tally.amount;
      t.count += tally.count;
    }
    byGroup.set(g.name, g.bySource);
    SiteTallies sites;
    // Relies on the order in which the donors were added: donor 0 has the @smartfile id and donor
    // 1 the @ka id.
    sites.set("smartfile", SiteTally{g.donors[0].amount, 1});
    sites.set("ka", SiteTally{g.donors[1].amount, 1});
    sitesByGroup.set(g.name, sites);
    appearances.set(g.name, 1);
  }
  s.inputs.revenueUnits = units;
  s.inputs.revenueBySource = bySource;
  s.inputs.revenueByGroup = byGroup;
  s.inputs.donorSitesByGroup = sitesByGroup;
  s.inputs.appearances = appearances;
  s.inputs.unownedUnits = 0;
  s.config.roundSupportKrw = 20000;
  return s;
}

void recompute(benchmark::State& state, ShareBasis basis) {
  Season s = makeSeason(basis);
  for (auto _ : state) {
    // The result of find is used unchecked because makeSeason sets a rule for every BJ. BJ7 has no
    // rate of its own until this line, as 7 % 3 is not 0.
    s.rules.find("BJ7")->ratePct = 30 + static_cast<double>(state.iterations() % 50);
    SettlementResult r = computeSettlement(s.summary, s.rules, s.config, s.inputs);
    benchmark::DoNotOptimize(r.summary.profitKrw);
  }
}

void BM_RecomputeSettlementGross(benchmark::State& state) { recompute(state, ShareBasis::gross); }
void BM_RecomputeSettlementNet(benchmark::State& state) { recompute(state, ShareBasis::net); }
BENCHMARK(BM_RecomputeSettlementGross)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeSettlementNet)->Unit(benchmark::kMicrosecond);

// What a session answers after the default rate changed: the whole
// settlement, or only what changed (most rows follow the default).
void answerAfterRateChange(benchmark::State& state, bool changes) {
  Season s = makeSeason(ShareBasis::gross);
  // Both settlements are computed before the loop, so only writing the JSON is timed.
  const SettlementResult before = computeSettlement(s.summary, s.rules, s.config, s.inputs);
  // Up from 40, which reaches the 333 BJs without a rate of their own.
  s.config.defaultRatePct = 45;
  const SettlementResult after = computeSettlement(s.summary, s.rules, s.config, s.inputs);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = jsonText([&](JsonWriter& w) {
      if (changes) writeSettlementChange(w, before, after, 1, 2);
      else writeSettlementResult(w, after);
    });
    // The inputs do not change between rounds, so the size of the last answer stands for all of
    // them. Reported next to the time, it lets the whole answer and the change be compared by
    // length.
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_AnswerWholeSettlement(benchmark::State& state) { answerAfterRateChange(state, false); }
void BM_AnswerSettlementChange(benchmark::State& state) { answerAfterRateChange(state, true); }
BENCHMARK(BM_AnswerWholeSettlement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnswerSettlementChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace moasem
