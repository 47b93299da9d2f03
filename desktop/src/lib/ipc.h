#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace moasem {

using IpcJson = nlohmann::ordered_json;

// One call of the page's IPC object: a command name with either JSON
// arguments or a raw byte body, plus request headers (names lower-cased).
struct IpcRequest {
  std::string command;
  IpcJson args;                     // null when absent
  std::optional<std::string> body;  // raw bytes when the call carried a body
  std::map<std::string, std::string> headers;
};

// A command's answer: a JSON value, raw bytes, or one message for the user.
struct IpcResult {
  bool ok = true;
  IpcJson value;
  std::optional<std::string> bytes;
  std::string error;

  static IpcResult success(IpcJson value = nullptr);
  static IpcResult ofBytes(std::string bytes);
  static IpcResult failure(std::string message);
};

// May be called on any thread; the transport delivers it to the page.
using IpcReply = std::function<void(IpcResult)>;
using CommandHandler = std::function<void(const IpcRequest&, IpcReply)>;

inline constexpr std::string_view kMalformedRequestMessage = "요청을 읽지 못했어요. 형식이 올바르지 않아요.";
std::string unknownCommandMessage(std::string_view command);

// The page's message: {"cmd": name, "args": {...}} or
// {"cmd": name, "body": "<Base64>", "headers": {...}}.
std::optional<IpcRequest> parseIpcMessage(std::string_view text);

// The transport's answer text: {"ok":true,"value":…}, {"ok":true,"bytes":"<Base64>"}
// or {"ok":false,"error":"…"}.
std::string serialiseIpcResult(const IpcResult& result);

// The fixed set of commands the window may call. Anything else is refused.
class CommandRegistry {
 public:
  void add(std::string name, CommandHandler handler);
  bool has(std::string_view name) const;
  // Parses and runs one message; malformed text and unknown names are
  // answered with a message and nothing runs.
  void dispatch(std::string_view message, const IpcReply& reply) const;
  void dispatch(const IpcRequest& request, const IpcReply& reply) const;

 private:
  std::map<std::string, CommandHandler, std::less<>> handlers_;
};

}  // namespace moasem
