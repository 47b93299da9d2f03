/*
 * Runs the whole chain from donation files to settlement, each step feeding the next, and keeps
 * every intermediate result in the returned struct.
 */
#include "engine/payout/settle_donation_files.h"

#include "engine/import/compute_import.h"
#include "engine/import/merge_files.h"
#include "engine/payout/compute_settlement.h"
#include "engine/payout/payout_inputs_builder.h"
#include "engine/platform/season_enums.h"

namespace moasem {

FileSettlement settleDonationFiles(const std::vector<DonationFile>& files, ImportOptions options, const SeasonConfig& config, const BjRules& rules,
                                   const OrderedMap<std::string, std::string>& aliases) {
  FileSettlement run;
  options.aliases = aliases;
  if (options.platform.empty() && config.platform != PlatformId::none) options.platform = std::string(platformIdText(config.platform));

  run.merged = mergeDonationFiles(files);
  // Must follow the merge, which supplies these names, and precede the import, which reads them.
  // Representatives set by the caller win.
  if (options.representatives.empty()) options.representatives = run.merged.representatives;
  run.import = computeImport(run.merged.text, options);

  PayoutWorkingOptions working;
  working.selectedRounds = options.rounds;
  working.aliases = aliases;
  run.inputs = buildPayoutInputs(run.import, working);
  run.result = computeSettlement(run.import.result, rules, config, run.inputs);
  // Moved only at the end, because the import and the working options read from it before.
  run.options = std::move(options);
  return run;
}

}  // namespace moasem
