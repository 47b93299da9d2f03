#pragma once
// A failure of a session operation: the sentence to show and a stable code a
// screen can react to without matching text.

#include <stdexcept>
#include <string>
#include <string_view>

namespace moasem::session {

// The codes, as the client's EngineErrorCode lists them.
inline constexpr std::string_view kFileUnreadable = "file-unreadable";
inline constexpr std::string_view kFileUnusable = "file-unusable";
inline constexpr std::string_view kComputeFailed = "compute-failed";
inline constexpr std::string_view kNoFile = "no-file";
inline constexpr std::string_view kWrongPassword = "wrong-password";
inline constexpr std::string_view kBundleUnreadable = "bundle-unreadable";
inline constexpr std::string_view kBundleVersion = "bundle-version";
inline constexpr std::string_view kCancelled = "cancelled";
inline constexpr std::string_view kSessionClosed = "session-closed";
inline constexpr std::string_view kInternal = "internal";

inline constexpr std::string_view kNoFileMessage = "후원 파일을 먼저 올려 주세요";
inline constexpr std::string_view kCancelledMessage = "멈췄어요.";
inline constexpr std::string_view kSessionClosedMessage = "세션을 닫았어요.";

class SessionError : public std::runtime_error {
 public:
  SessionError(std::string_view code, const std::string& message) : std::runtime_error(message), code_(code) {}
  std::string_view code() const { return code_; }

 private:
  std::string_view code_;
};

}  // namespace moasem::session
