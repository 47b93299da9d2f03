/*
 * Hands audio from the page to a separate helper program and turns the helper's JSON answer into
 * an IPC result. A file request is checked in the command handler, then a pooled job writes the
 * audio to a temporary file, runs the helper on it, deletes the file and reads the answer. The
 * helper's process id sits in a RunningHelperSlot shared by the file and cancel commands, so a
 * cancel can signal a run that is still blocking a worker. The check command runs the same helper
 * without audio and leaves the slot alone.
 */
#include "desktop/src/stt/speech_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "desktop/src/lib/utf8_text.h"
#include "desktop/src/stt/child_process.h"

namespace moasem {
namespace {
constexpr const char* kEmptyAudio = "소리 데이터가 비었어요";
constexpr const char* kStopped = "받아쓰기를 멈췄어요";
constexpr const char* kDefaultExtension = "m4a";

std::string unusableExtension(std::string_view ext) { return "받아쓸 수 없는 형식이에요 (" + std::string(ext) + ")"; }
std::string cannotWriteTemp(std::string_view reason) { return "임시 파일을 못 썼어요: " + std::string(reason); }
std::string cannotStart(std::string_view reason) { return "받아쓰기 도우미를 못 열었어요: " + std::string(reason); }
std::string unreadableAnswer(std::string_view output) { return "받아쓰기 도우미 응답을 못 읽었어요: " + std::string(output); }

bool isHeaderText(std::string_view value) {
  for (unsigned char c : value)
    if (!(c == '\t' || (c >= 0x20 && c <= 0x7E))) return false;
  return true;
}

// One to five ASCII letters or digits. The extension ends up in a file name, so this also keeps
// dots and slashes out of the path: "webm" passes, "../x" does not.
bool isUsableExtension(std::string_view ext) {
  if (ext.empty() || ext.size() > 5) return false;
  for (char c : ext)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// The process id separates running instances and the time separates calls. Whether the name is
// free is not checked here; the exclusive open in writeTemporaryFile settles that.
std::string temporaryAudioPath(const std::filesystem::path& dir, std::string_view ext) {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  long long nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
  // A clock set before 1970 counts below zero and would put another minus sign into the name.
  if (nanos < 0) nanos = 0;
  std::string name = "moasem-stt-" + std::to_string(getpid()) + "-" + std::to_string(nanos) + "." + std::string(ext);
  return (dir / name).string();
}

// Empty when written; otherwise the system's reason.
std::string writeTemporaryFile(const std::string& path, const std::string& bytes) {
  // O_EXCL: never follow or reuse something already sitting at that name.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  std::size_t done = 0;
  // write may take fewer bytes than offered, so each round resumes at the offset reached. A call
  // interrupted by a signal is repeated from the same offset.
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Copied before close and unlink, since either may change errno.
      std::string reason = std::strerror(errno);
      close(fd);
      unlink(path.c_str());
      return reason;
    }
    done += std::size_t(n);
  }
  // Some write errors surface only at close, so a failure here also counts as not written.
  if (close(fd) != 0) {
    std::string reason = std::strerror(errno);
    unlink(path.c_str());
    return reason;
  }
  return {};
}

struct ParsedAnswer {
  std::string trimmed;
  IpcJson json;  // discarded when not JSON
};

ParsedAnswer parseAnswer(const std::string& output) {
  ParsedAnswer answer;
  // Decoded first so that the text is valid UTF-8 even if the helper's output is not: it may
  // travel back to the page inside an error message.
  answer.trimmed = std::string(trimAsciiSpace(decodeUtf8Lossy(output)));
  answer.json = IpcJson::parse(answer.trimmed, nullptr, false);
  return answer;
}

// The pointer refers into `json` and is valid only while that value lives. A non-object, a missing
// name and a non-string value all give null, so callers fall through to their next case.
const IpcJson* stringMember(const IpcJson& json, const char* name) {
  if (!json.is_object()) return nullptr;
  auto it = json.find(name);
  return it != json.end() && it->is_string() ? &*it : nullptr;
}
}  // namespace

void RunningHelperSlot::store(std::uint32_t pid) {
  std::lock_guard lock(mutex_);
  pid_ = pid;
}

void RunningHelperSlot::clear() {
  std::lock_guard lock(mutex_);
  pid_.reset();
}

// The slot is emptied before the callback, so two cancels cannot both signal one id. `withId` must
// not call back into this slot, because the mutex is not recursive.
void RunningHelperSlot::take(const std::function<void(std::uint32_t)>& withId) {
  std::lock_guard lock(mutex_);
  std::optional<std::uint32_t> pid = pid_;
  pid_.reset();
  if (pid) withId(*pid);
}

std::optional<std::uint32_t> RunningHelperSlot::peek() const {
  std::lock_guard lock(mutex_);
  return pid_;
}

HelperLocation locateHelperBesideExecutable() {
  std::error_code error;
  // Linux links this path to the running binary, so the result does not depend on the working
  // directory. For /opt/app/host the helper is /opt/app/stt; a missing helper shows up only when
  // it is started.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {{}, error.message()};
  return {(self.parent_path() / "stt").string(), {}};
}

std::optional<SttFileInput> readSttFileRequest(const IpcRequest& request, std::string& rejection) {
  if (!request.body) {
    rejection = kEmptyAudio;
    return std::nullopt;
  }
  std::string ext = kDefaultExtension;
  // A missing header, or one with bytes outside printable ASCII and tab, keeps m4a. A readable but
  // unusable one such as "tar.gz" is refused by the next check.
  if (auto it = request.headers.find("x-ext"); it != request.headers.end() && isHeaderText(it->second)) ext = it->second;
  if (!isUsableExtension(ext)) {
    rejection = unusableExtension(ext);
    return std::nullopt;
  }
  return SttFileInput{*request.body, ext};
}

IpcResult transcribeFile(const SttFileInput& input, const HelperLocator& locate, RunningHelperSlot& slot) {
  HelperLocation helper = locate();
  if (!helper.error.empty()) return IpcResult::failure(helper.error);
  std::error_code error;
  std::filesystem::path tempDir = std::filesystem::temp_directory_path(error);
  if (error) return IpcResult::failure(cannotWriteTemp(error.message()));
  std::string audioPath = temporaryAudioPath(tempDir, input.extension);
  if (std::string reason = writeTemporaryFile(audioPath, input.audio); !reason.empty()) return IpcResult::failure(cannotWriteTemp(reason));

  ChildRun run = runChild(
      helper.path, {"file", audioPath}, ChildStderr::inherit, [&slot](pid_t pid) { slot.store(std::uint32_t(pid)); }, [&slot] { slot.clear(); });
  if (!run.started) slot.clear();
  // Deleted before the result is examined, so none of the returns below has to clean up.
  unlink(audioPath.c_str());

  if (!run.started) return IpcResult::failure(cannotStart(run.startError));
  // No output and a failed exit is taken as a stopped run, as after a cancel. A failed exit with
  // output goes on to the parser, since the output may carry the helper's own error text.
  if (run.output.empty() && !run.exitedSuccessfully) return IpcResult::failure(kStopped);
  ParsedAnswer answer = parseAnswer(run.output);
  if (answer.json.is_discarded()) return IpcResult::failure(unreadableAnswer(answer.trimmed));
  // A string "text" wins over "error". JSON with neither, such as {"text":null}, fails with the
  // trimmed output as the message.
  if (const IpcJson* text = stringMember(answer.json, "text")) return IpcResult::success(*text);
  if (const IpcJson* message = stringMember(answer.json, "error")) return IpcResult::failure(message->get<std::string>());
  return IpcResult::failure(answer.trimmed);
}

IpcResult checkHelper(const HelperLocator& locate) {
  HelperLocation helper = locate();
  if (!helper.error.empty()) return IpcResult::failure(helper.error);
  ChildRun run = runChild(helper.path, {"check"}, ChildStderr::discard);
  if (!run.started) return IpcResult::failure(cannotStart(run.startError));
  ParsedAnswer answer = parseAnswer(run.output);
  if (answer.json.is_discarded()) return IpcResult::failure(unreadableAnswer(answer.trimmed));
  // Only the JSON boolean counts: {"ok":1} and {"ok":"true"} end as failures.
  if (answer.json.is_object() && answer.json.contains("ok") && answer.json["ok"] == true) return IpcResult::success(nullptr);
  if (const IpcJson* message = stringMember(answer.json, "error")) return IpcResult::failure(message->get<std::string>());
  return IpcResult::failure(answer.trimmed);
}

IpcResult cancelTranscription(RunningHelperSlot& slot) {
  slot.take([](std::uint32_t pid) { runFromSearchPath("kill", {std::to_string(pid)}); });
  return IpcResult::success(nullptr);
}

// `slot` is captured by reference and must outlive the registry's handlers and the pooled jobs;
// `pool` and `locate` are copied.
void registerSpeechCommands(CommandRegistry& registry, BlockingPool pool, HelperLocator locate, RunningHelperSlot& slot) {
  registry.add(kSttFileCommand, [pool, locate, &slot](const IpcRequest& request, IpcReply reply) {
    std::string rejection;
    auto input = readSttFileRequest(request, rejection);
    if (!input) return reply(IpcResult::failure(rejection));
    pool([input = std::move(*input), locate, &slot, reply] { reply(transcribeFile(input, locate, slot)); });
  });
  registry.add(kSttCheckCommand, [pool, locate](const IpcRequest&, IpcReply reply) { pool([locate, reply] { reply(checkHelper(locate)); }); });
  // Runs in the handler and not on the pool, so a cancel does not queue behind the transcriptions
  // that occupy the workers.
  registry.add(kSttCancelCommand, [&slot](const IpcRequest&, IpcReply reply) { reply(cancelTranscription(slot)); });
}

}  // namespace moasem
