// moasem settle: the season's settlement for a saved workspace state and the
// donation files, as one JSON object, or on a terminal a summary.
#include "base/json_writer.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "cli/output_form.h"
#include "cli/settlement_run.h"
#include "cli/settlement_summary.h"
#include "engine/payout/settlement_report_json.h"
#include "outputs/package/export_titles.h"

namespace moasem::cli {

int runSettle(const std::vector<std::string>& argv) {
  // A copy of the import switches, widened by --table and --json so that parseArgs accepts both
  // groups.
  std::set<std::string> switches = kImportSwitches;
  switches.insert(kOutputSwitches.begin(), kOutputSwitches.end());
  Args args = parseArgs(argv, kSettlementValueFlags, switches);
  // Decided before the settlement runs, so giving both switches fails before any file is read.
  const OutputForm form = outputFormOf(args);
  SettlementRun run = runSettlement(args);
  if (form == OutputForm::table) {
    writeStdout(settlementSummaryText(exportTitle(run.merged.name, run.state.config), run.result));
    return 0;
  }
  JsonWriter out(writeStdout);
  writeSettlementReport(out, run.merged, run.import, run.inputs, run.result);
  // The newline below goes straight to stdout, past the writer, so whatever the writer still holds
  // must be out first to keep the newline last.
  out.flush();
  writeStdout("\n");
  return 0;
}

int runState(const std::vector<std::string>& argv) {
  if (argv.size() != 2 || argv[0] != "clean") throw UsageError("명령 형식이 맞지 않아요. 쓰는 법: moasem state clean STATE.json");
  Bytes bytes = readFileBytes(argv[1]);
  // The state goes through the reader and back to text, and the result is printed; STATE.json
  // itself is not rewritten.
  writeStdout(payoutStateToText(payoutStateFromText(std::string(bytes.begin(), bytes.end()))) + "\n");
  return 0;
}

}  // namespace moasem::cli
