#pragma once
// A new season's file with last season's one-off amounts still in place:
// the suggestion to clear them, and the clearing.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/payout/bj_rule.h"
#include "engine/season/season_types.h"

namespace moasem {

// Supports and deductions of every rule plus the season expenses.
std::int64_t oneOffLineCount(const SeasonConfig& config, const BjRules& rules);

// The suggestion, when settlement is on, one-off lines exist and the season
// name is blank or differs from `fileSeason` (the season the new file names;
// a file that names none leaves a named season alone).
std::optional<RolloverSuggestion> rolloverSuggestion(bool settlementOn, const SeasonConfig& config, const BjRules& rules,
                                                     std::string_view fileSeason);

struct ClearedSeason {
  SeasonConfig config;
  BjRules rules;
};

// "새 시즌이라 비우기": no supports, deductions or expenses, the file's
// season name (the current one kept when the file names none), no pay date.
ClearedSeason clearForNewSeason(const SeasonConfig& config, const BjRules& rules, std::string_view fileSeason);

// The season default rate for the chosen BJs (their own rate removed).
BjRules withSeasonDefaultRate(const BjRules& rules, const std::vector<std::string>& names);

}  // namespace moasem
