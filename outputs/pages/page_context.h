#pragma once
// What a statement page needs besides the settlement itself.

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/payout/round_breakdown.h"

namespace moasem {

struct PageContext {
  std::string title;   // season name, or the donation file's name without extension
  std::string madeOn;  // YYYY-MM-DD
  std::vector<BjRoundBreakdown> rounds;
  OrderedMap<std::string, std::string> roundDates;  // round → YYYY-MM-DD
};

}  // namespace moasem
