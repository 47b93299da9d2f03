#pragma once
// File and stream access of the command line, provided per target (the WASM
// build reaches the file system through its Node host). A file that cannot be
// read or written throws a UserError with the Korean sentence of
// cli/file_problems.h; only regular files up to kMaxInputBytes are read.
#include <string>
#include <string_view>

#include "base/services.h"

namespace moasem::cli {

Bytes readFileBytes(const std::string& path);
// Written through OutputFile: an existing file is replaced only when the whole
// new one is on disk.
void writeFileBytes(const std::string& path, ByteView bytes);
void writeStdout(std::string_view text);
// True when standard output is a terminal a person reads (not a pipe or a file).
bool stdoutIsTerminal();
void writeStderr(std::string_view text);
std::string readStdin();  // at most kMaxStdinBytes, else a UserError

// The WASM host prints these itself if its runtime aborts before the C++ side
// can (natively both do nothing).
void hostSetFailureTexts(std::string_view outOfMemory, std::string_view internalFault);
void hostNoteOutOfMemory();

// A file written a piece at a time, so a large output is never held whole.
// The pieces go to PATH.part, which commit() moves to PATH; dropped before
// that, the part file is removed and PATH is left as it was. Every failure
// throws the UserError of cli/file_problems.h for PATH.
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
