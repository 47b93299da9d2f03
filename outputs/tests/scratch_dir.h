#pragma once
// A fresh temporary folder per test run, removed afterwards, and running
// the external programs the tests check files with.

#include <filesystem>
#include <string>

#include "base/services.h"

namespace moasem::testing {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& name, ByteView bytes) const;
  std::filesystem::path write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// Runs a shell command; its exit status and everything it printed.
struct CommandResult {
  int status;
  std::string output;
};
CommandResult runCommand(const std::string& command);

// The argument in single quotes for the shell.
std::string shellQuote(const std::string& text);

}  // namespace moasem::testing
