#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/src/lib/asset_table.h"
#include "desktop/src/lib/ipc.h"
#include "desktop/src/lib/picked_paths.h"
#include "desktop/src/lib/startup.h"
#include "desktop/src/platform/host_platform.h"

namespace moasem {

// What the test build adds to the product's start-up.
struct HostExtension {
  bool ephemeralStorage = false;
  // The application id under which one window serves every start (see
  // WindowOptions): none means the bundle identifier, "" a window per start.
  std::optional<std::string> singleInstanceId;
  std::function<void(CommandRegistry&, HostPlatform&, PickedPaths&)> addCommands;
  // Answers chosen paths itself; nothing means the embedded table answers.
  std::function<std::optional<AssetResponse>(std::string_view path, const StartupTables& tables)> overrideAsset;
  std::function<void(HostPlatform&)> onLoadFinished;
};

// The whole program: `moasem-desktop` opens the window, `moasem-desktop
// --serve PORT` serves the same assets on 127.0.0.1 instead.
int runHost(int argc, char** argv, const AssetTable& assets, const HostExtension& extension = {});

// Milliseconds since the Unix epoch at which runHost began.
double hostStartEpochMs();

}  // namespace moasem
