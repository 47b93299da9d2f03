/*
 * Gathers everything a settlement command needs into one SettlementRun: the saved state first,
 * then the import options, then the donation files, which are settled under the state's config,
 * rules and aliases. The import is judged usable only at the end, so a caller either gets a
 * complete run or an exception.
 */
#include "cli/settlement_run.h"

#include <stdexcept>

#include "base/user_error.h"
#include "cli/clock.h"
#include "cli/exit_codes.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "engine/import/usability_check.h"
#include "engine/payout/settle_donation_files.h"

namespace moasem::cli {

const std::set<std::string> kSettlementValueFlags = [] {
  std::set<std::string> flags = kImportValueFlags;
  flags.insert({"--state", "--today"});
  return flags;
}();

// Returns quietly when the import has no problem. Otherwise makesFiles picks only the wording;
// both forms throw.
void requireUsableImport(const MergedImport& merged, const ImportResult& import, bool makesFiles) {
  auto problem = importUsabilityProblem(merged.text, import);
  if (!problem) return;
  throw UserError(makesFiles ? usabilityFailureText(*problem) : merged.name + ": " + *problem);
}

SettlementRun runSettlement(const Args& args, bool makesFiles) {
  SettlementRun run;
  auto statePath = args.value("--state");
  if (!statePath) throw UsageError("--state STATE.json 옵션이 필요해요");
  Bytes stateBytes = readFileBytes(*statePath);
  run.state = payoutStateFromText(std::string(stateBytes.begin(), stateBytes.end()));
  // The date is kept for the caller; the settlement below does not take it.
  run.today = args.value("--today").value_or(localDateToday());

  ImportOptions options = importOptionsFromArgs(args);  // read before the donation files, as before
  std::vector<DonationFile> files = readDonationFiles(args.positional);
  // The options are moved in here and must not be read afterwards; run.options takes the ones
  // handed back with the result.
  FileSettlement settled = settleDonationFiles(files, std::move(options), run.state.config, run.state.rules, run.state.aliases);
  run.merged = std::move(settled.merged);
  run.options = std::move(settled.options);
  run.import = std::move(settled.import);
  run.inputs = std::move(settled.inputs);
  run.result = std::move(settled.result);
  // Needs the merged text and the import result, hence its place after the settlement. It still
  // comes before the run is returned, so no command prints or writes an unusable one.
  requireUsableImport(run.merged, run.import, makesFiles);
  return run;
}

}  // namespace moasem::cli
