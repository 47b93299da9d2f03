#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "desktop/src/lib/ipc.h"
#include "desktop/src/lib/platform_services.h"

namespace moasem {

inline constexpr const char* kSttFileCommand = "stt_file";
inline constexpr const char* kSttCheckCommand = "stt_check";
inline constexpr const char* kSttCancelCommand = "stt_cancel";

// The id of the speech helper started by the latest stt_file, if it still
// runs. The mutex is never held while the helper runs.
class RunningHelperSlot {
 public:
  void store(std::uint32_t pid);
  void clear();
  // Empties the slot and, if it held an id, calls `withId` with the lock
  // still held.
  void take(const std::function<void(std::uint32_t)>& withId);
  std::optional<std::uint32_t> peek() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::uint32_t> pid_;
};

struct HelperLocation {
  std::string path;
  std::string error;  // set when the host cannot tell where it runs from
};
// Looked up again for every command.
using HelperLocator = std::function<HelperLocation()>;

// The file "stt" beside the running executable.
HelperLocation locateHelperBesideExecutable();

struct SttFileInput {
  std::string audio;
  std::string extension;
};

// The IPC-side checks of stt_file: a raw body and a usable "x-ext".
std::optional<SttFileInput> readSttFileRequest(const IpcRequest& request, std::string& rejection);

// The blocking parts, each run on a worker.
IpcResult transcribeFile(const SttFileInput& input, const HelperLocator& locate, RunningHelperSlot& slot);
IpcResult checkHelper(const HelperLocator& locate);
// Sends the termination signal through the system `kill` command; always null.
IpcResult cancelTranscription(RunningHelperSlot& slot);

void registerSpeechCommands(CommandRegistry& registry, BlockingPool pool, HelperLocator locate, RunningHelperSlot& slot);

}  // namespace moasem
