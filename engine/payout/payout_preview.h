#pragma once
// The settlement a proposed change would give, without saving anything.

#include "base/json.h"
#include "engine/payout/payout_types.h"

namespace moasem {

// `rulePatches`: BJ name → partial rule (JSON object) merged over the saved
// rule, or over the default rule of that group when none is saved.
// `configPatch`: partial season settings merged over `config`.
SettlementResult previewSettlement(const DonationSummary& summary, const BjRules& rules, const SeasonConfig& config, const PayoutInputs& inputs,
                                   const OrderedMap<std::string, Json>& rulePatches, const Json& configPatch = Json());

}  // namespace moasem
