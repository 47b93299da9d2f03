// moasem settle: the season's settlement for a saved workspace state and the
// donation files, as one JSON object.
#include "base/json.h"
#include "cli/commands.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "cli/settlement_run.h"
#include "engine/import/import_json.h"
#include "engine/payout/payout_json.h"

namespace moasem::cli {

int runSettle(const std::vector<std::string>& argv) {
  Args args = parseArgs(argv, kSettlementValueFlags, kImportSwitches);
  SettlementRun run = runSettlement(args);
  Json import = toJson(run.import);
  import.erase("rows");
  Json out = Json::object();
  out["merged"] = toJson(run.merged);
  out["import"] = std::move(import);
  out["inputs"] = payoutInputsToJson(run.inputs);
  out["result"] = settlementResultToJson(run.result);
  writeStdout(dumpJson(out) + "\n");
  return 0;
}

int runState(const std::vector<std::string>& argv) {
  if (argv.size() != 2 || argv[0] != "clean") throw std::runtime_error("usage: moasem state clean STATE.json");
  Bytes bytes = readFileBytes(argv[1]);
  writeStdout(payoutStateToText(payoutStateFromText(std::string(bytes.begin(), bytes.end()))) + "\n");
  return 0;
}

}  // namespace moasem::cli
