#include "account/server/http/request_log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace moasem::server {
namespace {
std::mutex logMutex;

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return buffer;
}

// Paths are the server's own routes plus ids; anything else is cut so a
// mistyped secret in a path never reaches the log whole.
std::string safePath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (out.size() >= 120) return out + "…";
    out += (c >= 0x20 && c < 0x7f) ? c : '?';
  }
  return out;
}
// A request that could not be parsed may carry anything where its method and
// path belong (even a body left over on its connection): such a line is
// written as "?" alone.
bool isKnownMethod(const std::string& method) {
  for (const char* known : {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"})
    if (method == known) return true;
  return false;
}
}  // namespace

void logRequest(const std::string& method, const std::string& path, int status) {
  std::lock_guard<std::mutex> lock(logMutex);
  if (isKnownMethod(method)) std::fprintf(stderr, "%s %s %s %d\n", timestamp().c_str(), method.c_str(), safePath(path).c_str(), status);
  else std::fprintf(stderr, "%s ? %d\n", timestamp().c_str(), status);
}

void logLine(const std::string& text) {
  std::lock_guard<std::mutex> lock(logMutex);
  std::fprintf(stderr, "%s %s\n", timestamp().c_str(), text.c_str());
}

bool isLoopbackAddress(const std::string& address) {
  return address == "::1" || address.rfind("127.", 0) == 0 || address.rfind("::ffff:127.", 0) == 0;
}

}  // namespace moasem::server
