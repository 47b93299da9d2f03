/*
 * Recomputes the settlement on a patched copy of the rules and the season config, so the caller's
 * objects stay as they are.
 */
#include "engine/payout/payout_preview.h"

#include "engine/payout/compute_settlement.h"
#include "engine/platform/season_config_json.h"

namespace moasem {

SettlementResult previewSettlement(const DonationSummary& summary, const BjRules& rules, const SeasonConfig& config, const PayoutInputs& inputs,
                                   const OrderedMap<std::string, Json>& rulePatches, const Json& configPatch) {
  BjRules patched = rules;
  for (const auto& [name, patch] : rulePatches) {
    BjRule base;
    if (const BjRule* saved = rules.find(name)) {
      base = *saved;
    } else {
      // The default rule depends on whether the group is the representative or the unassigned one;
      // a name the summary lacks gets fixedPay false.
      bool fixedPay = false;
      for (const auto& g : summary.groups)
        if (g.name == name) fixedPay = g.isRepresentative || g.isUnassigned;
      base = defaultBjRule(fixedPay);
    }
    patched.set(name, mergeBjRule(base, patch));
  }
  SeasonConfig merged = configPatch.is_object() ? mergeSeasonConfig(config, configPatch) : config;
  return computeSettlement(summary, patched, merged, inputs);
}

}  // namespace moasem
