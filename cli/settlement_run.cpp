#include "cli/settlement_run.h"

#include <stdexcept>

#include "cli/clock.h"
#include "cli/exit_codes.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "engine/payout/settle_donation_files.h"

namespace moasem::cli {

const std::set<std::string> kSettlementValueFlags = [] {
  std::set<std::string> flags = kImportValueFlags;
  flags.insert({"--state", "--today"});
  return flags;
}();

SettlementRun runSettlement(const Args& args) {
  SettlementRun run;
  auto statePath = args.value("--state");
  if (!statePath) throw UsageError("--state STATE.json 옵션이 필요해요");
  Bytes stateBytes = readFileBytes(*statePath);
  run.state = payoutStateFromText(std::string(stateBytes.begin(), stateBytes.end()));
  run.today = args.value("--today").value_or(localDateToday());

  ImportOptions options = importOptionsFromArgs(args);  // read before the donation files, as before
  std::vector<DonationFile> files = readDonationFiles(args.positional);
  FileSettlement settled =
      settleDonationFiles(files, std::move(options), run.state.config, run.state.rules, run.state.aliases);
  run.merged = std::move(settled.merged);
  run.options = std::move(settled.options);
  run.import = std::move(settled.import);
  run.inputs = std::move(settled.inputs);
  run.result = std::move(settled.result);
  return run;
}

}  // namespace moasem::cli
