// moasem settle: the season's settlement for a saved workspace state and the
// donation files, as one JSON object.
#include "base/json.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "cli/settlement_run.h"
#include "engine/payout/settlement_report_json.h"

namespace moasem::cli {

int runSettle(const std::vector<std::string>& argv) {
  Args args = parseArgs(argv, kSettlementValueFlags, kImportSwitches);
  SettlementRun run = runSettlement(args);
  JsonWriter out(writeStdout);
  writeSettlementReport(out, run.merged, run.import, run.inputs, run.result);
  out.flush();
  writeStdout("\n");
  return 0;
}

int runState(const std::vector<std::string>& argv) {
  if (argv.size() != 2 || argv[0] != "clean") throw UsageError("명령 형식이 맞지 않아요. 쓰는 법: moasem state clean STATE.json");
  Bytes bytes = readFileBytes(argv[1]);
  writeStdout(payoutStateToText(payoutStateFromText(std::string(bytes.begin(), bytes.end()))) + "\n");
  return 0;
}

}  // namespace moasem::cli
