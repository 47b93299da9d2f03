#pragma once
#include <string>

namespace moasem::server {

// One line per answered request on standard error: time, method, path
// without the query, and status. Never headers, queries or bodies, which may carry
// tokens, codes or ciphertext.
void logRequest(const std::string& method, const std::string& path, int status);
void logLine(const std::string& text);

// True for 127.0.0.0/8 and ::1 (the development-only endpoints).
bool isLoopbackAddress(const std::string& address);

}  // namespace moasem::server
