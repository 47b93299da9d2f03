#pragma once
// The season profit planner of the creator tools: donations per source at
// their received share, the 3.3 % on the withheld ones, fixed costs, and
// from them the net per episode and per day, which source keeps most of
// 100,000 won, which costs most in fees, and the break-even total.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

namespace moasem {

inline constexpr std::int64_t kPlannerAmountCap = 10000000000000;  // 10^13
// At most this many donation sources and cost lines are kept; beyond them no
// planner uses more, and the sums stay far inside 64 bits.
inline constexpr std::size_t kPlannerMaxRows = 100;

struct PlannerSource {
  std::string id;
  std::string label;
  std::int64_t unitKrw = 1;
  std::int64_t count = 0;
  double receivePct = 100;
  bool withheld = true;
  std::optional<std::string> note;
};

struct PlannerCost {
  std::string id;
  std::string label;
  std::int64_t krw = 0;
};

struct SeasonPlan {
  std::int64_t days = 0;
  std::int64_t episodes = 0;
  std::int64_t perEpisodeKrw = 0;
  std::vector<PlannerSource> sources;
  std::vector<PlannerCost> costs;
};

SeasonPlan defaultSeasonPlan();
// A stored plan read tolerantly (defaults unless `sources` and `costs` are
// arrays of objects).
SeasonPlan readSeasonPlan(const Json& stored);
Json seasonPlanJson(const SeasonPlan& plan);

struct PlannedSource {
  std::string id;
  std::string label;
  std::int64_t grossKrw = 0;
  std::int64_t receivedKrw = 0;
  std::int64_t feeKrw = 0;
  std::string rateText;  // the effective received rate to one decimal: "60.0"
};

struct KeptOf100k {
  std::string id;
  std::string label;
  std::int64_t keptKrw = 0;
};

struct Bar {
  std::int64_t fromKrw = 0;
  std::int64_t toKrw = 0;
};

struct SeasonOutlook {
  std::vector<PlannedSource> sources;
  std::int64_t grossKrw = 0;
  std::int64_t receivedKrw = 0;
  std::int64_t feeKrw = 0;
  std::int64_t withholdingKrw = 0;
  std::int64_t costsKrw = 0;
  std::int64_t episodeCostsKrw = 0;  // perEpisodeKrw × episodes
  std::int64_t netKrw = 0;
  std::optional<std::int64_t> perEpisodeKrw;
  std::optional<std::int64_t> perDayKrw;
  std::vector<KeptOf100k> ranking;           // largest kept first
  std::optional<std::size_t> largestFee;     // index into sources
  std::optional<std::int64_t> breakEvenKrw;  // none without costs too
  std::optional<std::int64_t> breakEvenPerEpisodeKrw;
  std::optional<std::int64_t> breakEvenShortKrw;  // what the gross still lacks of it, 0 once reached
  // "후원", "수수료", "3.3%", "비용", "순수익" on one scale.
  std::int64_t scaleFromKrw = 0;
  std::int64_t scaleToKrw = 0;
  std::vector<Bar> bars;
};

SeasonOutlook planSeason(const SeasonPlan& plan);

// value(T) of the break-even search, exposed for its tests: the received
// money minus the tax and the costs when a total T is given in today's mix.
std::int64_t breakEvenValue(const SeasonPlan& plan, std::int64_t totalKrw);

}  // namespace moasem
