#pragma once
// Donations grouped by the fee rule of their source, with exact and split nets.

#include "engine/payout/payout_rounding.h"
#include "engine/payout/payout_types.h"

namespace moasem {

struct NetLines {
  std::vector<SourceLine> lines;  // in rule order, the no-rule line last
  Wide exactNet = 0;              // 1/10000 won, floored at 0
};

NetLines netLinesOf(const SourceTallies& sources, const SeasonConfig& config);

// Receipt of a set of donations at an exchange code (basis points): from the
// exact net with source rules, else rounded up from the won of the units.
std::int64_t receiptAtCode(const SourceTallies& sources, std::int64_t units, std::int64_t codeBp,
                           const SeasonConfig& config);

// a − b per source (amount, amount2 and count).
SourceTallies subtractSources(SourceTallies a, const SourceTallies& b);
void addSources(SourceTallies& into, const SourceTallies& more);
std::int64_t unitsOf(const SourceTallies& sources);

}  // namespace moasem
