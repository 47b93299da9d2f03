/*
 * Turns a request path into the name of an asset, or nothing. Decoding comes before the checks, so
 * they see the bytes that "%2e%2e" or "%00" stand for and refuse them like the plain forms.
 */
#include "desktop/src/lib/request_path.h"

namespace moasem {
namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    char c = char(hi * 16 + lo);
    // An encoded separator would become a segment boundary once decoded, so it is refused while
    // plain slashes pass.
    if (c == '/' || c == '\\') return std::nullopt;
    out += c;
    i += 2;
  }
  return out;
}

bool segmentsAreSafe(std::string_view name) {
  std::size_t start = 0;
  while (true) {
    std::size_t end = name.find('/', start);
    // Splits "a/b" into "a" and "b"; "a//b" fails on its empty middle segment.
    std::string_view segment = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}
}  // namespace

std::optional<std::string> assetNameForRequest(std::string_view requestPath) {
  if (!requestPath.empty() && requestPath.back() == '/') requestPath.remove_suffix(1);
  auto decoded = percentDecode(requestPath);
  if (!decoded) return std::nullopt;
  std::string& name = *decoded;
  if (!name.empty() && name.front() == '/') name.erase(0, 1);
  if (name.empty()) return std::string("index.html");
  // The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
  // and count as control bytes.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '\\') return std::nullopt;
  if (!segmentsAreSafe(name)) return std::nullopt;
  return name;
}

}  // namespace moasem
