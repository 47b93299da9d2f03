#include "desktop/src/app/run_host.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "desktop/src/lib/native_commands.h"
#include "desktop/src/lib/opened_files.h"
#include "desktop/src/lib/picked_file_route.h"
#include "desktop/src/lib/picked_paths.h"
#include "desktop/src/lib/secret_commands.h"
#include "desktop/src/serve/loopback_server.h"
#include "desktop/src/stt/speech_commands.h"

namespace moasem {
namespace {
double g_startEpochMs = 0;
auto g_startClock = std::chrono::steady_clock::now();

double epochMsNow() { return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count(); }

void printUsage() {
  std::fprintf(stderr,
               "usage: moasem-desktop [FILE...]  open the window (with the donation files to settle)\n"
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
std::string workingDirectory() {
  std::vector<char> buffer(4096);
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The files named on the command line that can be read; the others are
// reported and left out. Those kept count as picked by the user.
std::vector<std::string> takeOpenedFiles(int argc, char** argv, PickedPaths& picked) {
  std::vector<std::string> kept;
  for (const auto& path : openedFileArguments(std::vector<std::string>(argv + 1, argv + argc), workingDirectory())) {
    std::string problem = openedFileProblem(path);
    if (!problem.empty()) {
      std::fprintf(stderr, "모아셈: 「%s」 파일을 열 수 없어요: %s\n", path.c_str(), problem.c_str());
      continue;
    }
    picked.add(path);
    kept.push_back(path);
  }
  return kept;
}

void deliverOpenedFiles(HostPlatform& platform, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  platform.callPageFunction(openQueueScript(paths), [](std::optional<std::string> failed) {
    if (!failed) return std::fprintf(stderr, "모아셈: 연 파일을 화면에 넘기지 못했어요\n"), void();
    auto list = IpcJson::parse(*failed, nullptr, false);
    if (list.is_array())
      for (const auto& line : list)
        if (line.is_string()) std::fprintf(stderr, "모아셈: 연 파일을 읽지 못했어요: %s\n", line.get<std::string>().c_str());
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
  std::vector<std::string> openedFiles = takeOpenedFiles(argc, argv, picked);
  CommandRegistry commands;
  registerDialogCommands(commands, platform->dialogs(), picked);
  registerFileCommands(commands, picked, runOnBlockingThread);
  registerUrlCommand(commands, platform->urlOpener());
  // Never destroyed: at exit its thread may still wait on the secret service.
  static SerialWorker* secretWorker = new SerialWorker;
  registerSecretCommands(commands, platform->secrets(), *secretWorker);
  registerSpeechCommands(commands, runOnBlockingThread, locateHelperBesideExecutable, helperSlot);
  if (extension.addCommands) extension.addCommands(commands, *platform, picked);

  platform->installStandardMenu(tables.config);

  WindowOptions options;
  options.window = tables.config.window;
  options.ephemeralStorage = extension.ephemeralStorage;
  HostPlatform& host = *platform;
  const char* timing = std::getenv("MOASEM_STARTUP_TIMING");
  bool reported = false;
  bool filesDelivered = false;
  // The files the system opened go to the first page once it has loaded; the
  // page empties the queue when its shell starts, or on the event after that.
  options.onLoadFinished = [&host, &extension, timing, &reported, &filesDelivered, &openedFiles] {
    if (timing && *timing && !reported) {
      reported = true;
      reportStartup(host, timing);
    }
    if (!filesDelivered) {
      filesDelivered = true;
      deliverOpenedFiles(host, openedFiles);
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
