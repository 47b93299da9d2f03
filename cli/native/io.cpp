#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "base/user_error.h"
#include "cli/file_problems.h"
#include "cli/io.h"

namespace moasem::cli {
namespace {

// Reads what is there now, never waiting on a device or a pipe: the file is
// opened without blocking (a FIFO would otherwise wait for a writer) and
// anything but a regular file is refused before the first byte.
Bytes readRegularFile(int fd, const std::string& path) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) throwReadProblem(problemOfErrno(errno), path);
  if (S_ISDIR(info.st_mode)) throwReadProblem(FileProblem::isFolder, path);
  if (!S_ISREG(info.st_mode)) throwReadProblem(FileProblem::notRegular, path);
  if (std::uint64_t(info.st_size) > kMaxInputBytes) throwReadProblem(FileProblem::tooBig, path);
  Bytes bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throwReadProblem(problemOfErrno(errno), path);
    if (n == 0) break;  // shrank while being read: what is there is the file
    done += std::size_t(n);
  }
  bytes.resize(done);
  return bytes;
}

// The part file being written, removed when Ctrl-C, SIGTERM or SIGHUP ends
// the run before it is complete. The handler only reads this slot, unlinks
// and re-raises, which is safe inside a signal handler.
char partFileSlot[4096];
volatile std::sig_atomic_t partFileHeld = 0;

extern "C" void removePartFileAndStop(int signal) {
  if (partFileHeld) ::unlink(partFileSlot);
  partFileHeld = 0;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void holdPartFile(const std::string& path) {
  static const bool installed = [] {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction action {};
      action.sa_handler = removePartFileAndStop;
      sigemptyset(&action.sa_mask);
      ::sigaction(signal, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
  partFileHeld = 0;
  if (path.size() >= sizeof partFileSlot) return;
  std::memcpy(partFileSlot, path.c_str(), path.size() + 1);
  partFileHeld = 1;
}

void releasePartFile() { partFileHeld = 0; }

}  // namespace

Bytes readFileBytes(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throwReadProblem(problemOfErrno(errno), path);
  try {
    Bytes bytes = readRegularFile(fd, path);
    ::close(fd);
    return bytes;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

void writeFileBytes(const std::string& path, ByteView bytes) {
  OutputFile out(path);
  out.write(bytes);
  out.commit();
}

void writeStdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void writeStderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

bool stdoutIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

std::string readStdin() {
  std::string text;
  char buffer[4096];
  while (true) {
    ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (text.size() + std::size_t(n) > kMaxStdinBytes) throw UserError(stdinTooLongMessage());
    text.append(buffer, std::size_t(n));
  }
  return text;
}

void hostSetFailureTexts(std::string_view, std::string_view) {}
void hostNoteOutOfMemory() {}

OutputFile::OutputFile(std::string path) : path_(std::move(path)), partPath_(path_ + ".part") {
  struct stat info {};
  if (::stat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) throwWriteProblem(FileProblem::isFolder, path_);
  handle_ = ::open(partPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (handle_ < 0) throwWriteProblem(problemOfErrno(errno), path_);
  holdPartFile(partPath_);
}

OutputFile::~OutputFile() {
  if (handle_ < 0) return;
  releasePartFile();
  ::close(handle_);
  ::unlink(partPath_.c_str());
}

void OutputFile::write(ByteView bytes) {
  if (handle_ < 0) throwWriteProblem(FileProblem::other, path_);
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(handle_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throwWriteProblem(n < 0 ? problemOfErrno(errno) : FileProblem::other, path_);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void OutputFile::commit() {
  if (handle_ < 0) throwWriteProblem(FileProblem::other, path_);
  int fd = handle_;
  handle_ = -1;
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(partPath_.c_str());
    releasePartFile();
    throwWriteProblem(problemOfErrno(error), path_);
  }
  if (std::rename(partPath_.c_str(), path_.c_str()) != 0) {
    int error = errno;
    ::unlink(partPath_.c_str());
    releasePartFile();
    throwWriteProblem(problemOfErrno(error), path_);
  }
  releasePartFile();  // after the rename: a signal before it still finds the part file
}

}  // namespace moasem::cli
