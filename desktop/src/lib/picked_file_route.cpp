/*
 * Serves picked files to the page and writes page data back to them, by request path. Both
 * directions strip a prefix, decode the rest as one absolute path and check it against PickedPaths
 * before touching the disk. Saving takes two steps: saveTargetOf decides whether and where, then
 * writeSavedFile writes without checking again, so it must be given only a path from an allowed
 * target.
 */
#include "desktop/src/lib/picked_file_route.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "desktop/src/lib/native_commands.h"

namespace moasem {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes "%2Fa%2Fb%20c" to "/a/b c". Encoded slashes are accepted because the whole path arrives
// as one encoded component; a NUL is refused, since C file calls would end the path there.
std::optional<std::string> percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    char c = static_cast<char>(hi * 16 + lo);
    if (c == '\0') return std::nullopt;
    out += c;
    i += 2;
  }
  return out;
}

AssetResponse refusal(std::string message) {
  AssetResponse out;
  out.found = true;
  out.status = 404;
  out.mimeType = "text/plain; charset=utf-8";
  out.body = std::move(message);
  return out;
}

}  // namespace

std::optional<AssetResponse> pickedFileResponse(const PickedPaths& picked, std::string_view requestPath) {
  // An empty optional means the request is not for this route, unlike a refusal, which is an
  // answer.
  if (requestPath.substr(0, kPickedFilePrefix.size()) != kPickedFilePrefix) return std::nullopt;
  auto path = percentDecoded(requestPath.substr(kPickedFilePrefix.size()));
  if (!path || path->empty()) return refusal(std::string(kMalformedRequestMessage));
  if (!picked.contains(*path)) return refusal(notPickedMessage(*path));
  std::ifstream in(*path, std::ios::binary);
  if (!in) return refusal("파일을 못 읽었어요: " + std::string(std::strerror(errno)));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return refusal("파일을 못 읽었어요: " + std::string(std::strerror(errno)));
  AssetResponse out;
  out.found = true;
  out.key = *path;
  // The type does not depend on the extension, as the content is handed over as raw bytes.
  out.mimeType = "application/octet-stream";
  out.body = std::move(bytes);
  return out;
}

std::optional<SaveTarget> saveTargetOf(const PickedPaths& picked, std::string_view requestPath) {
  if (requestPath.substr(0, kSaveFilePrefix.size()) != kSaveFilePrefix) return std::nullopt;
  auto path = percentDecoded(requestPath.substr(kSaveFilePrefix.size()));
  if (!path || path->empty()) return SaveTarget{{}, refusal(std::string(kMalformedRequestMessage))};
  if (!picked.contains(*path)) return SaveTarget{{}, refusal(notPickedMessage(*path))};
  // Exactly one member is filled: the path here, the refusal in the branches above.
  return SaveTarget{*path, std::nullopt};
}

AssetResponse writeSavedFile(const std::string& path, std::string_view body) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return refusal("파일을 못 썼어요: " + std::string(std::strerror(errno)));
  out.write(body.data(), std::streamsize(body.size()));
  out.close();
  if (!out) return refusal("파일을 못 썼어요: " + std::string(std::strerror(errno)));
  AssetResponse written;
  written.found = true;
  written.key = path;
  written.mimeType = "text/plain; charset=utf-8";
  return written;
}

}  // namespace moasem
