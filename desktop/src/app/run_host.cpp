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

// The files the system asked to open, on their way into the page: checked
// and recorded as picked when they arrive, queued into the page once it has
// loaded (at once after that). Files that cannot be read are named in one
// message in the window, so a file opened from a file manager never fails
// silently.
class OpenedFileInbox {
 public:
  OpenedFileInbox(HostPlatform& platform, PickedPaths& picked) : platform_(platform), picked_(picked) {}

  void take(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
      std::string problem = openedFileProblem(path);
      if (problem.empty()) {
        picked_.add(path);
        pending_.push_back(path);
      } else {
        problems_.push_back(path + ": " + problem);
      }
    }
    if (loaded_) flush();
  }

  void pageLoaded() {
    if (loaded_) return;
    loaded_ = true;
    flush();
  }

 private:
  void flush() {
    if (!pending_.empty()) {
      platform_.callPageFunction(openQueueScript(pending_), [this](std::optional<std::string> failed) {
        auto list = failed ? IpcJson::parse(*failed, nullptr, false) : IpcJson();
        if (list.is_array())
          for (const auto& line : list)
            if (line.is_string()) problems_.push_back(line.get<std::string>());
        showProblems();
      });
      pending_.clear();
    }
    showProblems();
  }

  void showProblems() {
    if (problems_.empty()) return;
    std::string message = "파일을 열지 못했어요.";
    for (const auto& line : problems_) {
      std::fprintf(stderr, "모아셈: 파일을 열지 못했어요: %s\n", line.c_str());
      message += "\n" + line;
    }
    problems_.clear();
    platform_.dialogs().message({"모아셈", message, "error"}, [] {});
  }

  HostPlatform& platform_;
  PickedPaths& picked_;
  std::vector<std::string> pending_;
  std::vector<std::string> problems_;
  bool loaded_ = false;
};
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
  // Never destroyed: the page's answers about the files may come at any time.
  static OpenedFileInbox* inbox = new OpenedFileInbox(*platform, picked);
  std::vector<std::string> named = openedFileArguments(std::vector<std::string>(argv + 1, argv + argc), workingDirectory());
  inbox->take(named);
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
  options.singleInstanceId = extension.singleInstanceId.value_or(tables.config.bundleId);
  // A later start hands every named file over; the running window checks them.
  options.openedFiles = named;
  HostPlatform& host = *platform;
  const char* timing = std::getenv("MOASEM_STARTUP_TIMING");
  bool reported = false;
  // The files the system opened go to the first page once it has loaded; the
  // page empties the queue when its shell starts, or on the event after that.
  options.onLoadFinished = [&host, &extension, timing, &reported] {
    if (timing && *timing && !reported) {
      reported = true;
      reportStartup(host, timing);
    }
    inbox->pageLoaded();
    if (extension.onLoadFinished) extension.onLoadFinished(host);
  };
  // Files a later start handed over.
  options.onFilesOpened = [](std::vector<std::string> paths) { inbox->take(paths); };
  // A save's bytes as the body of a PUT, written on a blocking thread.
  options.onUpload = [](std::string_view path, std::string body, std::function<void(AssetResponse)> done) {
    auto target = saveTargetOf(picked, path);
    if (!target) return done(AssetResponse{});
    if (target->refusal) return done(std::move(*target->refusal));
    runOnBlockingThread([path = std::move(target->path), body = std::move(body), done = std::move(done)] { done(writeSavedFile(path, body)); });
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
