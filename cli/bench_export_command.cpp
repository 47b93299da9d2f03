// moasem bench-export: imports and settles once, then times the export
// package and, apart from it, the manager report, so the native and WASM
// builds (and other spreadsheet writers) can be compared on the same season.
// The package is streamed as `moasem export` streams it, into a byte count
// instead of a file. Parts are timed from one finished file to the next, so
// the round ledger, built before the manager report, counts in the report's. --manager-report FILE also writes the report timed, for writers
// elsewhere to load and write the identical workbook.
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "base/json.h"
#include "base/ordered_map.h"
#include "base/zip_reader.h"
#include "cli/commands.h"
#include "cli/export_request_of.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "cli/settlement_run.h"
#include "cli/timing.h"
#include "outputs/package/document_settings.h"
#include "outputs/package/export_files.h"
#include "outputs/package/export_titles.h"
#include "outputs/workbooks/manager_workbook.h"

namespace moasem::cli {
namespace {

// What the manager report is built from, kept apart from the request the
// package runs use up.
struct ManagerReportInput {
  workbooks::ManagerWorkbookOptions options;
  DonationSummary summary;
};

ManagerReportInput managerReportInputOf(const ExportRequest& request) {
  ManagerReportInput input;
  input.options.title = fileTitle(request.fileName);
  input.options.madeOn = request.madeOn;
  input.options.watermark = request.watermark.value_or("");
  input.options.unitKrw = workbookUnitKrw(request.computed, request.config);
  input.summary = request.computed.result;
  return input;
}

xlsx::Workbook managerReportOf(const ManagerReportInput& input) { return workbooks::buildManagerWorkbook(input.summary, input.options); }

}  // namespace

int runBenchExport(const std::vector<std::string>& argv) {
  std::set<std::string> flags = kSettlementValueFlags;
  flags.insert({"--repeat", "--manager-report"});
  Args args = parseArgs(argv, flags, kImportSwitches);
  int repeat = std::max(1, std::stoi(args.value("--repeat").value_or("5")));

  auto t0 = Clock::now();
  // The request `moasem export` builds, with the default document settings.
  ExportRequest request = exportRequestOf(runSettlement(args), documentSettingsFromJson(Json::object()));
  double settleMs = millisSince(t0);

  ManagerReportInput managerInput = managerReportInputOf(request);

  std::vector<double> packageMs, managerMs, managerWriteMs;
  std::size_t zipBytes = 0, entries = 0, reportBytes = 0;
  OrderedMap<std::string, double> partsMs;  // of the last run: top folder or file → ms
  for (int i = 0; i < repeat; ++i) {
    // Copied outside the timing; the last run takes the request itself, as `moasem export` does.
    ExportRequest input = i + 1 < repeat ? request : std::move(request);
    partsMs = OrderedMap<std::string, double>();
    zipBytes = 0;
    auto start = Clock::now();
    auto lastFile = start;
    ExportListing package = writeExportPackage(
        std::move(input), ExportKind::all, [&zipBytes](ByteView bytes) { zipBytes += bytes.size(); },
        [&](std::size_t, const std::string& path) {
          partsMs[path.substr(0, path.find('/'))] += millisSince(lastFile);
          lastFile = Clock::now();
        });
    partsMs["zip"] += millisSince(lastFile);
    packageMs.push_back(millisSince(start));
    entries = package.paths.size();
  }
  // Built and written, as in the package; then written only, as a writer
  // handed a finished workbook (another library loading this one) would be.
  // The rewrites are checked against the first report's check sum, so the
  // report itself is not held beside the built workbook.
  std::uint32_t reportCrc = 0;
  {
    Bytes report;
    for (int i = 0; i < repeat; ++i) {
      Bytes().swap(report);
      auto start = Clock::now();
      report = workbooks::workbookToBuffer(managerReportOf(managerInput));
      managerMs.push_back(millisSince(start));
    }
    reportBytes = report.size();
    reportCrc = crc32(report);
    if (auto path = args.value("--manager-report")) writeFileBytes(*path, report);
  }
  xlsx::Workbook built = managerReportOf(managerInput);
  managerInput = ManagerReportInput();
  for (int i = 0; i < repeat; ++i) {
    auto start = Clock::now();
    Bytes written = workbooks::workbookToBuffer(built);
    managerWriteMs.push_back(millisSince(start));
    if (written.size() != reportBytes || crc32(written) != reportCrc)
      throw std::runtime_error("the manager report came out different when written again");
  }

  Json out = Json::object();
  out["repeat"] = repeat;
  out["settleMs"] = settleMs;
  out["packageMs"] = median(packageMs);
  // On a shared machine the fastest run is the one least disturbed by the others.
  out["packageMinMs"] = *std::min_element(packageMs.begin(), packageMs.end());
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
