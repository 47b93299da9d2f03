/*
 * Settles the output form from the switches first and asks about the terminal only when neither is
 * given, so an explicit choice also holds in a pipe.
 */
#include "cli/output_form.h"

#include "cli/exit_codes.h"
#include "cli/io.h"

namespace moasem::cli {

const std::set<std::string> kOutputSwitches = {"--table", "--json"};

OutputForm outputFormOf(const Args& args) {
  if (args.has("--table") && args.has("--json")) throw UsageError("--table과 --json 중 하나만 골라 주세요");
  if (args.has("--table")) return OutputForm::table;
  if (args.has("--json")) return OutputForm::json;
  return stdoutIsTerminal() ? OutputForm::table : OutputForm::json;
}

}  // namespace moasem::cli
