#pragma once
// How the command line ends, the same on both targets (README, "The command
// line").
#include <stdexcept>
#include <string>

namespace moasem::cli {

enum ExitCode : int {
  kExitDone = 0,
  kExitUserMistake = 1,    // a file, a value or a password the user can fix (UserError)
  kExitUsage = 2,          // the command line itself is malformed
  kExitOutOfMemory = 3,    // the input does not fit this machine's memory
  kExitInternalFault = 4,  // a fault of the program, not of the input
};

// A malformed command line: an unknown command or option, a missing value or
// a missing required option. The message is the Korean sentence; the usage
// text follows it.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace moasem::cli
