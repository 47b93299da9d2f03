// moasem crosscheck: compares the operator's own ledger spreadsheet with the
// settlement; prints the comparison and, with -o, writes the cross-check
// workbook.
#include <stdexcept>

#include "base/json_writer.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "cli/settlement_run.h"
#include "outputs/ledger/ledger_check.h"
#include "outputs/ledger/ledger_check_json.h"
#include "outputs/ledger/ledger_check_workbook.h"

namespace moasem::cli {

// Settles the season first, then compares the operator's ledger with that result, using the
// aliases from the same run's state.
int runCrosscheck(const std::vector<std::string>& argv) {
  std::set<std::string> flags = kSettlementValueFlags;
  flags.insert({"--ledger", "-o"});
  Args args = parseArgs(argv, flags, kImportSwitches);
  auto ledgerPath = args.value("--ledger");
  // Checked before the settlement runs, so a missing option is reported without waiting for the
  // import.
  if (!ledgerPath) throw UsageError("--ledger MINE.xlsx 옵션이 필요해요");
  SettlementRun run = runSettlement(args, /*makesFiles=*/true);
  // One path in gives exactly one file out, so front() has an element. An .xlsx ledger stays as
  // bytes and any other is decoded as text, as with donation files.
  DonationFile ledger = readDonationFiles({*ledgerPath}).front();
  ledger::LedgerCheck check = ledger::checkLedgerFile(ledger, run.result, run.state.aliases);
  if (auto out = args.value("-o")) {
    ledger::LedgerCheckWorkbookOptions options;
    options.title = ledger::ledgerCheckTitle(run.state.config.season, run.merged.name);
    options.theirFile = ledger.name;
    options.madeOn = run.today;
    writeFileBytes(*out, ledger::ledgerCheckWorkbookBytes(check.comparison, options));
  }
  // Printed after the workbook is written, so an exception from that write leaves standard output
  // empty.
  JsonWriter json(writeStdout);
  ledger::writeLedgerCheck(json, check);
  json.flush();
  writeStdout("\n");
  return 0;
}

}  // namespace moasem::cli
