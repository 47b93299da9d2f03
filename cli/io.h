#pragma once
// File and stream access of the command line, provided per target (the WASM
// build reaches the file system through its Node host).
#include <string>
#include <string_view>

#include "base/services.h"

namespace moasem::cli {

Bytes readFileBytes(const std::string& path);  // throws std::runtime_error
void writeFileBytes(const std::string& path, ByteView bytes);
void writeStdout(std::string_view text);
void writeStderr(std::string_view text);
std::string readStdin();

// A file written a piece at a time, so a large output is never held whole.
// The pieces go to PATH.part, which commit() moves to PATH; dropped before
// that, the part file is removed and PATH is left as it was. Every failure
// throws std::runtime_error "cannot write PATH".
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(ByteView bytes);
  void commit();

 private:
  std::string path_;
  std::string partPath_;
  int handle_ = -1;
};

}  // namespace moasem::cli
