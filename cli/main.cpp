// moasem: the command line over the settlement core.
#include <exception>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "base/services.h"
#include "base/user_error.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/io.h"
#include "cli/memory_guard.h"

namespace {

const char* kUsage =
    "usage: moasem import [--options OPTIONS.json] [--platform panda|youtube|soop|chzzk]\n"
    "                     [--include-unassigned] [--no-representative] [--rounds R1,R2]\n"
    "                     [--exclude NAME,...] FILE...\n"
    "       moasem settle --state STATE.json [import options] [--today YYYY-MM-DD] FILE...\n"
    "       (import and settle: [--table | --json]; a terminal gets the summary, a pipe JSON)\n"
    "       moasem export --state STATE.json [import options] [--today YYYY-MM-DD]\n"
    "                     [--doc-settings DOC.json] [-o OUT.zip] FILE...\n"
    "       moasem page --state STATE.json --recipient NAME [--broadcaster] [import options] FILE...\n"
    "       moasem crosscheck --state STATE.json --ledger MINE.xlsx [-o OUT.xlsx] [import options] FILE...\n"
    "       moasem state clean STATE.json\n"
    "       moasem settings seal --bundle BUNDLE.json [--today YYYY-MM-DD] [-o FILE]   (password on stdin)\n"
    "       moasem settings open FILE   (password on stdin)\n";

// Both lines go to stderr, so a script reading JSON from stdout never finds usage text in it. The
// mistake comes first, then the full usage.
int usageMistake(const std::string& sentence) {
  moasem::cli::writeStderr(sentence + "\n" + kUsage);
  return moasem::cli::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace moasem::cli;
  // Has to come first: the argument vector and the command map below allocate outside the try. If
  // memory runs out there, std::bad_alloc escapes main, and the terminate handler installed here
  // still prints the sentence and exits with kExitOutOfMemory.
  guardMemory();
  moasem::installPlatformServices();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    writeStderr(kUsage);
    return kExitUsage;
  }
  // The bench-* entries can be run by name although kUsage does not list them.
  const std::map<std::string, std::function<int(const std::vector<std::string>&)>> commands = {
      {"import", runImport},
      {"settle", runSettle},
      {"state", runState},
      {"export", runExport},
      {"page", runPage},
      {"crosscheck", runCrosscheck},
      {"settings", runSettings},
      {"bench-import", runBenchImport},
      {"bench-settle", runBenchSettle},
      {"bench-export", runBenchExport},
  };
  auto command = commands.find(args[0]);
  if (command == commands.end()) return usageMistake(args[0] + ": 모르는 명령이에요");
  try {
    // The command's own name is dropped, so `moasem state clean S.json` hands runState {"clean",
    // "S.json"}. What the function returns becomes the exit code.
    return command->second(std::vector<std::string>(args.begin() + 1, args.end()));
  } catch (const UsageError& e) {
    return usageMistake(e.what());
  } catch (const moasem::UserError& e) {
    // The command line itself was understood here, so the sentence stands alone, without the usage
    // text.
    writeStderr(std::string(e.what()) + "\n");
    return kExitUserMistake;
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so this handler must stay above the general one,
    // or running out of memory would be reported as an internal fault.
    reportOutOfMemory();
    return kExitOutOfMemory;
  } catch (const std::exception& e) {
    writeStderr(internalFaultMessage(e.what()) + "\n");
    return kExitInternalFault;
  } catch (...) {
    writeStderr(internalFaultMessage("?") + "\n");
    return kExitInternalFault;
  }
}
