#pragma once
// The season's settlement as the settlement screen computes it from the chosen
// donation files: merge, import under the working options, side inputs, and
// the calculation under the workspace's settings. The command line and the
// browser engine both go through here.

#include <vector>

#include "base/ordered_map.h"
#include "engine/import/import_types.h"
#include "engine/payout/bj_rule.h"
#include "engine/payout/payout_types.h"
#include "engine/platform/season_config.h"

namespace moasem {

struct FileSettlement {
  MergedImport merged;
  ImportOptions options;  // as used: aliases, platform and representatives filled in
  ImportResult import;
  PayoutInputs inputs;
  SettlementResult result;
};

// The workspace's same-person merges replace `options.aliases`; an empty
// `options.platform` takes the season's enabled platform and empty
// `options.representatives` those the merge found. Throws UserError from the
// merge.
FileSettlement settleDonationFiles(const std::vector<DonationFile>& files, ImportOptions options, const SeasonConfig& config, const BjRules& rules,
                                   const OrderedMap<std::string, std::string>& aliases);

}  // namespace moasem
