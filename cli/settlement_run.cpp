#include "cli/settlement_run.h"

#include <ctime>
#include <stdexcept>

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

namespace {

std::string localToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[11];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace

SettlementRun runSettlement(const Args& args) {
  SettlementRun run;
  auto statePath = args.value("--state");
  if (!statePath) throw std::runtime_error("--state STATE.json is required");
  Bytes stateBytes = readFileBytes(*statePath);
  run.state = payoutStateFromText(std::string(stateBytes.begin(), stateBytes.end()));
  run.today = args.value("--today").value_or(localToday());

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
