/*
 * Drives a test of the running window and ends it with a result file, a screenshot and an exit
 * status. selfTestExtension() returns hooks for the host, which lead to an outcome in two ways:
 * the page sends its checks through selftest_report, or the first finished load starts
 * watchPage(), which polls for awaited texts and then hands over to runSteps(). A timer set in
 * addCommands limits both. Each way ends in finish(), where the first outcome wins. The platform
 * must outlive the pending callbacks, which hold it by plain pointer or reference.
 */
#include "desktop/src/selftest/self_test.h"

#include <glib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "desktop/src/lib/native_commands.h"
#include "desktop/src/selftest/fixed_folder_dialogs.h"
#include "desktop/src/selftest/page_steps.h"

namespace moasem {
namespace {
// Negative until the first load has finished; onLoadFinished uses that to act only once.
double g_loadFinishedMs = -1;
// What the product's page showed when last looked at (app mode).
IpcJson g_lastSeen;

// What the page shows, and what the host's secret store answers it.
constexpr const char* kPageTextScript = R"JS(
let secretStore = null;
try { secretStore = await window.__MOASEM_IPC__.invoke("secret_status"); } catch (error) { secretStore = String(error); }
return { path: location.pathname, text: document.body ? document.body.innerText : "", secretStore };)JS";

// Uses the system clock because hostStartEpochMs() counts from the epoch too; a steady clock has a
// different zero.
double msSinceStart() {
  double now = std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
  return now - hostStartEpochMs();
}

// Texts copied from the page may end up in here, so invalid UTF-8 is replaced where dump() would
// otherwise throw.
void writeResults(const std::string& path, const IpcJson& results) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << results.dump(2, ' ', false, IpcJson::error_handler_t::replace) << "\n";
}

// Writes to a log it doesn't own, which must outlive it.
struct RecordingOpener : UrlOpener {
  explicit RecordingOpener(std::vector<std::string>* log) : log(log) {}
  std::optional<std::string> open(const std::string& url) override {
    log->push_back(url);
    return std::nullopt;
  }
  std::vector<std::string>* log;
};

// A report without checks fails, so a page that tested nothing can't pass: {"checks": []} is
// false, and so is a check that lacks "ok".
bool allPassed(const IpcJson& report) {
  if (!report.is_object() || report.contains("error")) return false;
  if (!report.contains("checks") || !report["checks"].is_array() || report["checks"].empty()) return false;
  for (const auto& c : report["checks"])
    if (!c.is_object() || c.value("ok", false) != true) return false;
  return true;
}
struct PageWatch {
  SelfTestOptions options;
  HostPlatform* platform = nullptr;
  bool done = false;
};

// Ends the run once: the results of the first outcome (a report, the steps,
// or the time running out) are the ones saved.
void finish(const SelfTestOptions& options, HostPlatform& platform, IpcJson results, bool passed) {
  // Set before the snapshot is requested, so a timeout that fires while the picture is still being
  // taken can't write a second result.
  static bool finished = false;
  if (finished) return;
  finished = true;
  // Options and results are captured by value, since the caller's copies may be gone when the
  // snapshot is done.
  platform.snapshotPng(options.screenshotPath, [options, results, passed, &platform](bool saved) mutable {
    results["screenshotSaved"] = saved;
    writeResults(options.resultPath, results);
    // A missing screenshot fails the run by itself: the file can say "passed": true beside
    // "screenshotSaved": false, and the exit status is then 1.
    platform.quit(passed && saved ? 0 : 1);
  });
}

// State of one scripted run, kept alive by the shared_ptr that each pending callback holds.
struct StepRun {
  SelfTestOptions options;
  HostPlatform* platform = nullptr;
  IpcJson results;
  std::size_t next = 0;
  double beganMs = 0;
};

// Keeps only the last component of `file`, so step pictures stay in the screenshot's folder:
// "/tmp/run/end.png" with "a/b.png" gives "/tmp/run/b.png". Without a slash, npos + 1 wraps to 0
// and the whole name is kept.
std::string besideScreenshot(const SelfTestOptions& options, const std::string& file) {
  std::size_t slash = options.screenshotPath.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : options.screenshotPath.substr(0, slash);
  return folder + "/" + file.substr(file.find_last_of('/') + 1);
}

// Ends the run at the first failing step; those after it are neither run nor listed.
void stepFailed(std::shared_ptr<StepRun> run, IpcJson outcome) {
  run->results["report"]["steps"].push_back(std::move(outcome));
  run->results["passed"] = false;
  // What the page showed when the step gave up.
  run->platform->callPageFunction(kPageTextScript, [run](std::optional<std::string> answer) {
    // With exceptions turned off, parse() returns a discarded value for bad JSON, which is saved
    // as null below.
    IpcJson seen = answer ? IpcJson::parse(*answer, nullptr, false) : IpcJson();
    run->results["lastSeen"] = seen.is_discarded() ? IpcJson() : seen;
    finish(run->options, *run->platform, run->results, false);
  });
}

// Runs the scripted steps one by one; a screenshot step is taken by the host.
void runSteps(std::shared_ptr<StepRun> run) {
  const IpcJson& steps = run->options.steps;
  if (run->next >= steps.size()) {
    run->results["stepsMs"] = msSinceStart() - run->beganMs;
    return finish(run->options, *run->platform, run->results, true);
  }
  // Advanced before the step starts, so the callback only has to call runSteps() again. With three
  // steps, next goes from 0 to 3 and the check above then finishes. The reference stays valid
  // because `run` owns the steps.
  const IpcJson& step = steps[run->next++];
  IpcJson outcome = {{"step", step}};
  if (step.value("do", "") == "screenshot") {
    std::string path = besideScreenshot(run->options, step.value("file", "step.png"));
    return run->platform->snapshotPng(path, [run, outcome](bool saved) mutable {
      outcome["ok"] = saved;
      if (!saved) return stepFailed(run, outcome);
      run->results["report"]["steps"].push_back(outcome);
      runSteps(run);
    });
  }
  run->platform->callPageFunction(pageStepScript(step), [run, outcome](std::optional<std::string> answer) mutable {
    IpcJson result = answer ? IpcJson::parse(*answer, nullptr, false) : IpcJson();
    if (!result.is_object()) result = {{"ok", false}, {"error", "the page function failed"}};
    // Merges the page's answer beside the step, giving for example {"step": …, "ok": true, "ms":
    // 120}.
    outcome.update(result);
    if (outcome.value("ok", false) != true) return stepFailed(run, outcome);
    run->results["report"]["steps"].push_back(outcome);
    runSteps(run);
  });
}

// Looks at the page every 300 ms until it shows every awaited text.
void watchPage(std::shared_ptr<PageWatch> watch) {
  watch->platform->callPageFunction(kPageTextScript, [watch](std::optional<std::string> answer) {
    if (watch->done) return;
    IpcJson seen = answer ? IpcJson::parse(*answer, nullptr, false) : IpcJson();
    // An unreadable answer leaves the previous one in place for the timeout's report.
    if (seen.is_object()) g_lastSeen = seen;
    std::string text = seen.is_object() && seen.contains("text") && seen["text"].is_string() ? seen["text"].get<std::string>() : "";
    IpcJson checks = IpcJson::array();
    bool all = true;
    for (const auto& wanted : watch->options.waitForTexts) {
      bool ok = text.find(wanted) != std::string::npos;
      checks.push_back({{"name", wanted}, {"ok", ok}});
      all = all && ok;
    }
    if (all) {
      watch->done = true;
      IpcJson results = {{"passed", true}, {"startPageLoadedMs", g_loadFinishedMs}, {"shownAfterMs", msSinceStart()}};
      results["report"] = {{"checks", checks}, {"page", seen}};
      if (!watch->options.steps.empty()) {
        auto run = std::make_shared<StepRun>();
        run->options = watch->options;
        run->platform = watch->platform;
        run->results = results;
        run->results["report"]["steps"] = IpcJson::array();
        run->beganMs = msSinceStart();
        return runSteps(run);
      }
      return finish(watch->options, *watch->platform, results, true);
    }
    // The pause begins after an answer has arrived, so looks don't overlap. GLib passes a plain
    // pointer, hence the shared_ptr on the heap; the callback's unique_ptr deletes it, and
    // G_SOURCE_REMOVE makes the timer fire once.
    g_timeout_add(
        300,
        +[](gpointer data) -> gboolean {
          std::unique_ptr<std::shared_ptr<PageWatch>> next(static_cast<std::shared_ptr<PageWatch>*>(data));
          watchPage(*next);
          return G_SOURCE_REMOVE;
        },
        new std::shared_ptr<PageWatch>(watch));
  });
}
}  // namespace

HostExtension selfTestExtension(const SelfTestOptions& options) {
  HostExtension extension;
  extension.ephemeralStorage = true;
  extension.singleInstanceId = options.singleInstanceId;
  extension.overrideAsset = [](std::string_view path, const StartupTables& tables) -> std::optional<AssetResponse> {
    if (path != "/tampered.html") return std::nullopt;
    AssetResponse page = serveAsset(*tables.assets, tables.policy, "/tamper.html");
    std::size_t at = page.body.find("ORIGINAL");
    // Both words are 8 bytes long, so the content changes but the body's length doesn't.
    if (at != std::string::npos) page.body.replace(at, 8, "ALTERED!");
    return page;
  };
  extension.onLoadFinished = [options](HostPlatform& platform) {
    // Later loads neither overwrite the time nor start a second watch.
    if (g_loadFinishedMs >= 0) return;
    g_loadFinishedMs = msSinceStart();
    if (options.waitForTexts.empty()) return;
    auto watch = std::make_shared<PageWatch>();
    watch->options = options;
    watch->platform = &platform;
    watchPage(watch);
  };
  extension.addCommands = [options](CommandRegistry& commands, HostPlatform& platform, PickedPaths& picked) {
    // URLs the page hands to the system are recorded instead of opened, so
    // the link listener can be checked without a browser.
    static std::vector<std::string> openedUrls;
    // Static like the log, which selftest_opened_urls still reads after this hook has returned.
    static RecordingOpener recorder{&openedUrls};
    registerUrlCommand(commands, recorder);
    if (!options.saveFolder.empty()) {
      // Created once and kept until the process ends, so commands registered with it can go on
      // using it.
      static FixedFolderDialogs* dialogs = new FixedFolderDialogs(platform.dialogs(), options.saveFolder);
      registerDialogCommands(commands, *dialogs, picked);
    }
    // A file "picked" as the open dialog would pick it: CP949 bytes under a
    // Hangul name, for the page to fetch through the picked-file route.
    commands.add("selftest_pick_sample", [&picked](const IpcRequest&, IpcReply reply) {
      const char* dir = g_get_tmp_dir();
      // The process id keeps test runs going on at the same time from sharing a file.
      std::string path = std::string(dir) + "/모아셈 창시험 " + std::to_string(::getpid()) + ".csv";
      const unsigned char cp949[] = {0xc0, 0xcc, 0xb8, 0xa7, 0x2c, 0xb1, 0xdd, 0xbe, 0xd7, 0x2c, 0x8c, 0x63, 0x0a};
      // The temporary stream closes at the end of this statement, so the file is written before
      // the page learns its path.
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(cp949), sizeof cp949);
      picked.add(path);
      reply(IpcResult::success(path));
    });
    commands.add("selftest_opened_urls", [](const IpcRequest&, IpcReply reply) { reply(IpcResult::success(IpcJson(openedUrls))); });
    commands.add("selftest_report", [options, &platform](const IpcRequest& request, IpcReply reply) {
      IpcJson report = request.args;
      bool passed = allPassed(report);
      IpcJson results = IpcJson::object();
      results["passed"] = passed;
      results["startPageLoadedMs"] = g_loadFinishedMs;
      if (report.is_object() && report.contains("firstPaintEpochMs") && report["firstPaintEpochMs"].is_number())
        results["firstPaintMs"] = report["firstPaintEpochMs"].get<double>() - hostStartEpochMs();
      results["report"] = report;
      // Answered before finish(), which leads to quit().
      reply(IpcResult::success(nullptr));
      finish(options, platform, results, passed);
    });
    // Counts from the registration of the commands, so loading the page uses up part of the limit.
    // It isn't cancelled when the test ends earlier; finish() ignores the late call.
    g_timeout_add_seconds(
        guint(options.timeoutSeconds),
        +[](gpointer data) -> gboolean {
          auto* job = static_cast<std::pair<SelfTestOptions, HostPlatform*>*>(data);
          IpcJson results = {{"passed", false}, {"error", "the test page did not report in time"}, {"lastSeen", g_lastSeen}};
          finish(job->first, *job->second, results, false);
          return G_SOURCE_REMOVE;
        },
        new std::pair<SelfTestOptions, HostPlatform*>(options, &platform));
  };
  return extension;
}

}  // namespace moasem
