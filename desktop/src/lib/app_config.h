#pragma once
#include <string>

namespace moasem {

struct WindowConfig {
  std::string label;
  std::string url;  // a path inside the embedded asset table
  std::string title;
  int width = 0;
  int height = 0;
  int minWidth = 0;
  int minHeight = 0;
};

// The application's identity and the remote services the front end may talk
// to. Fixed when the program is built.
struct AppConfig {
  std::string productName;
  std::string version;
  std::string bundleId;
  WindowConfig window;
  std::string accountServerUrl;
  std::string appServerUrl;
  // Where the IPC channel falls back to over plain HTTP on web views that
  // cannot reach the custom scheme; listed in connect-src.
  std::string ipcFallbackOrigin;
};

AppConfig buildAppConfig();

}  // namespace moasem
