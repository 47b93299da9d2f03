#pragma once
// Closing a season: the snapshot stored under the pass's paid-marks key, and
// the choice of the closed season the next one is compared with.

#include <string_view>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

// The snapshot of `result` closed on `today`.
SeasonFinal buildSeasonFinal(const SettlementResult& result, std::string_view today);

SeasonFinals closeSeason(const SeasonFinals& finals, std::string_view passKey, const SettlementResult& result, std::string_view today);
SeasonFinals reopenSeason(const SeasonFinals& finals, std::string_view passKey);
const SeasonFinal* currentFinal(const SeasonFinals& finals, std::string_view passKey);

// How many rounds a final under `passKey` covers; none means the whole season.
std::optional<std::int64_t> finalCoverage(std::string_view passKey, std::string_view season);

// The final of the last season before `currentSeason` (blank reads
// "이번 시즌"): the season closed last, and of its finals the one covering
// the most rounds. Null when there is none.
const SeasonFinal* lastFinal(const SeasonFinals& finals, std::string_view currentSeason);

// The same, among the finals of `platform` ("panda", …), or when those give
// none, among the finals written without a summary.
const SeasonFinal* comparisonFinal(const SeasonFinals& finals, std::string_view currentSeason, std::string_view platform);

}  // namespace moasem
