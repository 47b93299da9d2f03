#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace moasem {

enum class ChildStderr { inherit, discard };

struct ChildRun {
  bool started = false;
  std::string startError;  // the system's text when it could not start
  bool exitedSuccessfully = false;
  std::string output;  // everything it wrote to standard output
};

// Starts `path` with `args` (no shell), standard input inherited, standard
// output captured. `onStarted` gets the process id once it runs; `onExited`
// is called after it has exited but before its id is released to the system,
// so a kill aimed at that id can never reach an unrelated process.
ChildRun runChild(const std::string& path, const std::vector<std::string>& args, ChildStderr stderrMode,
                  const std::function<void(pid_t)>& onStarted = {}, const std::function<void()>& onExited = {});

// Runs a program found through the search path and waits for it; the outcome
// is not reported.
void runFromSearchPath(const std::string& program, const std::vector<std::string>& args);

}  // namespace moasem
