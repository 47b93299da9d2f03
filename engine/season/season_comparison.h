#pragma once
// This season's pay per BJ against the last closed season's.

#include <optional>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

// Rows of both sides (unassigned rows left out; rows zero or missing on both
// sides dropped), the largest change first, then by name.
SeasonComparison compareWithFinal(const SeasonFinal& final, const std::vector<SettlementRow>& rows);

// The comparison card: against the last season's final of the same platform
// (see comparisonFinal); none when there is no such final.
std::optional<SeasonComparison> compareWithLastSeason(const SeasonFinals& finals, const SettlementResult& result);

}  // namespace moasem
