#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "desktop/src/stt/speech_commands.h"

namespace moasem {
namespace {
namespace fs = std::filesystem;

// Runs the stand-in helper (tests/stt_standin.sh, copied beside this test
// executable as `stt`) with a private temporary directory and log.
class SpeechCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Worked out before TMPDIR is changed, because temp_directory_path reads that variable.
    root = fs::temp_directory_path() /
           ("moasem-stt-test-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "tmp");
    // Empty stands for unset, and TearDown then removes the variable instead of restoring it.
    previousTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    setenv("MOASEM_STT_STANDIN_LOG", (root / "helper.log").c_str(), 1);
  }
  void TearDown() override {
    if (previousTmp.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", previousTmp.c_str(), 1);
    unsetenv("MOASEM_STT_STANDIN");
    fs::remove_all(root);
  }

  // The helper inherits this environment when it starts, so the mode must be set before the call
  // that launches it.
  void helperDoes(const char* mode) { setenv("MOASEM_STT_STANDIN", mode, 1); }
  // Gives an empty string while the log does not exist, which both the polling loop and the
  // never-started check depend on.
  std::string helperLog() {
    std::ifstream in(root / "helper.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool temporaryDirIsEmpty() { return fs::is_empty(root / "tmp"); }

  IpcResult transcribe(std::string audio = "RIFF....WAVE", std::string ext = "wav") {
    return transcribeFile({std::move(audio), std::move(ext)}, locateHelperBesideExecutable, slot);
  }

  fs::path root;
  std::string previousTmp;
  RunningHelperSlot slot;
};

TEST_F(SpeechCommands, HelperAnswersBecomeResultsOrMessages) {
  // Output that is not JSON is quoted after a fixed message, while JSON with neither text nor
  // error is returned whole as the message. Invalid UTF-8 becomes U+FFFD, the bytes EF BF BD. The
  // expected literal is split there because the following b would otherwise be read as another hex
  // digit.
  struct Case {
    const char* mode;
    bool ok;
    std::string outcome;  // transcript or message
  } cases[] = {
      {"text", true, " 안녕하세요 "},  // untrimmed: the front end trims
      {"error", false, "음성을 알아듣지 못했어요"},
      {"nonjson", false, "받아쓰기 도우미 응답을 못 읽었어요: hello"},
      {"neither", false, "{\"words\":[]}"},
      {"silent-failure", false, "받아쓰기를 멈췄어요"},
      {"silent-success", false, "받아쓰기 도우미 응답을 못 읽었어요: "},
      {"invalid-utf8", true,
       "a\xEF\xBF\xBD"
       "b"},
  };
  for (const auto& c : cases) {
    helperDoes(c.mode);
    IpcResult result = transcribe();
    EXPECT_EQ(result.ok, c.ok) << c.mode;
    EXPECT_EQ(c.ok ? result.value.get<std::string>() : result.error, c.outcome) << c.mode;
    // Cleanup must happen on every outcome: the audio file is gone and the slot is empty before
    // the next mode runs.
    EXPECT_TRUE(temporaryDirIsEmpty()) << c.mode;
    EXPECT_EQ(slot.peek(), std::nullopt) << c.mode;
  }
}

TEST_F(SpeechCommands, AudioGoesToANamedTemporaryFileThatIsRemoved) {
  helperDoes("text");
  ASSERT_TRUE(transcribe("0123456789", "webm").ok);
  std::string log = helperLog();
  // The expected first log line is this prefix, a run of digits, and then the requested extension.
  std::string prefix = "args file " + (root / "tmp").string() + "/moasem-stt-" + std::to_string(getpid()) + "-";
  ASSERT_EQ(log.rfind(prefix, 0), 0u) << log;
  std::size_t nanosEnd = log.find(".webm\n", prefix.size());
  ASSERT_NE(nanosEnd, std::string::npos) << log;
  std::string nanos = log.substr(prefix.size(), nanosEnd - prefix.size());
  EXPECT_FALSE(nanos.empty());
  EXPECT_EQ(nanos.find_first_not_of("0123456789"), std::string::npos) << nanos;
  // Ten bytes were passed in, so the helper must have found the complete file when it started.
  EXPECT_NE(log.find("audio 10\n"), std::string::npos) << log;
  EXPECT_TRUE(temporaryDirIsEmpty());
}

TEST_F(SpeechCommands, CancelStopsTheRunningHelper) {
  helperDoes("sleep");
  IpcResult result;
  // transcribe blocks until the helper ends, so it needs its own thread for the cancel to come
  // from this one.
  std::thread worker([&] { result = transcribe(); });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits for both signs: a filled slot shows there is a process to stop, and "waiting" in the log
  // shows the helper has got far enough to record the TERM signal. The deadline keeps a broken
  // helper from blocking here forever.
  while ((!slot.peek() || helperLog().find("waiting") == std::string::npos) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(slot.peek().has_value());
  EXPECT_FALSE(temporaryDirIsEmpty());

  EXPECT_TRUE(cancelTranscription(slot).value.is_null());
  // result is written by the worker thread, so it may be read only after the join.
  worker.join();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "받아쓰기를 멈췄어요");
  EXPECT_NE(helperLog().find("TERM"), std::string::npos) << helperLog();
  EXPECT_TRUE(temporaryDirIsEmpty());
  EXPECT_EQ(slot.peek(), std::nullopt);

  // Cancelling with nothing running is a success with a null value, not an error.
  IpcResult second = cancelTranscription(slot);
  EXPECT_TRUE(second.ok);
  EXPECT_TRUE(second.value.is_null());
}

TEST_F(SpeechCommands, CheckReportsReadiness) {
  // Success carries null. An "ok" that is the string "yes" does not count as true, so the raw JSON
  // becomes the message.
  struct Case {
    const char* mode;
    bool ok;
    std::string message;
  } cases[] = {
      {"check-ok", true, ""},
      {"check-error", false, "음성 인식을 쓸 수 없어요"},
      {"check-neither", false, "{\"ok\":\"yes\"}"},
      {"nonjson", false, "받아쓰기 도우미 응답을 못 읽었어요: hello"},
  };
  for (const auto& c : cases) {
    helperDoes(c.mode);
    IpcResult result = checkHelper(locateHelperBesideExecutable);
    EXPECT_EQ(result.ok, c.ok) << c.mode;
    if (c.ok) EXPECT_TRUE(result.value.is_null());
    else EXPECT_EQ(result.error, c.message) << c.mode;
  }
  EXPECT_NE(helperLog().find("args check\n"), std::string::npos);
}

TEST_F(SpeechCommands, MissingHelperOrUnknownHostPathAreReported) {
  // The locator names a path where nothing exists yet; the same locator is used again below once a
  // file is there.
  HelperLocator absent = [this] { return HelperLocation{(root / "stt").string(), {}}; };
  EXPECT_EQ(checkHelper(absent).error, "받아쓰기 도우미를 못 열었어요: No such file or directory");
  IpcResult file = transcribeFile({"abc", "m4a"}, absent, slot);
  EXPECT_EQ(file.error, "받아쓰기 도우미를 못 열었어요: No such file or directory");
  // The helper could not start, yet the audio file is removed and the slot is empty.
  EXPECT_TRUE(temporaryDirIsEmpty());
  EXPECT_EQ(slot.peek(), std::nullopt);

  std::ofstream(root / "stt") << "#!/bin/sh\necho '{\"text\":\"x\"}'\n";  // present but not executable
  EXPECT_EQ(checkHelper(absent).error, "받아쓰기 도우미를 못 열었어요: Permission denied");

  // When the locator itself reports an error, that text is passed on unchanged, without the
  // could-not-open prefix.
  HelperLocator unknown = [] { return HelperLocation{{}, "No such file or directory"}; };
  EXPECT_EQ(checkHelper(unknown).error, "No such file or directory");
  EXPECT_EQ(transcribeFile({"abc", "m4a"}, unknown, slot).error, "No such file or directory");
}

TEST_F(SpeechCommands, UnwritableTemporaryDirectoryStopsBeforeTheHelper) {
  setenv("TMPDIR", (root / "gone").c_str(), 1);
  helperDoes("text");
  IpcResult result = transcribe();
  EXPECT_EQ(result.error.rfind("임시 파일을 못 썼어요: ", 0), 0u) << result.error;
  EXPECT_EQ(helperLog(), "");
}

TEST(SttFileRequest, BodyAndExtensionAreCheckedBeforeAnythingRuns) {
  // A missing body is refused but an empty one is accepted. Without the header the extension is
  // m4a, and a header with a control byte or non-ASCII text is treated the same way. A tab does
  // not trigger that fallback, so it is refused as a bad extension.
  struct Case {
    const char* name;
    std::optional<std::string> body;
    std::optional<std::string> ext;  // the x-ext header
    std::string expectExt;           // empty: rejected
    std::string rejection;
  } cases[] = {
      {"json payload", std::nullopt, "webm", "", "소리 데이터가 비었어요"},
      {"empty body is fine", "", "wav", "wav", ""},
      {"no header", "a", std::nullopt, "m4a", ""},
      {"webm", "a", "webm", "webm", ""},
      {"digits", "a", "mp3", "mp3", ""},
      {"upper case", "a", "OGG", "OGG", ""},
      {"dot", "a", "a.b", "", "받아쓸 수 없는 형식이에요 (a.b)"},
      {"slash", "a", "../sh", "", "받아쓸 수 없는 형식이에요 (../sh)"},
      {"space", "a", "we m", "", "받아쓸 수 없는 형식이에요 (we m)"},
      {"too long", "a", "webmxx", "", "받아쓸 수 없는 형식이에요 (webmxx)"},
      {"empty header", "a", "", "", "받아쓸 수 없는 형식이에요 ()"},
      {"tab is header text", "a", "we\tb", "", "받아쓸 수 없는 형식이에요 (we\tb)"},
      {"control byte falls back", "a", std::string("we\x01"), "m4a", ""},
      {"non-ASCII falls back", "a", "웹엠", "m4a", ""},
  };
  for (const auto& c : cases) {
    IpcRequest request{kSttFileCommand, nullptr, c.body, {}};
    // The header is left out entirely for nullopt, since an empty header is a different case and
    // is refused.
    if (c.ext) request.headers["x-ext"] = *c.ext;
    std::string rejection;
    auto input = readSttFileRequest(request, rejection);
    if (c.expectExt.empty()) {
      EXPECT_FALSE(input) << c.name;
      EXPECT_EQ(rejection, c.rejection) << c.name;
    } else {
      ASSERT_TRUE(input) << c.name << ": " << rejection;
      EXPECT_EQ(input->extension, c.expectExt) << c.name;
    }
  }
}

TEST(SpeechCommandRegistration, CommandsAnswerThroughTheRegistry) {
  RunningHelperSlot slot;
  CommandRegistry registry;
  int jobs = 0;
  registerSpeechCommands(
      registry,
      [&jobs](std::function<void()> job) {
        // Counts the work handed to the background runner, then runs it inline so that answers are
        // ready when dispatch returns.
        ++jobs;
        job();
      },
      [] {
        return HelperLocation{"/nonexistent/stt", {}};
      },
      slot);
  IpcResult answer;
  // Audio inside the JSON arguments is not a request body, so this is refused before any job is
  // queued, and the count stays 0.
  registry.dispatch(R"({"cmd":"stt_file","args":{"audio":[1,2]}})", [&answer](IpcResult r) { answer = r; });
  EXPECT_EQ(answer.error, "소리 데이터가 비었어요");
  EXPECT_EQ(jobs, 0);
  registry.dispatch(R"({"cmd":"stt_check"})", [&answer](IpcResult r) { answer = r; });
  EXPECT_EQ(answer.error, "받아쓰기 도우미를 못 열었어요: No such file or directory");
  EXPECT_EQ(jobs, 1);
  registry.dispatch(R"({"cmd":"stt_cancel"})", [&answer](IpcResult r) { answer = r; });
  EXPECT_TRUE(answer.ok);
  EXPECT_TRUE(answer.value.is_null());
}

}  // namespace
}  // namespace moasem
