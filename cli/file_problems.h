#pragma once
// The Korean sentences for files the command line cannot read or write. Both
// targets classify their platform's error (errno natively, Node's error code
// in WASM) into one of these kinds, so both print the same sentence.
#include <cstdint>
#include <string>
#include <string_view>

namespace moasem::cli {

enum class FileProblem : int {
  other = 1,
  missing = 2,  // no such file, or a folder on the way is missing
  noPermission = 3,
  isFolder = 4,
  notRegular = 5,  // a device, a pipe or a socket: input that may never end
  tooBig = 6,
  noSpace = 7,
  readOnly = 8,
  outOfMemory = 9,  // the file's bytes do not fit in memory
};

// Inputs larger than this are refused before they are read.
inline constexpr std::uint64_t kMaxInputBytes = std::uint64_t{1} << 30;
// Standard input (a password) is read up to this many bytes.
inline constexpr std::size_t kMaxStdinBytes = std::size_t{1} << 20;

std::string readProblemMessage(FileProblem problem, std::string_view path);
std::string writeProblemMessage(FileProblem problem, std::string_view path);
std::string stdinTooLongMessage();

// Throws the UserError for a file that cannot be read or written (std::bad_alloc
// for outOfMemory, so it ends as running out of memory does anywhere).
[[noreturn]] void throwReadProblem(FileProblem problem, std::string_view path);
[[noreturn]] void throwWriteProblem(FileProblem problem, std::string_view path);

// The kind of an errno value (native) or of a Node error code such as "ENOENT".
FileProblem problemOfErrno(int error);
FileProblem problemOfCode(std::string_view code);

}  // namespace moasem::cli
