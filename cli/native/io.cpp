#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "cli/io.h"

namespace moasem::cli {

Bytes readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::streamoff size = in.tellg();
  if (size < 0) return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  Bytes bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) throw std::runtime_error("cannot read " + path);
  return bytes;
}

void writeFileBytes(const std::string& path, ByteView bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void writeStdout(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void writeStderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

std::string readStdin() {
  return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)), partPath_(path_ + ".part") {
  handle_ = ::open(partPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (handle_ < 0) throw std::runtime_error("cannot write " + path_);
}

OutputFile::~OutputFile() {
  if (handle_ < 0) return;
  ::close(handle_);
  ::unlink(partPath_.c_str());
}

void OutputFile::write(ByteView bytes) {
  if (handle_ < 0) throw std::runtime_error("cannot write " + path_);
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(handle_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("cannot write " + path_);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void OutputFile::commit() {
  if (handle_ < 0) throw std::runtime_error("cannot write " + path_);
  int fd = handle_;
  handle_ = -1;
  bool closed = ::close(fd) == 0;
  if (!closed || std::rename(partPath_.c_str(), path_.c_str()) != 0) {
    ::unlink(partPath_.c_str());
    throw std::runtime_error("cannot write " + path_);
  }
}

}  // namespace moasem::cli
