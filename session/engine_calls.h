#pragma once
// The sessions of one engine (a worker, or a native test) and the one entry
// point every operation goes through: an operation name, its arguments as
// JSON text and the bytes of the files they name, in; JSON text and the
// answer's own bytes out. The operations are those of operations.h.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"
#include "base/zip_writer.h"
#include "session/session.h"

namespace moasem::session {

struct CallAnswer {
  std::string json;
  std::vector<Bytes> blobs;  // bytes that belong to the answer (a workbook)
};

class ExportJob;

class Engine {
 public:
  Engine();
  ~Engine();

  // `session` 0 names the engine itself. Throws SessionError with a code;
  // a UserError from below arrives as SessionError with the code the
  // operation gives it.
  CallAnswer call(std::int64_t session, std::string_view op, std::string_view argsJson, std::vector<Bytes> files);

  // The export package as a job built one document at a time (the worker
  // yields between steps, so a cancel is seen within one document).
  std::unique_ptr<ExportJob> startExport(std::int64_t session, std::string_view argsJson, ZipSink out);

  // `answerChanges`: answers after the first carry only what changed in the
  // settlement (the page's client puts it in place).
  std::int64_t openSessionWith(std::string today, bool answerChanges = false);
  void closeSessionAt(std::int64_t id);
  // Throws SessionError(session-closed) for an id not open.
  Session& sessionAt(std::int64_t id);
  std::size_t openSessions() const { return sessions_.size(); }

 private:
  std::int64_t nextId_ = 1;
  std::map<std::int64_t, std::unique_ptr<Session>> sessions_;
};

}  // namespace moasem::session
