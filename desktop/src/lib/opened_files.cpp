/*
 * Turns command-line arguments into absolute paths, explains why a path cannot be opened, and
 * builds the script that loads the files into the page. The public functions share no state and do
 * not call each other. The script fetches each path through the "/__picked/" route, which serves
 * only recorded picks, so the paths must be recorded before it runs.
 */
#include "desktop/src/lib/opened_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

namespace moasem {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///a/b%20c" and "file://localhost/a" give "/a/b c" and "/a"; a URI of
// another host, or with a bad escape or an encoded NUL, gives nothing.
std::string pathOfFileUri(const std::string& uri) {
  // Drops "file:", which the caller has already matched. A URI without an authority, such as
  // "file:/a", passes too.
  std::string rest = uri.substr(5);
  if (rest.rfind("//", 0) == 0) {
    std::size_t slash = rest.find('/', 2);
    if (slash == std::string::npos) return {};
    std::string host = rest.substr(2, slash - 2);
    if (!host.empty() && host != "localhost") return {};
    rest = rest.substr(slash);
  }
  if (rest.empty() || rest[0] != '/') return {};
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      out += rest[i];
      continue;
    }
    // Both digits must lie inside the string: in "/a%2" the escape starts at index 2, and 2 + 2 is
    // not below the size 4.
    if (i + 2 >= rest.size()) return {};
    int hi = hexValue(rest[i + 1]), lo = hexValue(rest[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return {};
    out += char(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::string baseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<std::string> openedFileArguments(const std::vector<std::string>& args, const std::string& workingDir) {
  std::vector<std::string> paths;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // After "--" this block is bypassed, so "-notes.txt" is then a file name.
    if (!optionsEnded) {
      if (arg == "--") {
        optionsEnded = true;
        continue;
      }
      if (arg == "--serve") {
        ++i;
        continue;
      }
      if (!arg.empty() && arg[0] == '-') continue;
    }
    if (arg.empty()) continue;
    std::string path = arg.rfind("file:", 0) == 0 ? pathOfFileUri(arg) : arg;
    if (path.empty()) continue;
    // A separator is added unless workingDir already ends in one: "/home/u" and "a.txt" give
    // "/home/u/a.txt", while "/" gives "/a.txt".
    if (path[0] != '/') path = workingDir + (workingDir.empty() || workingDir.back() != '/' ? "/" : "") + path;
    paths.push_back(path);
  }
  return paths;
}

std::string openedFileProblem(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return "파일이 아니에요";
  if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  return {};
}

// The text is a function body with await and return, so it has to run inside an async function.
// The fetches start together, yet Promise.all returns their results in input order; a failed one
// yields null and is left out of the queue. The event fires even when nothing was read.
std::string openQueueScript(const std::vector<std::string>& paths) {
  nlohmann::json files = nlohmann::json::array();
  for (const auto& path : paths) files.push_back({{"path", path}, {"name", baseName(path)}});
  // ASCII-only JSON is also a valid script literal (no raw U+2028/U+2029).
  std::string literal = files.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  return "const files = " + literal + R"JS(;
const failed = [];
const read = await Promise.all(files.map(async (file) => {
  try {
    const response = await fetch("/__picked/" + encodeURIComponent(file.path));
    if (!response.ok) {
      failed.push(file.path + ": " + (await response.text()));
      return null;
    }
    return { name: file.name, bytes: new Uint8Array(await response.arrayBuffer()) };
  } catch (error) {
    failed.push(file.path + ": " + String(error));
    return null;
  }
}));
if (!Array.isArray(window.__MOASEM_OPEN_QUEUE__)) window.__MOASEM_OPEN_QUEUE__ = [];
for (const file of read) if (file) window.__MOASEM_OPEN_QUEUE__.push(file);
window.dispatchEvent(new Event("moasem:open-files"));
return failed;)JS";
}

}  // namespace moasem
