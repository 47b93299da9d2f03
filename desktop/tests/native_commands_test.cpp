/*
 * Drives the dialog, file and URL commands through a real CommandRegistry, with fakes standing in
 * for the dialogs and the URL opener. Dialog commands record what the user chose in a PickedPaths,
 * and the read and write commands consult that same object, so a test first sets the fake's next
 * answer, then calls the dialog command, then touches the file. Dialogs answer at once and file
 * jobs run inline, which lets the tests read results right after dispatch. The last two tests
 * check the path set and the URL filter without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/src/lib/native_commands.h"
#include "desktop/src/lib/url_filter.h"

namespace moasem {
namespace {
namespace fs = std::filesystem;

// Answers every dialog with what the test put in.
class FakeDialogs : public DialogService {
 public:
  // Left empty, this plays a cancelled open dialog, just as an unset nextSave plays a cancelled
  // save dialog.
  std::vector<std::string> nextOpen;
  std::optional<std::string> nextSave;
  OpenDialogRequest lastOpen;
  void open(const OpenDialogRequest& request, std::function<void(std::vector<std::string>)> done) override {
    lastOpen = request;
    done(nextOpen);
  }
  void save(const SaveDialogRequest&, std::function<void(std::optional<std::string>)> done) override { done(nextSave); }
  void message(const MessageDialogRequest&, std::function<void()> done) override { done(); }
};

class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the directory keeps tests of one run from sharing files.
    dir = fs::temp_directory_path() / ("moasem-fs-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    std::ofstream(dir / "후원.csv") << "닉네임,금액\n";
    // Both registrations must get the same picked object: the dialog commands fill it and the file
    // commands check against it.
    registerDialogCommands(registry, dialogs, picked);
    registerFileCommands(registry, picked, [](std::function<void()> job) { job(); });
  }
  void TearDown() override { fs::remove_all(dir); }

  IpcResult call(const IpcRequest& request) {
    // Starts as a failure, so a command that does not answer shows up as an error instead of an
    // empty success.
    IpcResult answer = IpcResult::failure("no answer");
    // The callback writes to a local by reference, which is valid only because the fakes and the
    // inline job runner answer before dispatch returns.
    registry.dispatch(request, [&answer](IpcResult r) { answer = std::move(r); });
    return answer;
  }
  IpcResult read(const std::string& path) { return call({kReadFileCommand, {{"path", path}}, {}, {}}); }
  IpcResult write(const std::string& path, std::string bytes) { return call({kWriteFileCommand, {{"path", path}}, std::move(bytes), {}}); }

  fs::path dir;
  FakeDialogs dialogs;
  PickedPaths picked;
  // Declared last and therefore destroyed first, before the dialogs and the path set that were
  // handed to its commands.
  CommandRegistry registry;
};

TEST_F(FileCommands, OnlyPathsPickedInADialogCanBeReadOrWritten) {
  std::string csv = (dir / "후원.csv").string();
  std::string target = (dir / "정산.zip").string();
  // The file exists, so this refusal comes from the missing pick and not from the file system.
  EXPECT_EQ(read(csv).error, notPickedMessage(csv));
  EXPECT_EQ(write(target, "PK").error, notPickedMessage(target));
  EXPECT_FALSE(fs::exists(target));

  dialogs.nextOpen = {csv};
  IpcResult opened =
      call({kDialogOpenCommand, {{"multiple", true}, {"filters", {{{"name", "CSV · 엑셀"}, {"extensions", {"csv", "txt", "xlsx"}}}}}}, {}, {}});
  ASSERT_TRUE(opened.ok);
  // With multiple set the answer is an array even for one file; the next test shows a plain string
  // when it is false.
  EXPECT_EQ(opened.value, IpcJson::array({csv}));
  EXPECT_EQ(dialogs.lastOpen.filters.at(0).extensions.size(), 3u);
  IpcResult content = read(csv);
  ASSERT_TRUE(content.ok) << content.error;
  EXPECT_EQ(content.bytes, "닉네임,금액\n");

  // Picked for opening is not picked for saving elsewhere, and the same file
  // reached by another spelling stays refused.
  EXPECT_FALSE(write(target, "PK").ok);
  // Resolves to the same file as csv but differs as text, since it goes up through ".." and back
  // into the directory.
  std::string detour = (dir / ".." / dir.filename() / "후원.csv").string();
  EXPECT_EQ(read(detour).error, notPickedMessage(detour));

  dialogs.nextSave = target;
  IpcResult saved = call({kDialogSaveCommand, {{"defaultPath", "정산_1기.zip"}}, {}, {}});
  EXPECT_EQ(saved.value, target);
  // The explicit length of 4 keeps the zero byte: P, K, 0 and 3 must all reach the disk, where a
  // plain C string would stop after PK.
  EXPECT_TRUE(write(target, std::string("PK\0\x03", 4)).ok);
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), std::string("PK\0\x03", 4));
}

// A cancelled dialog is a successful answer with a null value, so callers tell it from an error by
// ok and from a choice by null.
TEST_F(FileCommands, CancelledDialogsAnswerNullAndGrantNothing) {
  IpcResult opened = call({kDialogOpenCommand, {{"multiple", false}}, {}, {}});
  EXPECT_TRUE(opened.ok);
  EXPECT_TRUE(opened.value.is_null());
  IpcResult saved = call({kDialogSaveCommand, {}, {}, {}});
  EXPECT_TRUE(saved.value.is_null());
  dialogs.nextOpen = {(dir / "후원.csv").string()};
  EXPECT_EQ(call({kDialogOpenCommand, {{"multiple", false}}, {}, {}}).value, (dir / "후원.csv").string());
}

TEST_F(FileCommands, FailuresOfPickedFilesCarryTheSystemReason) {
  std::string missing = (dir / "지운파일.csv").string();
  dialogs.nextOpen = {missing};
  // Picking does not require that the file exists. The path is granted here, so the read gets past
  // the pick check and fails with the system's reason.
  call({kDialogOpenCommand, {}, {}, {}});
  EXPECT_EQ(read(missing).error, "파일을 못 읽었어요: No such file or directory");
  std::string unwritable = (dir / "없는폴더" / "a.zip").string();
  dialogs.nextSave = unwritable;
  call({kDialogSaveCommand, {}, {}, {}});
  EXPECT_EQ(write(unwritable, "x").error, "파일을 못 썼어요: No such file or directory");
  // The third field is the request body. Leaving it out makes the write malformed, and that is
  // reported before the missing folder is.
  EXPECT_EQ(call({kWriteFileCommand, {{"path", unwritable}}, {}, {}}).error, kMalformedRequestMessage);
  EXPECT_FALSE(call({kReadFileCommand, {}, {}, {}}).ok);
}

// Lookup compares the text as it was added: a trailing slash or a "/./" in the path makes a
// different entry, and a relative path is not recorded.
TEST(PickedPathsSet, RecordsAbsolutePathsOnly) {
  PickedPaths picked;
  picked.add("relative/a.csv");
  picked.add("");
  picked.add("/home/u/a.csv");
  EXPECT_FALSE(picked.contains("relative/a.csv"));
  EXPECT_TRUE(picked.contains("/home/u/a.csv"));
  EXPECT_FALSE(picked.contains("/home/u/a.csv/"));
  EXPECT_FALSE(picked.contains("/home/u/./a.csv"));
}

class RecordingOpener : public UrlOpener {
 public:
  std::vector<std::string> opened;
  std::optional<std::string> open(const std::string& url) override {
    opened.push_back(url);
    // No error text means the URL was opened, so the command answers ok.
    return std::nullopt;
  }
};

TEST(UrlFilter, OnlyWebMailAndPhoneUrlsLeaveTheWindow) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://moasem.app/terms", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"mailto:help@moasem.app", true},
      {"tel:+82-2-123-4567", true},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,x", false},
      {"moasem://app/index.html", false},
      {" https://example.com", false},
      {"\thttps://example.com", false},
      {"https://exa mple.com", false},
      {"https:", false},
      {"https:///x", false},
      {"mailto:", false},
      {"//example.com", false},
      {"", false},
      {"vbscript:x", false},
      {"https://a.example/\nb", false},
  };
  RecordingOpener opener;
  CommandRegistry registry;
  registerUrlCommand(registry, opener);
  // Each URL goes through the filter directly and then through the command, so the two must agree.
  // Schemes match in either letter case, while leading blanks, inner spaces or line breaks, and a
  // web URL without a host are refused.
  for (const auto& c : cases) {
    EXPECT_EQ(isExternalUrlAllowed(c.url), c.allowed) << c.url;
    bool ok = false;
    registry.dispatch(IpcRequest{kOpenUrlCommand, {{"url", c.url}}, {}, {}}, [&ok](IpcResult r) { ok = r.ok; });
    EXPECT_EQ(ok, c.allowed) << c.url;
  }
  // Five rows are marked allowed, so five opens prove that refused URLs did not reach the opener.
  // Update the number when adding an allowed row.
  EXPECT_EQ(opener.opened.size(), 5u);
}

}  // namespace
}  // namespace moasem
