#pragma once
// Each BJ's share round by round, beside the season total it is paid on.

#include "engine/payout/payout_types.h"

namespace moasem {

struct RoundSourceAmount {
  std::string label;
  std::int64_t grossKrw = 0;
};

struct RoundShare {
  std::string round;  // normalised label, "합계" for the total
  std::vector<RoundSourceAmount> sources;
  std::int64_t baseKrw = 0;
  double ratePct = 0;
  std::int64_t shareKrw = 0;
  std::int64_t vatKrw = 0;          // vat10: VAT of the share
  std::int64_t withholdingKrw = 0;  // withholding33: income + local tax of the share
};

struct BjRoundBreakdown {
  std::string name;
  std::vector<RoundShare> rounds;
  RoundShare total;
  std::int64_t roundingGap = 0;  // Σ round shares − season share
  std::string gapNote;           // empty when there is no gap
};

struct RoundSummary {
  std::string round;
  DonationSummary summary;
};

// Rounds in round order, each settled alone with the same rules and config
// but no MC fees and no side inputs.
std::vector<BjRoundBreakdown> roundBreakdown(const std::vector<RoundSummary>& rounds, const BjRules& rules, const SeasonConfig& config,
                                             const SettlementResult& season);

// The per-round summaries of an import's kept rows (same include switches);
// with `onlyGroup`, of that group's rows alone (its breakdown is the same).
std::vector<RoundSummary> roundSummariesOf(const ImportResult& import, bool includeRepresentative, bool includeUnassigned,
                                           std::optional<std::string_view> onlyGroup = std::nullopt);

}  // namespace moasem
