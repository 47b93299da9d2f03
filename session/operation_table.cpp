// The one entry point of every operation: the lists of operations.h made
// into a table of handlers (operation_handlers.h).
#include "base/json.h"
#include "base/user_error.h"
#include "session/engine_calls.h"
#include "session/operation_handlers.h"

namespace moasem::session {
namespace {

using Handler = Json (*)(OperationCall&);

// One operation as the dispatcher sees it. ofSession decides whether the caller's session id is
// looked up or ignored.
struct Entry {
  std::string_view name;
  Handler handler;
  bool ofSession;
};

// For settle this yields Entry{"settle", &settleOperation, true}.
#define MOASEM_SESSION_ENTRY(name, args, answer, doc) Entry{#name, &name##Operation, true},
#define MOASEM_ENGINE_ENTRY(name, args, answer, doc) Entry{#name, &name##Operation, false},
const Entry kOperations[] = {MOASEM_SESSION_OPERATIONS(MOASEM_SESSION_ENTRY) MOASEM_ENGINE_OPERATIONS(MOASEM_ENGINE_ENTRY)};
#undef MOASEM_SESSION_ENTRY
#undef MOASEM_ENGINE_ENTRY

}  // namespace

Engine::Engine() = default;
Engine::~Engine() = default;

std::int64_t Engine::openSessionWith(std::string today, bool answerChanges) {
  // Ids count upward and are not reused after a close, so a stale id cannot reach a newer session.
  std::int64_t id = nextId_++;
  auto session = std::make_unique<Session>(std::move(today));
  session->answerChanges(answerChanges);
  sessions_.emplace(id, std::move(session));
  return id;
}

// Erasing an id that is not open does nothing, so closing twice is harmless.
void Engine::closeSessionAt(std::int64_t id) { sessions_.erase(id); }

Session& Engine::sessionAt(std::int64_t id) {
  auto found = sessions_.find(id);
  if (found == sessions_.end()) throw SessionError(kSessionClosed, std::string(kSessionClosedMessage));
  return *found->second;
}

CallAnswer Engine::call(std::int64_t session, std::string_view op, std::string_view argsJson, std::vector<Bytes> files) {
  const Entry* entry = nullptr;
  for (const auto& e : kOperations)
    if (e.name == op) entry = &e;
  if (!entry) throw SessionError(kInternal, "unknown operation " + std::string(op));
  // An empty text stands for no arguments. Text that does not yield an object is refused on the
  // next line.
  Json args = argsJson.empty() ? Json::object() : parseJsonOrDiscard(argsJson);
  if (!args.is_object()) throw SessionError(kInternal, "arguments must be a JSON object");
  // The session lookup happens here, so a closed session is reported before the handler runs.
  OperationCall c{*this, entry->ofSession ? &sessionAt(session) : nullptr, args, files, {}, {}};
  Json answer;
  try {
    answer = entry->handler(c);
  } catch (const SessionError&) {
    // A SessionError already carries its code and passes unchanged, while the two kinds below are
    // given one here.
    throw;
  } catch (const UserError& e) {
    throw SessionError(kComputeFailed, e.what());
  } catch (const Json::exception& e) {
    throw SessionError(kInternal, std::string("bad arguments: ") + e.what());
  }
  // Text left by answerAsText wins over the returned tree, and the blobs travel with either.
  if (!c.answerText.empty()) return CallAnswer{std::move(c.answerText), std::move(c.blobs)};
  return CallAnswer{dumpJson(answer), std::move(c.blobs)};
}

}  // namespace moasem::session
