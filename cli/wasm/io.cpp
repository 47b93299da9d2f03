#include <emscripten.h>

#include <cstdlib>
#include <stdexcept>

#include "cli/io.h"

// op 0 read file (a = path), 1 write file (a = path, b = bytes), 2 stdout,
// 3 stderr, 4 read stdin. Returns a malloc'ed buffer for reads. Bytes going
// out are handed over as views of the heap, not copies: the host uses them
// before returning.
EM_JS(std::uint8_t*, moasem_cli_io, (int op, const char* a, int aLen, const std::uint8_t* b, int bLen, int* outLen, int* failed), {
  const io = Module.moasemCliIo;
  const path = () => Module.moasemHost.utf8.decode(HEAPU8.subarray(a, a + aLen));
  try {
    let result = null;
    if (op === 0) result = io.readFile(path());
    else if (op === 1) io.writeFile(path(), HEAPU8.subarray(b, b + bLen));
    else if (op === 2) io.writeStdout(HEAPU8.subarray(b, b + bLen));
    else if (op === 3) io.writeStderr(HEAPU8.subarray(b, b + bLen));
    else if (op === 4) result = io.readStdin();
    if (result === null) return 0;
    const ptr = _malloc(Math.max(1, result.length));
    HEAPU8.set(result, ptr);
    HEAP32[outLen >> 2] = result.length;
    return ptr;
  } catch (e) {
    HEAP32[failed >> 2] = 1;
    return 0;
  }
});

// Output files: op 0 open (a = path; returns the handle), 1 write (handle,
// b = bytes), 2 close and move to a (b = the part file's path), 3 close and
// remove (a = the part file's path). Returns -1 on failure.
EM_JS(int, moasem_cli_output, (int op, int handle, const char* a, int aLen, const std::uint8_t* b, int bLen), {
  const io = Module.moasemCliIo;
  const text = (at, length) => Module.moasemHost.utf8.decode(HEAPU8.subarray(at, at + length));
  try {
    if (op === 0) return io.openOutput(text(a, aLen));
    if (op === 1) io.writeOutput(handle, HEAPU8.subarray(b, b + bLen));
    else if (op === 2) io.commitOutput(handle, text(b, bLen), text(a, aLen));
    else if (op === 3) io.dropOutput(handle, text(a, aLen));
    return 0;
  } catch (e) {
    return -1;
  }
});

namespace moasem::cli {
namespace {

Bytes call(int op, std::string_view a, ByteView b) {
  int outLen = 0, failed = 0;
  auto* out = moasem_cli_io(op, a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), &outLen, &failed);
  if (failed) throw std::runtime_error("cannot access " + std::string(a));
  Bytes result;
  if (out) {
    result.assign(out, out + outLen);
    std::free(out);
  }
  return result;
}

ByteView asBytes(std::string_view text) {
  return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

int output(int op, int handle, std::string_view a, ByteView b) {
  return moasem_cli_output(op, handle, a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()));
}

}  // namespace

Bytes readFileBytes(const std::string& path) { return call(0, path, {}); }
void writeFileBytes(const std::string& path, ByteView bytes) { call(1, path, bytes); }
void writeStdout(std::string_view text) { call(2, {}, asBytes(text)); }
void writeStderr(std::string_view text) { call(3, {}, asBytes(text)); }
std::string readStdin() {
  Bytes b = call(4, {}, {});
  return std::string(b.begin(), b.end());
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)), partPath_(path_ + ".part") {
  handle_ = output(0, -1, partPath_, {});
  if (handle_ < 0) throw std::runtime_error("cannot write " + path_);
}

OutputFile::~OutputFile() {
  if (handle_ >= 0) output(3, handle_, partPath_, {});
}

void OutputFile::write(ByteView bytes) {
  if (handle_ < 0 || output(1, handle_, {}, bytes) < 0) throw std::runtime_error("cannot write " + path_);
}

void OutputFile::commit() {
  if (handle_ < 0) throw std::runtime_error("cannot write " + path_);
  int handle = handle_;
  handle_ = -1;
  if (output(2, handle, path_, asBytes(partPath_)) < 0) {
    output(3, handle, partPath_, {});
    throw std::runtime_error("cannot write " + path_);
  }
}

}  // namespace moasem::cli
