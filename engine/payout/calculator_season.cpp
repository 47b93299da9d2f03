/*
 * Reads a stored season plan tolerantly and turns it into the planner's figures: totals per
 * source, tax, costs, net, a ranking, a break-even total and chart bars. Amounts are capped on
 * reading, and products and cost sums are widened before they are capped again, so later sums fit
 * in 64 bits. The break-even search spreads a trial total over the sources in the proportions of
 * today's gross and asks whether the money left covers the costs. Two simple tax estimates first
 * bracket the answer by halving, then the exact tax is tried inside that bracket.
 */
#include "engine/payout/calculator_season.h"

#include <algorithm>
#include <cmath>

#include "engine/common/code_points.h"
#include "engine/payout/calculator.h"
#include "engine/payout/payout_rounding.h"

namespace moasem {
namespace {

constexpr std::int64_t kBreakEvenScanSteps = 2000000;
constexpr std::int64_t kHundredThousand = 100000;

// The fallback is for values that are not numbers; a number that is zero, negative or not finite
// gives 0. The cap is tested before the cast because converting a double outside the integer's
// range is undefined.
std::int64_t cappedAmount(const Json& value, std::int64_t fallback = 0) {
  if (!value.is_number()) return fallback;
  double v = value.get<double>();
  if (!std::isfinite(v) || v <= 0) return 0;
  if (v >= static_cast<double>(kPlannerAmountCap)) return kPlannerAmountCap;
  return static_cast<std::int64_t>(v);
}

double cleanPercent(const Json& value, double fallback) {
  if (!value.is_number()) return fallback;
  double v = value.get<double>();
  if (!std::isfinite(v)) return fallback;
  v = std::clamp(v, 0.0, 100.0);
  // Two decimals are one basis point, the unit in which shares are computed: 33.333 becomes 33.33.
  return std::round(v * 100) / 100;
}

// Cuts by code points, not bytes, so a Hangul syllable of three bytes is not split at the limit.
std::string cutText(const Json& value, std::size_t length) {
  if (!value.is_string()) return {};
  std::vector<char32_t> points = decodeCodePoints(value.get<std::string>());
  if (points.size() > length) points.resize(length);
  return encodeCodePoints(points);
}

const Json& member(const Json& object, const char* key) {
  // Shared null, so that a missing key can be returned by reference like a found one.
  static const Json missing;
  auto found = object.find(key);
  return found == object.end() ? missing : *found;
}

bool arrayOfObjects(const Json& value) {
  if (!value.is_array()) return false;
  // An empty array passes, so a plan whose rows were all deleted stays empty and does not fall
  // back to the defaults.
  return std::all_of(value.begin(), value.end(), [](const Json& entry) { return entry.is_object(); });
}

std::int64_t taxOf(std::int64_t amount) { return calculatorTax(amount); }

// A product or sum held to the planner's cap, so a hundred rows of it stay
// exact in a JavaScript number.
std::int64_t clampSum(Wide value) { return value > kPlannerAmountCap ? kPlannerAmountCap : static_cast<std::int64_t>(value); }

std::int64_t costsOf(const SeasonPlan& plan) {
  Wide costs = Wide{plan.perEpisodeKrw} * plan.episodes;
  for (const PlannerCost& c : plan.costs) costs += c.krw;
  return clampSum(costs);
}

std::int64_t grossOf(const PlannerSource& s) { return clampSum(Wide{s.count} * s.unitKrw); }

// The signed net divided, |net| ÷ divisor rounded half up.
std::int64_t perDivisor(std::int64_t net, std::int64_t divisor) {
  std::int64_t magnitude = halfUpDivide(Wide{net < 0 ? -net : net}, Wide{divisor});
  // Rounding the magnitude treats losses and gains alike: -5 over 2 gives -3, just as 5 over 2
  // gives 3.
  return net < 0 ? -magnitude : magnitude;
}

std::string tenthsText(std::int64_t tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

struct MixValue {
  std::int64_t received = 0;
  std::int64_t taxable = 0;
};

// Each source's part is cut to whole won, so the parts can sum to slightly less than the total:
// 1,000 over three equal weights gives 333 each. No part shrinks when the total grows, and both
// searches below depend on that. weightSum must not be 0 when there are sources.
MixValue mixAt(const SeasonPlan& plan, const std::vector<std::int64_t>& weights, Wide weightSum, std::int64_t total) {
  MixValue v;
  for (std::size_t i = 0; i < plan.sources.size(); ++i) {
    std::int64_t gross = static_cast<std::int64_t>(Wide{total} * weights[i] / weightSum);
    std::int64_t received = ceilShare(gross, basisPoints(plan.sources[i].receivePct));
    v.received += received;
    if (plan.sources[i].withheld) v.taxable += received;
  }
  return v;
}

struct Mix {
  std::vector<std::int64_t> weights;
  Wide sum = 0;
};

Mix mixOf(const SeasonPlan& plan) {
  Mix mix;
  for (const PlannerSource& s : plan.sources) mix.weights.push_back(grossOf(s));
  for (std::int64_t w : mix.weights) mix.sum += w;
  // With nothing donated yet there are no proportions to follow, so the sources count equally.
  // With no sources the sum stays 0, but mixAt then has nothing to divide.
  if (mix.sum == 0) {
    std::fill(mix.weights.begin(), mix.weights.end(), 1);
    mix.sum = static_cast<Wide>(mix.weights.size());
  }
  return mix;
}

// The smallest T in 0…10^13 whose value under `tax` is at least 0.
template <class Tax>
std::optional<std::int64_t> smallestCovering(const SeasonPlan& plan, const Mix& mix, std::int64_t costs, Tax tax) {
  // Halving needs a value that does not fall as t grows. Both estimates passed in keep to this:
  // one won more of taxable money raises them by at most one won, and received grows by at least
  // as much as taxable.
  auto covers = [&](std::int64_t t) {
    MixValue v = mixAt(plan, mix.weights, mix.sum, t);
    return v.received - tax(v.taxable) - costs >= 0;
  };
  if (!covers(kPlannerAmountCap)) return std::nullopt;
  std::int64_t lo = 0, hi = kPlannerAmountCap;
  // The halving assumes that lo fails, so 0 has to be ruled out first.
  if (covers(0)) return 0;
  while (hi - lo > 1) {
    std::int64_t mid = lo + (hi - lo) / 2;
    if (covers(mid)) hi = mid;
    else lo = mid;
  }
  return hi;
}

// The smallest T in [from, to] whose exact value is at least 0. The value is
// not monotone in T: the 10-won cuts raise the tax by 10 or 20 won at once, so
// one won more can leave less. But the tax never falls as T grows (every
// source's share only grows), and while it stays the same the value only
// rises. So the range is walked one run of equal tax at a time, each run's end
// and its first cover found by halving. Between the two bounds the taxable
// money grows by less than one tax step, so there are at most three runs.
std::optional<std::int64_t> firstExactCover(const SeasonPlan& plan, const Mix& mix, std::int64_t costs, std::int64_t from, std::int64_t to) {
  auto at = [&](std::int64_t t) { return mixAt(plan, mix.weights, mix.sum, t); };
  // The last T in [lo, hi] for which `holds` (true at lo, and false from some point on).
  auto lastHolding = [](std::int64_t lo, std::int64_t hi, auto holds) {
    while (lo < hi) {
      // Rounded up, because with lo and hi adjacent a mid equal to lo would repeat forever.
      std::int64_t mid = lo + (hi - lo + 1) / 2;
      if (holds(mid)) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  };
  for (std::int64_t t = from; t <= to;) {
    std::int64_t tax = taxOf(at(t).taxable);
    std::int64_t runEnd = lastHolding(t, to, [&](std::int64_t u) { return taxOf(at(u).taxable) == tax; });
    auto covers = [&](std::int64_t u) { return at(u).received - tax - costs >= 0; };
    // Within a run the value only rises, so when its end does not cover the costs no earlier total
    // in the run does, and the whole run is skipped.
    if (covers(runEnd)) {
      if (covers(t)) return t;
      // Here t fails and runEnd covers, so the total right after the last failing one is the
      // answer.
      return lastHolding(t, runEnd, [&](std::int64_t u) { return !covers(u); }) + 1;
    }
    t = runEnd + 1;
  }
  return std::nullopt;
}

}  // namespace

SeasonPlan defaultSeasonPlan() {
  SeasonPlan plan;
  struct Row {
    const char* label;
    std::int64_t unit;
    double pct;
    bool withheld;
    const char* note;
  };
  const Row rows[] = {
      {"별풍선", 100, 60, true, "일반 60% · 베스트 70% · 파트너 80%"},
      {"치즈", 1, 60, true, "루키 60% · 프로 70% · 파트너 80% (1치즈 = 1원)"},
      {"슈퍼챗", 1, 70, true, "유튜브 70% (세금 · 앱 수수료 뺀 뒤)"},
      {"투네이션", 1, 80, true, "수수료 20% 기준 · 결제수단마다 달라요"},
      {"펀네이션", 1, 90, true, "수수료 10% 기준"},
      {"팬더티비 하트", 100, 60, true, "공개된 비율이 없어요. 내 등급 값으로 바꿔 주세요"},
      {"계좌 후원", 1, 100, false, "플랫폼 수수료 없음 · 종합소득세 신고 때 포함"},
  };
  std::size_t i = 0;
  // The bare 0 is the count: a default plan has units and rates but no donations yet.
  for (const Row& r : rows) plan.sources.push_back({"s" + std::to_string(i++), r.label, r.unit, 0, r.pct, r.withheld, std::string(r.note)});
  const char* costs[] = {"장비 · 소품", "인터넷 · 통신", "편집 · 썸네일"};
  i = 0;
  for (const char* label : costs) plan.costs.push_back({"c" + std::to_string(i++), label, 0});
  return plan;
}

SeasonPlan readSeasonPlan(const Json& stored) {
  // One entry of the wrong type in either list discards the whole stored plan, while a bad field
  // inside an entry is only cleaned.
  if (!stored.is_object() || !arrayOfObjects(member(stored, "sources")) || !arrayOfObjects(member(stored, "costs"))) return defaultSeasonPlan();
  SeasonPlan plan;
  plan.days = cappedAmount(member(stored, "days"));
  plan.episodes = cappedAmount(member(stored, "episodes"));
  plan.perEpisodeKrw = cappedAmount(member(stored, "perEpisodeKrw"));
  std::size_t index = 0;
  for (const Json& s : member(stored, "sources")) {
    if (plan.sources.size() == kPlannerMaxRows) break;
    PlannerSource source;
    source.id = cutText(member(s, "id"), 40);
    // Rows without an id are named by position, in the same form as the default plan's ids.
    if (source.id.empty()) source.id = "s" + std::to_string(index);
    source.label = cutText(member(s, "label"), 40);
    // The unit is at least 1 won, whether the stored one is missing, zero or negative.
    source.unitKrw = std::max<std::int64_t>(1, cappedAmount(member(s, "unitKrw"), 1));
    source.count = cappedAmount(member(s, "count"));
    source.receivePct = cleanPercent(member(s, "receivePct"), 0);
    // Anything but a stored true means not withheld, although the struct's own default is true.
    source.withheld = member(s, "withheld").is_boolean() && member(s, "withheld").get<bool>();
    if (member(s, "note").is_string()) source.note = cutText(member(s, "note"), 200);
    plan.sources.push_back(std::move(source));
    ++index;
  }
  index = 0;
  for (const Json& c : member(stored, "costs")) {
    if (plan.costs.size() == kPlannerMaxRows) break;
    PlannerCost cost;
    cost.id = cutText(member(c, "id"), 40);
    if (cost.id.empty()) cost.id = "c" + std::to_string(index);
    cost.label = cutText(member(c, "label"), 40);
    cost.krw = cappedAmount(member(c, "krw"));
    plan.costs.push_back(std::move(cost));
    ++index;
  }
  return plan;
}

Json seasonPlanJson(const SeasonPlan& plan) {
  Json sources = Json::array();
  for (const PlannerSource& s : plan.sources) {
    Json one{{"id", s.id}, {"label", s.label}, {"unitKrw", s.unitKrw}, {"count", s.count}, {"receivePct", s.receivePct}, {"withheld", s.withheld}};
    if (s.note) one["note"] = *s.note;
    sources.push_back(std::move(one));
  }
  Json costs = Json::array();
  for (const PlannerCost& c : plan.costs) costs.push_back(Json{{"id", c.id}, {"label", c.label}, {"krw", c.krw}});
  return Json{{"days", plan.days},
              {"episodes", plan.episodes},
              {"perEpisodeKrw", plan.perEpisodeKrw},
              {"sources", std::move(sources)},
              {"costs", std::move(costs)}};
}

std::int64_t breakEvenValue(const SeasonPlan& plan, std::int64_t totalKrw) {
  Mix mix = mixOf(plan);
  if (plan.sources.empty()) return -costsOf(plan);
  MixValue v = mixAt(plan, mix.weights, mix.sum, totalKrw);
  return v.received - taxOf(v.taxable) - costsOf(plan);
}

SeasonOutlook planSeason(const SeasonPlan& plan) {
  SeasonOutlook out;
  std::int64_t taxable = 0;
  for (const PlannerSource& s : plan.sources) {
    PlannedSource p;
    p.id = s.id;
    p.label = s.label;
    p.grossKrw = grossOf(s);
    p.receivedKrw = ceilShare(p.grossKrw, basisPoints(s.receivePct));
    p.feeKrw = p.grossKrw - p.receivedKrw;
    // The shown rate is the effective one after rounding to whole won: 7 won at 60 % gives 5
    // received, so "71.4". Without donations there is nothing to divide, and the planned rate is
    // shown.
    std::int64_t tenths = p.grossKrw > 0 ? halfUpDivide(Wide{p.receivedKrw} * 1000, Wide{p.grossKrw}) : std::llround(s.receivePct * 10);
    p.rateText = tenthsText(tenths);
    out.grossKrw += p.grossKrw;
    out.receivedKrw += p.receivedKrw;
    if (s.withheld) taxable += p.receivedKrw;
    out.sources.push_back(std::move(p));
  }
  out.feeKrw = out.grossKrw - out.receivedKrw;
  // Taxed once on the sum of the withheld sources. Taxing source by source would cut to 10 won
  // several times and could give another figure than the break-even search, which also taxes the
  // sum.
  out.withholdingKrw = taxOf(taxable);
  out.episodeCostsKrw = clampSum(Wide{plan.perEpisodeKrw} * plan.episodes);
  out.costsKrw = costsOf(plan);
  out.netKrw = out.receivedKrw - out.withholdingKrw - out.costsKrw;
  if (plan.episodes > 0) out.perEpisodeKrw = perDivisor(out.netKrw, plan.episodes);
  if (plan.days > 0) out.perDayKrw = perDivisor(out.netKrw, plan.days);

  for (const PlannerSource& s : plan.sources) {
    std::int64_t p = ceilShare(kHundredThousand, basisPoints(s.receivePct));
    out.ranking.push_back({s.id, s.label, s.withheld ? p - taxOf(p) : p});
  }
  // A stable sort keeps sources that retain the same amount in plan order.
  std::stable_sort(out.ranking.begin(), out.ranking.end(), [](const KeptOf100k& a, const KeptOf100k& b) { return a.keptKrw > b.keptKrw; });

  // Only a strictly larger fee replaces the current one, so the first of equal fees wins and
  // largestFee stays unset when no source costs a fee.
  std::int64_t largest = 0;
  for (std::size_t i = 0; i < out.sources.size(); ++i)
    if (out.sources[i].feeKrw > largest) {
      largest = out.sources[i].feeKrw;
      out.largestFee = i;
    }

  if (!plan.sources.empty() && out.costsKrw > 0) {
    Mix mix = mixOf(plan);
    // This estimate puts the tax low and the next one puts it high, so their crossings bracket the
    // exact one. For costs of 100,000 and one withheld source at 100 %, they give 103,390 and
    // 103,413.
    auto low = smallestCovering(plan, mix, out.costsKrw,
                                [](std::int64_t t) { return std::max<std::int64_t>(0, static_cast<std::int64_t>(Wide{33} * t / 1000) - 21); });
    auto high = smallestCovering(plan, mix, out.costsKrw, [](std::int64_t t) { return static_cast<std::int64_t>((Wide{33} * t + 999) / 1000); });
    if (low) {
      // The first exact cover from the first bound on, looked for up to the
      // second bound and at most kBreakEvenScanSteps totals further.
      std::int64_t end = std::min(high ? *high : kPlannerAmountCap, *low + (kBreakEvenScanSteps - 1));
      out.breakEvenKrw = firstExactCover(plan, mix, out.costsKrw, *low, end);
      // The upper bound stands in when the limited search ends without a cover; if that is missing
      // too, there is no break-even.
      if (!out.breakEvenKrw) out.breakEvenKrw = high;
    }
    if (out.breakEvenKrw) out.breakEvenShortKrw = std::max<std::int64_t>(0, *out.breakEvenKrw - out.grossKrw);
    // Rounded up so that the episodes together reach the total: 100,001 over 10 episodes is 10,001
    // each.
    if (out.breakEvenKrw && plan.episodes > 0) out.breakEvenPerEpisodeKrw = (*out.breakEvenKrw + plan.episodes - 1) / plan.episodes;
  }

  std::int64_t afterTax = out.receivedKrw - out.withholdingKrw;
  out.scaleFromKrw = std::min<std::int64_t>(0, out.netKrw);
  out.scaleToKrw = std::max<std::int64_t>(out.grossKrw, 0);
  // Each bar starts where the previous deduction ended. With a gross of 100,000, 60,000 received,
  // 1,980 tax and 70,000 costs, the fee spans 60,000 to 100,000, the tax 58,020 to 60,000, the
  // costs -11,980 to 58,020 and the net -11,980 to 0. A loss therefore pulls the start of the
  // scale below 0.
  out.bars = {
      {0, out.grossKrw},
      {out.receivedKrw, out.grossKrw},
      {afterTax, out.receivedKrw},
      {std::min(out.netKrw, afterTax), afterTax},
      {std::min<std::int64_t>(0, out.netKrw), std::max<std::int64_t>(0, out.netKrw)},
  };
  return out;
}

}  // namespace moasem
