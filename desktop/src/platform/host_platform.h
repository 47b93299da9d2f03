#pragma once
// What the host needs from a windowing platform. GTK/WebKitGTK implements it
// in platform/gtk; a Cocoa/WKWebView layer would implement the same.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/src/lib/app_config.h"
#include "desktop/src/lib/asset_server.h"
#include "desktop/src/lib/ipc.h"
#include "desktop/src/lib/platform_services.h"

namespace moasem {

// Answers a request of the web view's app scheme.
using AssetSource = std::function<AssetResponse(std::string_view requestPath)>;

// Answers a PUT of the app scheme with its whole body; `done` may be called
// on any thread, once. A response that is not `found` fails the request.
using UploadSink = std::function<void(std::string_view requestPath, std::string body, std::function<void(AssetResponse)> done)>;

struct WindowOptions {
  WindowConfig window;
  bool ephemeralStorage = false;  // test runs keep no web storage
  std::function<void()> onLoadFinished;
  // One window per user session, registered under this id where the platform
  // can tell (on Linux: a session bus): a second start hands `openedFiles` to
  // the running window and ends. Empty: every start opens its own window.
  std::string singleInstanceId;
  std::vector<std::string> openedFiles;  // absolute paths named at start
  // In the running window: files a later start handed over.
  std::function<void(std::vector<std::string>)> onFilesOpened;
  // PUTs of the app scheme (the saves of large files); none: refused.
  UploadSink onUpload;
};

class HostPlatform {
 public:
  virtual ~HostPlatform() = default;
  virtual DialogService& dialogs() = 0;
  virtual UrlOpener& urlOpener() = 0;
  virtual SecretStore& secrets() = 0;
  virtual void installStandardMenu(const AppConfig& config) = 0;
  // Opens the window on its start page and runs the event loop until the
  // window closes or quit() is called; returns the exit status. When another
  // start already runs the window (`singleInstanceId`), hands it the opened
  // files instead and returns 0 at once.
  virtual int runWindow(const WindowOptions& options, AssetSource assets, const CommandRegistry& commands) = 0;
  virtual void quit(int status) = 0;
  // Saves what the window shows as PNG; `done` gets false on failure.
  virtual void snapshotPng(const std::string& path, std::function<void(bool)> done) = 0;
  // Runs an async JavaScript function body in the page; `done` gets its
  // result as JSON text, or nothing on failure.
  virtual void callPageFunction(const std::string& body, std::function<void(std::optional<std::string>)> done) = 0;
};

// Nothing when no display can be opened.
std::unique_ptr<HostPlatform> createHostPlatform(int& argc, char**& argv);

}  // namespace moasem
