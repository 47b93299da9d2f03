/*
 * Carries the page's command calls from message text to handler and back to answer text.
 * CommandRegistry parses a message with parseIpcMessage, looks the command up and runs its
 * handler, which answers through the reply callback. serialiseIpcResult turns such an answer into
 * JSON, with raw bytes as Base64. Handlers are added to a map that dispatch only reads.
 */
#include "desktop/src/lib/ipc.h"

#include <exception>

#include "base/base64.h"

namespace moasem {
namespace {

bool isBase64Symbol(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'; }

// The page writes bodies with btoa, so anything but padded standard Base64
// (white space, missing padding) is a malformed message, although atob
// would read it.
std::optional<std::string> decodePaddedBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t end = text.size();
  // Strips at most two trailing '='; a third, or one further in, stays in the checked range and is
  // refused as a non-symbol.
  for (int pad = 0; pad < 2 && end > 0 && text[end - 1] == '='; ++pad) --end;
  for (std::size_t i = 0; i < end; ++i)
    if (!isBase64Symbol(text[i])) return std::nullopt;
  auto bytes = base64Decode(text);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::string encodeBase64(std::string_view bytes) { return base64Encode(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())); }

}  // namespace

IpcResult IpcResult::success(IpcJson value) {
  IpcResult r;
  r.value = std::move(value);
  return r;
}

IpcResult IpcResult::ofBytes(std::string bytes) {
  IpcResult r;
  r.bytes = std::move(bytes);
  return r;
}

IpcResult IpcResult::failure(std::string message) {
  IpcResult r;
  r.ok = false;
  r.error = std::move(message);
  return r;
}

std::string unknownCommandMessage(std::string_view command) { return "쓸 수 없는 명령이에요: " + std::string(command); }

std::optional<IpcRequest> parseIpcMessage(std::string_view text) {
  // With exceptions switched off, a syntax error yields a discarded value instead of a throw.
  IpcJson message = IpcJson::parse(text, nullptr, false);
  if (message.is_discarded() || !message.is_object()) return std::nullopt;
  auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string()) return std::nullopt;
  IpcRequest request;
  request.command = cmd->get<std::string>();
  // Any JSON type passes through here, so a handler must check the shape of its arguments itself.
  if (auto args = message.find("args"); args != message.end()) request.args = *args;
  // A null body is malformed, unlike null headers, which count as absent.
  if (auto body = message.find("body"); body != message.end()) {
    if (!body->is_string()) return std::nullopt;
    auto bytes = decodePaddedBase64(body->get<std::string>());
    if (!bytes) return std::nullopt;
    request.body = std::move(*bytes);
  }
  if (auto headers = message.find("headers"); headers != message.end() && !headers->is_null()) {
    if (!headers->is_object()) return std::nullopt;
    for (const auto& [name, value] : headers->items()) {
      if (!value.is_string()) return std::nullopt;
      std::string key = name;
      for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      // Names that differ only in case share one entry, and the later one in the message wins.
      request.headers[key] = value.get<std::string>();
    }
  }
  return request;
}

std::string serialiseIpcResult(const IpcResult& result) {
  IpcJson out = IpcJson::object();
  out["ok"] = result.ok;
  // An error takes precedence over bytes, and bytes over the value, so just one of the three is
  // sent.
  if (!result.ok) out["error"] = result.error;
  else if (result.bytes) out["bytes"] = encodeBase64(*result.bytes);
  else out["value"] = result.value;
  // Invalid UTF-8, for example in an error text, becomes the replacement character; the strict
  // default would throw here and no answer would be produced.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Adding a name again replaces its earlier handler.
void CommandRegistry::add(std::string name, CommandHandler handler) { handlers_[std::move(name)] = std::move(handler); }

bool CommandRegistry::has(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

void CommandRegistry::dispatch(std::string_view message, const IpcReply& reply) const {
  auto request = parseIpcMessage(message);
  if (!request) {
    reply(IpcResult::failure(std::string(kMalformedRequestMessage)));
    return;
  }
  dispatch(*request, reply);
}

void CommandRegistry::dispatch(const IpcRequest& request, const IpcReply& reply) const {
  auto it = handlers_.find(request.command);
  if (it == handlers_.end()) {
    reply(IpcResult::failure(unknownCommandMessage(request.command)));
    return;
  }
  // Turns an exception thrown during the call into a failure answer. The handler receives its own
  // copy of the reply and may use it after returning, but work it moves to another thread is
  // outside this try and must report its own errors.
  try {
    it->second(request, reply);
  } catch (const std::exception& e) {
    reply(IpcResult::failure(e.what()));
  }
}

}  // namespace moasem
