// moasem bench-settle: times the recompute of a season's settlement (what a
// rate editor triggers on every keystroke) on the files and state given, so
// the native and WASM builds can be compared on the same season.
#include <algorithm>
#include <chrono>

#include "base/json.h"
#include "cli/commands.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "cli/settlement_run.h"
#include "cli/timing.h"
#include "engine/payout/compute_settlement.h"

namespace moasem::cli {

int runBenchSettle(const std::vector<std::string>& argv) {
  std::set<std::string> valueFlags = kSettlementValueFlags;
  valueFlags.insert("--repeat");
  Args args = parseArgs(argv, valueFlags, kImportSwitches);
  int repeat = std::max(1, std::stoi(args.value("--repeat").value_or("50")));
  SettlementRun run = runSettlement(args);

  std::vector<double> millis;
  std::int64_t profit = 0;
  for (int i = 0; i < repeat; ++i) {
    auto start = Clock::now();
    SettlementResult result = computeSettlement(run.import.result, run.state.rules, run.state.config, run.inputs);
    millis.push_back(millisSince(start));
    profit = result.summary.profitKrw;
  }
  if (profit != run.result.summary.profitKrw) throw std::runtime_error("recompute differs from the first result");
  std::sort(millis.begin(), millis.end());
  Json out = Json::object();
  out["rows"] = run.result.rows.size();
  out["recipients"] = run.result.recipients.size();
  out["repeat"] = repeat;
  out["medianMs"] = millis[millis.size() / 2];
  out["minMs"] = millis.front();
  writeStdout(dumpJson(out) + "\n");
  return 0;
}

}  // namespace moasem::cli
