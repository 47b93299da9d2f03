#include <emscripten.h>

#include <cstdlib>
#include <new>
#include <stdexcept>

#include "base/user_error.h"
#include "cli/file_problems.h"
#include "cli/io.h"

// A failure writes the host's error code ("ENOENT", …, "ENOTREG" for a file
// that is not a regular file, "EFBIG" for one over the size limit, "ENOMEM"
// when the heap cannot take the bytes) into `code` (16 bytes).

// Input files in two steps, so the bytes go once, straight from the file into
// the C++ buffer: op 0 opens a (the path) and checks it is a regular file of
// at most `limit` bytes, answering the handle and its size in *size; op 1
// reads up to `limit` bytes into `into` and closes the handle, answering the
// bytes read; op 2 only closes. Failures answer -1.
// JavaScript bodies: laid out as JavaScript, not as C++.
// clang-format off
EM_JS(int, moasem_cli_input, (int op, int handle, const char* a, int aLen, std::uint8_t* into, int limit, int* size, char* code), {
  const io = Module.moasemCliIo;
  try {
    if (op === 0) {
      const opened = io.openInput(Module.moasemHost.utf8.decode(HEAPU8.subarray(a, a + aLen)), limit);
      HEAP32[size >> 2] = opened.size;
      return opened.handle;
    }
    if (op === 1) return io.readInput(handle, HEAPU8.subarray(into, into + limit));
    io.closeInput(handle);
    return 0;
  } catch (e) {
    const name = String((e && e.code) || 'EIO').slice(0, 15);
    for (let i = 0; i < name.length; i++) HEAPU8[code + i] = name.charCodeAt(i) & 0x7f;
    HEAPU8[code + name.length] = 0;
    return -1;
  }
});

// op 2 stdout, 3 stderr (b = the bytes, handed over as a view of the heap:
// the host uses them before returning), 4 read stdin (at most bLen bytes;
// answers a malloc'ed buffer, its length in *outLen).
EM_JS(std::uint8_t*, moasem_cli_io, (int op, const std::uint8_t* b, int bLen, int* outLen, char* code), {
  const io = Module.moasemCliIo;
  try {
    if (op === 4) {
      const bytes = io.readStdin(bLen);
      const ptr = _malloc(Math.max(1, bytes.length));
      if (!ptr) throw Object.assign(new Error('out of memory'), { code: 'ENOMEM' });
      HEAPU8.set(bytes, ptr);
      HEAP32[outLen >> 2] = bytes.length;
      return ptr;
    }
    if (op === 2) io.writeStdout(HEAPU8.subarray(b, b + bLen));
    else if (op === 3) io.writeStderr(HEAPU8.subarray(b, b + bLen));
    return 0;
  } catch (e) {
    const name = String((e && e.code) || 'EIO').slice(0, 15);
    for (let i = 0; i < name.length; i++) HEAPU8[code + i] = name.charCodeAt(i) & 0x7f;
    HEAPU8[code + name.length] = 0;
    return 0;
  }
});

// Output files: op 0 open (a = path; returns the handle), 1 write (handle,
// b = bytes), 2 close and move to a (b = the part file's path), 3 close and
// remove (a = the part file's path), 4 whether a names a folder (1 or 0).
// A failure writes the host's error code into `code` and answers -1.
EM_JS(int, moasem_cli_output, (int op, int handle, const char* a, int aLen, const std::uint8_t* b, int bLen, char* code), {
  const io = Module.moasemCliIo;
  const text = (at, length) => Module.moasemHost.utf8.decode(HEAPU8.subarray(at, at + length));
  try {
    if (op === 0) return io.openOutput(text(a, aLen));
    if (op === 1) io.writeOutput(handle, HEAPU8.subarray(b, b + bLen));
    else if (op === 2) io.commitOutput(handle, text(b, bLen), text(a, aLen));
    else if (op === 3) io.dropOutput(handle, text(a, aLen));
    else if (op === 4) return io.isFolder(text(a, aLen)) ? 1 : 0;
    return 0;
  } catch (e) {
    const name = String((e && e.code) || 'EIO').slice(0, 15);
    for (let i = 0; i < name.length; i++) HEAPU8[code + i] = name.charCodeAt(i) & 0x7f;
    HEAPU8[code + name.length] = 0;
    return -1;
  }
});

EM_JS(void, moasem_cli_failure_texts, (const char* memory, int memoryLen, const char* fault, int faultLen), {
  const text = (at, length) => Module.moasemHost.utf8.decode(HEAPU8.subarray(at, at + length));
  Module.moasemFailureTexts = { outOfMemory: text(memory, memoryLen), internalFault: text(fault, faultLen) };
});

EM_JS(void, moasem_cli_note_out_of_memory, (), { Module.moasemOutOfMemory = true; });

EM_JS(int, moasem_cli_stdout_is_terminal, (), { return Module.moasemCliIo.stdoutIsTerminal() ? 1 : 0; });
// clang-format on

namespace moasem::cli {
namespace {

struct HostCode {
  char text[16] = {};
  FileProblem problem() const {
    std::string_view code(text);
    if (code == "ENOTREG") return FileProblem::notRegular;
    return problemOfCode(code);
  }
};

void write(int op, std::string_view text) {
  HostCode code;
  int outLen = 0;
  moasem_cli_io(op, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()), &outLen, code.text);
}

int output(int op, int handle, std::string_view a, ByteView b, HostCode& code) {
  return moasem_cli_output(op, handle, a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), code.text);
}

ByteView asBytes(std::string_view text) { return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); }

}  // namespace

Bytes readFileBytes(const std::string& path) {
  HostCode code;
  int size = 0;
  int handle = moasem_cli_input(0, -1, path.data(), static_cast<int>(path.size()), nullptr, static_cast<int>(kMaxInputBytes), &size, code.text);
  if (handle < 0) throwReadProblem(code.problem(), path);
  Bytes bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (...) {
    moasem_cli_input(2, handle, nullptr, 0, nullptr, 0, &size, code.text);
    throw;
  }
  int read = moasem_cli_input(1, handle, nullptr, 0, bytes.data(), size, &size, code.text);
  if (read < 0) throwReadProblem(code.problem(), path);
  bytes.resize(static_cast<std::size_t>(read));
  return bytes;
}

void writeFileBytes(const std::string& path, ByteView bytes) {
  OutputFile out(path);
  out.write(bytes);
  out.commit();
}

void writeStdout(std::string_view text) { write(2, text); }
bool stdoutIsTerminal() { return moasem_cli_stdout_is_terminal() == 1; }
void writeStderr(std::string_view text) { write(3, text); }

std::string readStdin() {
  HostCode code;
  int outLen = 0;
  auto* out = moasem_cli_io(4, nullptr, static_cast<int>(kMaxStdinBytes), &outLen, code.text);
  if (!out) {
    if (code.problem() == FileProblem::tooBig) throw UserError(stdinTooLongMessage());
    if (code.problem() == FileProblem::outOfMemory) throw std::bad_alloc();
    return {};  // closed or unreadable: nothing was typed
  }
  std::string text(reinterpret_cast<const char*>(out), static_cast<std::size_t>(outLen));
  std::free(out);
  return text;
}

void hostSetFailureTexts(std::string_view outOfMemory, std::string_view internalFault) {
  moasem_cli_failure_texts(outOfMemory.data(), static_cast<int>(outOfMemory.size()), internalFault.data(), static_cast<int>(internalFault.size()));
}

void hostNoteOutOfMemory() { moasem_cli_note_out_of_memory(); }

OutputFile::OutputFile(std::string path) : path_(std::move(path)), partPath_(path_ + ".part") {
  HostCode code;
  if (output(4, -1, path_, {}, code) == 1) throwWriteProblem(FileProblem::isFolder, path_);
  handle_ = output(0, -1, partPath_, {}, code);
  if (handle_ < 0) throwWriteProblem(code.problem(), path_);
}

OutputFile::~OutputFile() {
  HostCode code;
  if (handle_ >= 0) output(3, handle_, partPath_, {}, code);
}

void OutputFile::write(ByteView bytes) {
  HostCode code;
  if (handle_ < 0) throwWriteProblem(FileProblem::other, path_);
  if (output(1, handle_, {}, bytes, code) < 0) throwWriteProblem(code.problem(), path_);
}

void OutputFile::commit() {
  HostCode code;
  if (handle_ < 0) throwWriteProblem(FileProblem::other, path_);
  int handle = handle_;
  handle_ = -1;
  if (output(2, handle, path_, asBytes(partPath_), code) < 0) {
    HostCode ignored;
    output(3, handle, partPath_, {}, ignored);
    throwWriteProblem(code.problem(), path_);
  }
}

}  // namespace moasem::cli
