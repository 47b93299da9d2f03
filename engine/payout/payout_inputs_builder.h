#pragma once
// The side inputs of the settlement, built from the import and the working
// options of the settlement screen.

#include <optional>
#include <string>
#include <vector>

#include "engine/payout/payout_types.h"

namespace moasem {

struct PayoutWorkingOptions {
  std::optional<std::vector<std::string>> selectedRounds;  // none: all rounds
  RoundRanks manualRanks;                                  // round → BJ → rank typed by hand
  OrderedMap<std::string, std::string> aliases;            // same-person merges: name → target
};

// Aliases the import skipped are left out of the merges used here.
PayoutInputs buildPayoutInputs(const ImportResult& import, const PayoutWorkingOptions& options);

}  // namespace moasem
