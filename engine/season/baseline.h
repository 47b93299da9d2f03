#pragma once
// The saved baseline of conditions: set it, tell whether the conditions are
// still the same, go back to it, and what the change of conditions costs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

Baseline makeBaseline(const SeasonConfig& config, const BjRules& rules, std::string_view today);

// Names of the representative and unassigned groups of the import: their
// default rule pays no share.
std::vector<std::string> noShareGroupNames(const DonationSummary& summary);

// The conditions as one text: what changes the money and nothing else
// (season name, pay day, accounts, business numbers and notes left out,
// rules equal to the BJ's default rule left out, keys sorted).
std::string conditionsFingerprint(const SeasonConfig& config, const BjRules& rules, const std::vector<std::string>& noShareNames);

bool sameConditions(const Baseline& baseline, const SeasonConfig& config, const BjRules& rules, const std::vector<std::string>& noShareNames);

struct RevertedSettings {
  SeasonConfig config;
  BjRules rules;
};

// The baseline's settings and rules, keeping today's accounts, business
// numbers and notes, the season name, pay date and pay cycle.
RevertedSettings revertToBaseline(const Baseline& baseline, const SeasonConfig& config, const BjRules& rules,
                                  const std::vector<std::string>& noShareNames);

// `current` minus `underBaseline`.
BaselineDelta baselineDelta(const SettlementResult& current, const SettlementResult& underBaseline);

// Recomputes the settlement under the baseline's rules and config with the
// same import totals and side inputs, and compares.
BaselineDelta computeBaselineDelta(const SettlementResult& current, const Baseline& baseline, const DonationSummary& summary,
                                   const PayoutInputs& inputs);

}  // namespace moasem
