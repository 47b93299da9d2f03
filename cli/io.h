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

}  // namespace moasem::cli
