/*
 * Creates and removes a temporary folder, writes test files into it, and runs shell commands whose
 * output and status come back together.
 */
#include "outputs/tests/scratch_dir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace moasem::testing {

ScratchDir::ScratchDir(const std::string& prefix) {
  std::random_device random;
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(stamp) + "_" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // The error_code form reports failures here instead of throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDir::write(const std::string& name, ByteView bytes) const {
  auto file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::filesystem::path ScratchDir::write(const std::string& name, const std::string& text) const {
  return write(name, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

CommandResult runCommand(const std::string& command) {
  // The -1 stays when the pipe cannot be opened, so callers that expect 0 see a failure.
  CommandResult result{-1, {}};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  // This is the raw status from pclose: 0 for success, but not the plain exit code otherwise.
  result.status = pclose(pipe);
  return result;
}

std::string shellQuote(const std::string& text) {
  std::string out = "'";
  // Closes the quote, adds an escaped one and reopens: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace moasem::testing
