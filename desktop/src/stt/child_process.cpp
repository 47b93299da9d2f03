/*
 * Starts other programs without a shell and waits for them. runChild collects the child's standard
 * output through a pipe until it closes, then waits in two steps, so that `onExited` runs between
 * the exit and the release of the process id. runFromSearchPath only starts and reaps.
 */
#include "desktop/src/stt/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace moasem {
namespace {
// The pointers borrow from `program` and `args`, which must stay alive and unchanged until the
// spawn has returned. The null at the end marks where the list stops.
std::vector<char*> argvOf(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// WNOWAIT leaves the exited child unreaped, so its id stays taken until reap().
void waitForExitKeepingId(pid_t pid) {
  siginfo_t info;
  while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
}

// A nonzero exit code and death by a signal both give false.
bool reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

ChildRun runChild(const std::string& path, const std::vector<std::string>& args, ChildStderr stderrMode, const std::function<void(pid_t)>& onStarted,
                  const std::function<void()>& onExited) {
  ChildRun run;
  int fds[2];
  // Close-on-exec, so children started at the same time by other threads do
  // not hold our pipe open.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    run.startError = std::strerror(errno);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 loses close-on-exec, so it survives as standard output while the
  // original pipe ends close.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  if (stderrMode == ChildStderr::discard) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  auto argv = argvOf(path, args);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While our own copy of the writing end is open, the read loop would never see the end.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    run.startError = std::strerror(rc);
    return run;
  }
  run.started = true;
  if (onStarted) onStarted(pid);
  char buffer[16384];
  // Reads before waiting: a child blocked on a full pipe would never exit.
  while (true) {
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) run.output.append(buffer, std::size_t(n));
    else if (n == 0 || errno != EINTR) break;
  }
  close(fds[0]);
  waitForExitKeepingId(pid);
  if (onExited) onExited();
  run.exitedSuccessfully = reap(pid);
  return run;
}

void runFromSearchPath(const std::string& program, const std::vector<std::string>& args) {
  auto argv = argvOf(program, args);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0) reap(pid);
}

}  // namespace moasem
