#pragma once
// What an operation's handler is given, and the helpers handlers share to
// read their arguments. A handler of an operation NAME declared in
// operations.h is `Json NAMEOperation(OperationCall&)` (operation_handlers.h)
// and may live in any file of this folder.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/services.h"
#include "base/user_error.h"
#include "engine/import/import_types.h"
#include "session/session.h"
#include "session/session_error.h"

namespace moasem::session {

class Engine;

struct OperationCall {
  Engine& engine;
  Session* session;  // null for the engine's own operations
  const Json& args;
  std::vector<Bytes>& files;  // the bytes sent beside the arguments, in order
  std::vector<Bytes> blobs;   // bytes that belong to the answer
  std::string answerText;     // the answer already written as JSON text (then the returned tree is ignored)
};

// For a handler whose answer is written as text (streamed): keeps it as the
// call's answer.
inline Json answerAsText(OperationCall& call, std::string text) {
  call.answerText = std::move(text);
  return Json();
}

// Malformed arguments are a fault of the caller: SessionError(internal).
[[noreturn]] void badArgument(const std::string& what);
const Json& field(const Json& args, const char* key);
std::string textField(const Json& args, const char* key);
std::int64_t numberField(const Json& args, const char* key);
std::vector<std::string> textList(const Json& value, const char* key);
ColumnRole roleOf(const Json& value);
ColumnMapping mappingOf(const Json& value);

// The call's session; SessionError(session-closed) for an engine call.
Session& needSession(OperationCall& call);
// The session's import; SessionError(no-file) without one.
const ImportResult& needComputed(OperationCall& call);

// The files named by `entries` ([{name}]) from the bytes sent beside:
// workbooks keep their bytes, every other file is decoded by the engine.
std::vector<DonationFile> pickedFiles(OperationCall& call, const Json& entries);

// A UserError while computing keeps its sentence, under compute-failed.
template <class F>
void computing(F&& change) {
  try {
    change();
  } catch (const UserError& e) {
    throw SessionError(kComputeFailed, e.what());
  }
}

}  // namespace moasem::session
