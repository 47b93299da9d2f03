/*
 * Registers the handlers that let the page show dialogs, read and write files and open URLs.
 * Arguments are read leniently, a missing or mistyped one becoming an empty or false default. A
 * dialog adds its results to the shared PickedPaths, and the file handlers refuse a path that is
 * not in it, so a path has to be recorded before it is read or written. The dialog, opener and
 * picked objects are captured by reference and must outlive the registered handlers.
 */
#include "desktop/src/lib/native_commands.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "desktop/src/lib/url_filter.h"

namespace moasem {
namespace {
std::string stringArg(const IpcJson& args, const char* name) {
  if (!args.is_object()) return {};
  auto it = args.find(name);
  return it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool boolArg(const IpcJson& args, const char* name) {
  if (!args.is_object()) return false;
  auto it = args.find(name);
  return it != args.end() && it->is_boolean() && it->get<bool>();
}

// Entries that are not objects and extensions that are not strings are skipped, so one bad item
// does not lose the rest; a filter without a usable extension is still kept.
std::vector<FileFilter> filtersArg(const IpcJson& args) {
  std::vector<FileFilter> filters;
  if (!args.is_object() || !args.contains("filters") || !args["filters"].is_array()) return filters;
  for (const auto& entry : args["filters"]) {
    if (!entry.is_object()) continue;
    FileFilter filter{stringArg(entry, "name"), {}};
    if (entry.contains("extensions") && entry["extensions"].is_array())
      for (const auto& ext : entry["extensions"])
        if (ext.is_string()) filter.extensions.push_back(ext.get<std::string>());
    filters.push_back(std::move(filter));
  }
  return filters;
}

IpcResult readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return IpcResult::failure("파일을 못 읽었어요: " + std::string(std::strerror(errno)));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return IpcResult::failure("파일을 못 읽었어요: " + std::string(std::strerror(errno)));
  return IpcResult::ofBytes(std::move(bytes));
}

IpcResult writeWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return IpcResult::failure("파일을 못 썼어요: " + std::string(std::strerror(errno)));
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes the buffer, so the check comes after it: an error such as a full disk may show
  // up only then.
  out.close();
  if (!out) return IpcResult::failure("파일을 못 썼어요: " + std::string(std::strerror(errno)));
  return IpcResult::success();
}
}  // namespace

std::string notPickedMessage(std::string_view path) { return "직접 고른 파일만 읽고 쓸 수 있어요: " + std::string(path); }

void registerDialogCommands(CommandRegistry& registry, DialogService& dialogs, PickedPaths& picked) {
  registry.add(kDialogOpenCommand, [&dialogs, &picked](const IpcRequest& request, IpcReply reply) {
    OpenDialogRequest open{stringArg(request.args, "title"), boolArg(request.args, "multiple"), boolArg(request.args, "directory"),
                           filtersArg(request.args), stringArg(request.args, "defaultPath")};
    // Copied out because the callback may run after this handler has returned.
    bool multiple = open.multiple;
    dialogs.open(open, [&picked, multiple, reply](std::vector<std::string> paths) {
      if (paths.empty()) return reply(IpcResult::success(nullptr));
      // Recorded before the reply, so a page that reads as soon as it hears the path is already
      // allowed. Matching is exact, so picking a directory does not admit the files below it.
      for (const auto& path : paths) picked.add(path);
      // The answer's shape follows the request, not the count: with multiple set, one picked file
      // still arrives as an array of one.
      if (!multiple) return reply(IpcResult::success(paths.front()));
      reply(IpcResult::success(IpcJson(paths)));
    });
  });
  registry.add(kDialogSaveCommand, [&dialogs, &picked](const IpcRequest& request, IpcReply reply) {
    SaveDialogRequest save{stringArg(request.args, "title"), stringArg(request.args, "defaultPath"), filtersArg(request.args)};
    dialogs.save(save, [&picked, reply](std::optional<std::string> path) {
      if (!path) return reply(IpcResult::success(nullptr));
      picked.add(*path);
      reply(IpcResult::success(*path));
    });
  });
  registry.add(kDialogMessageCommand, [&dialogs](const IpcRequest& request, IpcReply reply) {
    std::string kind = stringArg(request.args, "kind");
    if (kind != "warning" && kind != "error") kind = "info";
    dialogs.message({stringArg(request.args, "title"), stringArg(request.args, "message"), kind}, [reply] { reply(IpcResult::success(nullptr)); });
  });
}

void registerFileCommands(CommandRegistry& registry, const PickedPaths& picked, BlockingPool pool) {
  registry.add(kReadFileCommand, [&picked, pool](const IpcRequest& request, IpcReply reply) {
    std::string path = stringArg(request.args, "path");
    if (path.empty()) return reply(IpcResult::failure(std::string(kMalformedRequestMessage)));
    if (!picked.contains(path)) return reply(IpcResult::failure(notPickedMessage(path)));
    // The pick is checked before the job is queued. The job holds its own copies of path and
    // reply, since the request may be gone when it runs.
    pool([path, reply] { reply(readWholeFile(path)); });
  });
  registry.add(kWriteFileCommand, [&picked, pool](const IpcRequest& request, IpcReply reply) {
    std::string path = stringArg(request.args, "path");
    // The body is tested for presence, not length: an empty one is valid and leaves an empty file.
    if (path.empty() || !request.body) return reply(IpcResult::failure(std::string(kMalformedRequestMessage)));
    if (!picked.contains(path)) return reply(IpcResult::failure(notPickedMessage(path)));
    pool([path, bytes = *request.body, reply] { reply(writeWholeFile(path, bytes)); });
  });
}

void registerUrlCommand(CommandRegistry& registry, UrlOpener& opener) {
  registry.add(kOpenUrlCommand, [&opener](const IpcRequest& request, IpcReply reply) {
    std::string url = stringArg(request.args, "url");
    if (!isExternalUrlAllowed(url)) return reply(IpcResult::failure("열 수 없는 주소예요: " + url));
    // The opener returns an error text, so an empty optional is success.
    if (auto error = opener.open(url)) return reply(IpcResult::failure("주소를 못 열었어요: " + *error));
    reply(IpcResult::success(nullptr));
  });
}

}  // namespace moasem
