// moasem import: reads donation files as the application would and prints the
// merge and the import as one JSON object, or on a terminal a summary.
#include "base/json_writer.h"
#include "cli/commands.h"
#include "cli/import_options.h"
#include "cli/import_summary.h"
#include "cli/io.h"
#include "cli/output_form.h"
#include "cli/settlement_run.h"
#include "engine/import/compute_import.h"
#include "engine/import/import_json.h"
#include "engine/import/merge_files.h"

namespace moasem::cli {

int runImport(const std::vector<std::string>& argv) {
  std::set<std::string> switches = kImportSwitches;
  switches.insert(kOutputSwitches.begin(), kOutputSwitches.end());
  Args args = parseArgs(argv, kImportValueFlags, switches);
  const OutputForm form = outputFormOf(args);
  ImportOptions options = importOptionsFromArgs(args);
  MergedImport merged = mergeDonationFiles(readDonationFiles(args.positional));
  // As in the application, representatives not given come from the merge.
  if (options.representatives.empty()) options.representatives = merged.representatives;
  ImportResult result = computeImport(merged.text, options, std::nullopt);
  requireUsableImport(merged, result, false);
  if (form == OutputForm::table) {
    writeStdout(importSummaryText(merged, result));
    return 0;
  }
  JsonWriter out(writeStdout);
  out.beginObject();
  out.key("merged"), writeJson(out, merged);
  out.key("import"), writeJson(out, result);
  out.endObject();
  out.flush();
  writeStdout("\n");
  return 0;
}

}  // namespace moasem::cli
