#include "desktop/src/app/run_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop/src/lib/native_commands.h"
#include "desktop/src/lib/picked_file_route.h"
#include "desktop/src/lib/picked_paths.h"
#include "desktop/src/serve/loopback_server.h"
#include "desktop/src/stt/speech_commands.h"

namespace moasem {
namespace {
double g_startEpochMs = 0;
auto g_startClock = std::chrono::steady_clock::now();

double epochMsNow() { return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count(); }

void printUsage() {
  std::fprintf(stderr,
               "usage: moasem-desktop            open the window\n"
               "       moasem-desktop --serve PORT   serve the front end on http://127.0.0.1:PORT/\n");
}

constexpr const char* kFirstPaintScript = R"JS(
return await new Promise((resolve) => {
  const began = performance.now();
  const look = () => {
    const paints = performance.getEntriesByType("paint");
    const paint = paints.find((e) => e.name === "first-contentful-paint") || paints[0];
    if (paint) resolve(performance.timeOrigin + paint.startTime);
    else if (performance.now() - began > 3000) resolve(null);
    else requestAnimationFrame(look);
  };
  look();
});)JS";

// MOASEM_STARTUP_TIMING=1 prints how long the start page took; "exit" also
// closes the window afterwards (for measuring cold starts).
void reportStartup(HostPlatform& platform, const char* mode) {
  double loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_startClock).count();
  platform.callPageFunction(kFirstPaintScript,
                            [&platform, loadMs, exitAfter = std::strcmp(mode, "exit") == 0](std::optional<std::string> paintEpoch) {
                              std::string paint = "unknown";
                              if (paintEpoch && *paintEpoch != "null") paint = std::to_string(std::stod(*paintEpoch) - g_startEpochMs) + " ms";
                              std::fprintf(stderr, "moasem-desktop: start page loaded %.1f ms after start, first paint %s\n", loadMs, paint.c_str());
                              if (exitAfter) platform.quit(0);
                            });
}
}  // namespace

double hostStartEpochMs() { return g_startEpochMs; }

int runHost(int argc, char** argv, const AssetTable& assets, const HostExtension& extension) {
  g_startClock = std::chrono::steady_clock::now();
  g_startEpochMs = epochMsNow();
  std::optional<int> servePort;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--serve" && i + 1 < argc) {
      char* end = nullptr;
      long port = std::strtol(argv[++i], &end, 10);
      if (!end || *end || port < 0 || port > 65535) {
        printUsage();
        return 2;
      }
      servePort = int(port);
    } else if (arg == "--help" || arg == "-h") {
      printUsage();
      return 0;
    }
  }

  StartupTables tables;
  try {
    tables = buildStartupTables(assets);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "moasem-desktop: cannot start: %s\n", e.what());
    return 1;
  }

  if (servePort) {
    return serveOnLoopback(tables, *servePort, [](int port) {
      std::printf("모아셈: http://127.0.0.1:%d/\n", port);
      std::fflush(stdout);
    });
  }

  std::unique_ptr<HostPlatform> platform = createHostPlatform(argc, argv);
  if (!platform) {
    std::fprintf(stderr,
                 "모아셈 창을 열 수 없어요: 화면(디스플레이)을 찾지 못했어요. "
                 "브라우저로 쓰려면 --serve PORT 로 실행해 주세요.\n");
    return 1;
  }

  static PickedPaths picked;
  static RunningHelperSlot helperSlot;
  CommandRegistry commands;
  registerDialogCommands(commands, platform->dialogs(), picked);
  registerFileCommands(commands, picked, runOnBlockingThread);
  registerUrlCommand(commands, platform->urlOpener());
  registerSpeechCommands(commands, runOnBlockingThread, locateHelperBesideExecutable, helperSlot);
  if (extension.addCommands) extension.addCommands(commands, *platform, picked);

  platform->installStandardMenu(tables.config);

  WindowOptions options;
  options.window = tables.config.window;
  options.ephemeralStorage = extension.ephemeralStorage;
  HostPlatform& host = *platform;
  const char* timing = std::getenv("MOASEM_STARTUP_TIMING");
  bool reported = false;
  options.onLoadFinished = [&host, &extension, timing, &reported] {
    if (timing && *timing && !reported) {
      reported = true;
      reportStartup(host, timing);
    }
    if (extension.onLoadFinished) extension.onLoadFinished(host);
  };
  AssetSource source = [&tables, &extension](std::string_view path) {
    if (auto file = pickedFileResponse(picked, path)) return std::move(*file);
    if (extension.overrideAsset)
      if (auto answer = extension.overrideAsset(path, tables)) return std::move(*answer);
    return serveAsset(*tables.assets, tables.policy, path);
  };
  return platform->runWindow(options, std::move(source), commands);
}

}  // namespace moasem
