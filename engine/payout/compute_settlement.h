#pragma once
// The settlement of one season: a pure function of the import's totals, the
// BJ rules, the season settings and the side inputs.

#include "engine/payout/payout_types.h"

namespace moasem {

SettlementResult computeSettlement(const DonationSummary& summary, const BjRules& rules, const SeasonConfig& config, const PayoutInputs& inputs = {});

}  // namespace moasem
