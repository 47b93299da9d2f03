#include "cli/settlement_run.h"

#include <stdexcept>

#include "cli/clock.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "engine/import/compute_import.h"
#include "engine/import/merge_files.h"
#include "engine/payout/compute_settlement.h"
#include "engine/payout/payout_inputs_builder.h"

namespace moasem::cli {

const std::set<std::string> kSettlementValueFlags = [] {
  std::set<std::string> flags = kImportValueFlags;
  flags.insert({"--state", "--today"});
  return flags;
}();

SettlementRun runSettlement(const Args& args) {
  SettlementRun run;
  auto statePath = args.value("--state");
  if (!statePath) throw std::runtime_error("--state STATE.json is required");
  Bytes stateBytes = readFileBytes(*statePath);
  run.state = payoutStateFromText(std::string(stateBytes.begin(), stateBytes.end()));
  run.today = args.value("--today").value_or(localDateToday());

  run.options = importOptionsFromArgs(args);
  run.options.aliases = run.state.aliases;
  if (run.options.platform.empty() && run.state.config.platform != PlatformId::none)
    run.options.platform = std::string(platformIdText(run.state.config.platform));

  run.merged = mergeDonationFiles(readDonationFiles(args.positional));
  if (run.options.representatives.empty()) run.options.representatives = run.merged.representatives;
  run.import = computeImport(run.merged.text, run.options);

  PayoutWorkingOptions working;
  working.selectedRounds = run.options.rounds;
  working.aliases = run.state.aliases;
  run.inputs = buildPayoutInputs(run.import, working);
  run.result = computeSettlement(run.import.result, run.state.rules, run.state.config, run.inputs);
  return run;
}

}  // namespace moasem::cli
