// moasem bench-export: imports and settles once, then times the export
// package and, apart from it, the manager report, so the native and WASM
// builds (and other spreadsheet writers) can be compared on the same season.
// --manager-report FILE also writes the report timed, for writers elsewhere
// to load and write the identical workbook.
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "base/json.h"
#include "base/ordered_map.h"
#include "cli/commands.h"
#include "cli/export_request_of.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "cli/timing.h"
#include "cli/settlement_run.h"
#include "outputs/package/document_settings.h"
#include "outputs/package/export_files.h"
#include "outputs/package/export_titles.h"
#include "outputs/workbooks/manager_workbook.h"

namespace moasem::cli {
namespace {

xlsx::Workbook managerReportOf(const ExportRequest& request) {
  workbooks::ManagerWorkbookOptions options;
  options.title = fileTitle(request.fileName);
  options.madeOn = request.madeOn;
  options.watermark = request.watermark.value_or("");
  options.unitKrw = workbookUnitKrw(request.computed, request.config);
  return workbooks::buildManagerWorkbook(request.computed.result, options);
}

}  // namespace

int runBenchExport(const std::vector<std::string>& argv) {
  std::set<std::string> flags = kSettlementValueFlags;
  flags.insert({"--repeat", "--manager-report"});
  Args args = parseArgs(argv, flags, kImportSwitches);
  int repeat = std::max(1, std::stoi(args.value("--repeat").value_or("5")));

  auto t0 = Clock::now();
  SettlementRun run = runSettlement(args);
  // The request `moasem export` builds, with the default document settings.
  ExportRequest request = exportRequestOf(run, documentSettingsFromJson(Json::object()));
  double settleMs = millisSince(t0);

  std::vector<double> packageMs, managerMs, managerWriteMs;
  std::size_t zipBytes = 0, entries = 0, reportBytes = 0;
  OrderedMap<std::string, double> partsMs;  // of the last run: top folder or file → ms
  for (int i = 0; i < repeat; ++i) {
    partsMs = OrderedMap<std::string, double>();
    auto start = Clock::now();
    auto lastFile = start;
    ExportPackage package = buildExportPackage(request, ExportKind::all, [&](std::size_t, const std::string& path) {
      partsMs[path.substr(0, path.find('/'))] += millisSince(lastFile);
      lastFile = Clock::now();
    });
    partsMs["zip"] += millisSince(lastFile);
    packageMs.push_back(millisSince(start));
    zipBytes = package.zip.size();
    entries = package.paths.size();
  }
  // Built and written, as in the package; then written only, as a writer
  // handed a finished workbook (another library loading this one) would be.
  Bytes report;
  for (int i = 0; i < repeat; ++i) {
    auto start = Clock::now();
    report = workbooks::workbookToBuffer(managerReportOf(request));
    managerMs.push_back(millisSince(start));
    reportBytes = report.size();
  }
  xlsx::Workbook built = managerReportOf(request);
  for (int i = 0; i < repeat; ++i) {
    auto start = Clock::now();
    Bytes written = workbooks::workbookToBuffer(built);
    managerWriteMs.push_back(millisSince(start));
    if (written != report) throw std::runtime_error("the manager report came out different when written again");
  }
  if (auto path = args.value("--manager-report")) writeFileBytes(*path, report);

  Json out = Json::object();
  out["repeat"] = repeat;
  out["settleMs"] = settleMs;
  out["packageMs"] = median(packageMs);
  out["managerReportMs"] = median(managerMs);
  out["managerReportWriteMs"] = median(managerWriteMs);
  out["zipBytes"] = static_cast<std::int64_t>(zipBytes);
  out["entries"] = static_cast<std::int64_t>(entries);
  out["managerReportBytes"] = static_cast<std::int64_t>(reportBytes);
  Json parts = Json::object();
  for (const auto& [part, ms] : partsMs) parts[part] = ms;
  out["partsMs"] = parts;
  writeStdout(dumpJson(out) + "\n");
  return 0;
}

}  // namespace moasem::cli
