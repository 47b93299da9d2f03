#include "desktop/src/lib/app_config.h"

// The server addresses come from the build (CMake cache variables), so that a
// staging build points elsewhere without a code change.
#ifndef MOASEM_ACCOUNT_SERVER_URL
#error "MOASEM_ACCOUNT_SERVER_URL must be set by the build"
#endif
#ifndef MOASEM_APP_SERVER_URL
#error "MOASEM_APP_SERVER_URL must be set by the build"
#endif
#ifndef MOASEM_IPC_FALLBACK_ORIGIN
#error "MOASEM_IPC_FALLBACK_ORIGIN must be set by the build"
#endif

namespace moasem {

AppConfig buildAppConfig() {
  AppConfig config;
  config.productName = "모아셈";
  config.version = "0.1.0";
  config.bundleId = "com.moasem.app";
  config.window = WindowConfig{"main", "index.html", "모아셈", 1280, 800, 1024, 640};
  config.accountServerUrl = MOASEM_ACCOUNT_SERVER_URL;
  config.appServerUrl = MOASEM_APP_SERVER_URL;
  config.ipcFallbackOrigin = MOASEM_IPC_FALLBACK_ORIGIN;
  return config;
}

}  // namespace moasem
