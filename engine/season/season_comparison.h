#pragma once
// This season's pay per BJ against the last closed season's.

#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

// Rows of both sides (unassigned rows left out; rows zero or missing on both
// sides dropped), the largest change first, then by name.
SeasonComparison compareWithFinal(const SeasonFinal& final, const std::vector<SettlementRow>& rows);

}  // namespace moasem
