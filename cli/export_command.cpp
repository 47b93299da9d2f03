// moasem export: the whole package the operator pays from, as one ZIP.
// moasem page: one statement page on standard output.
#include <stdexcept>

#include "base/json.h"
#include "base/user_error.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/export_request_of.h"
#include "cli/import_options.h"
#include "cli/io.h"
#include "cli/settlement_run.h"
#include "engine/import/donation_table.h"
#include "outputs/package/document_settings.h"
#include "outputs/package/export_files.h"
#include "outputs/package/export_titles.h"
#include "outputs/pages/statement_pages.h"

namespace moasem::cli {
namespace {

// Without --doc-settings an empty JSON object goes through the same reader as a real file, so the
// defaults come from one place.
DocumentSettings documentSettingsOf(const Args& args) {
  auto path = args.value("--doc-settings");
  if (!path) return documentSettingsFromJson(Json::object());
  Bytes bytes = readFileBytes(*path);
  return documentSettingsFromJson(parseJsonOrDiscard(std::string(bytes.begin(), bytes.end())));
}

}  // namespace

// Settles, turns the run into a request, then streams the package into the output file piece by
// piece, so the whole ZIP is not gathered here first.
int runExport(const std::vector<std::string>& argv) {
  std::set<std::string> flags = kSettlementValueFlags;
  flags.insert({"--doc-settings", "-o"});
  Args args = parseArgs(argv, flags, kImportSwitches);
  SettlementRun run = runSettlement(args, /*makesFiles=*/true);
  forgetDonationText();  // nothing is computed again in this run
  DocumentSettings documents = documentSettingsOf(args);
  // The run is moved from here on; everything needed later must come from the request.
  ExportRequest request = exportRequestOf(std::move(run), documents);
  // The default name reads the request, so the file has to be opened before the next statement
  // moves the request away.
  OutputFile out(args.value("-o").value_or(zipName(request.fileName, request.config)));
  ExportListing package = writeExportPackage(std::move(request), ExportKind::all, [&out](ByteView bytes) { out.write(bytes); });
  // Commits only after the whole package has been streamed; an exception while building skips this
  // line.
  out.commit();
  std::string listing;
  for (const auto& entry : package.paths) listing += entry + "\n";
  // Listed after the commit, so paths are not printed for a package that failed on the way.
  writeStdout(listing);
  return 0;
}

// Prints the share page for the named recipient, or the BJ page when --broadcaster is given. Both
// are built from the same context.
int runPage(const std::vector<std::string>& argv) {
  std::set<std::string> flags = kSettlementValueFlags;
  flags.insert("--recipient");
  std::set<std::string> switches = kImportSwitches;
  switches.insert("--broadcaster");
  Args args = parseArgs(argv, flags, switches);
  auto name = args.value("--recipient");
  if (!name) throw UsageError("--recipient NAME 옵션이 필요해요");
  SettlementRun run = runSettlement(args, /*makesFiles=*/true);
  // roundsOf only reads the run, so the run stays whole for the page built from run.result below.
  PageContext context{exportTitle(run.merged.name, run.state.config), run.today, roundsOf(run), run.import.roundDates};
  std::string page = args.has("--broadcaster") ? buildBjPage(run.result, *name, context) : buildSharePage(run.result, *name, context);
  writeStdout(page);
  return 0;
}

}  // namespace moasem::cli
