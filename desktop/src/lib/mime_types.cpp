/*
 * Maps a path's extension to the Content-Type it is served with, by a linear search of a small
 * constant table. Both public functions first pass the path through extensionOf, which yields a
 * lower-case extension, so matching ignores ASCII case.
 */
#include "desktop/src/lib/mime_types.h"

#include <array>
#include <string>
#include <utility>

namespace moasem {
namespace {
// Keys are lower case without the dot, or they could never match. The size must equal the number
// of rows, because spare ones would be empty pairs matching a path without an extension.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kTypes{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"ico", "image/x-icon"},
    {"json", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"xml", "application/xml"},
    {"txt", "text/plain; charset=utf-8"},
    // The WebAssembly core must carry its own type to be compiled while it streams.
    {"wasm", "application/wasm"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"woff2", "font/woff2"},
    {"woff", "font/woff"},
    {"map", "application/json"},
}};

std::string extensionOf(std::string_view path) {
  std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Searching only the last segment keeps dotted folders out: "a.b/c" has no extension, while
  // "x.tar.GZ" gives "gz".
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(name.substr(dot + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return ext;
}
}  // namespace

std::string_view mimeTypeForPath(std::string_view path) {
  std::string ext = extensionOf(path);
  for (const auto& [known, type] : kTypes)
    if (ext == known) return type;
  return "application/octet-stream";
}

bool isHtmlPath(std::string_view path) {
  std::string ext = extensionOf(path);
  return ext == "html" || ext == "htm";
}

}  // namespace moasem
