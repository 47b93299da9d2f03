// The session engine's entry points for the page's worker. One call: a
// session id, an operation name, its arguments as JSON text and the files'
// bytes laid end to end (with their lengths), in; the answer's JSON text out
// (valid until the next call), with its code ("" on success) and the bytes
// that belong to it. The export runs as a job stepped by the worker, which
// receives the ZIP's pieces through moasemPiece(pointer, length).
#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "base/json.h"
#include "base/services.h"
#include "base/user_error.h"
#include "session/engine_calls.h"
#include "session/export_job.h"
#include "session/session_error.h"

namespace {

moasem::session::Engine& engine() {
  static const bool installed = (moasem::installPlatformServices(), true);
  (void)installed;
  static moasem::session::Engine instance;
  return instance;
}

std::string answer;
std::string code;
std::vector<moasem::Bytes> blobs;
std::unique_ptr<moasem::session::ExportJob> job;

// JavaScript bodies: laid out as JavaScript, not as C++.
// clang-format off
EM_JS(void, moasem_piece, (const std::uint8_t* data, int length), { Module.moasemPiece(data, length); });
// clang-format on

template <class F>
void answering(F&& run) {
  answer.clear();
  code.clear();
  blobs.clear();
  try {
    run();
  } catch (const moasem::session::SessionError& e) {
    answer = e.what();
    code = std::string(e.code());
  } catch (const moasem::UserError& e) {
    answer = e.what();
    code = "compute-failed";
  } catch (const std::bad_alloc&) {
    // The module is out of memory: the worker is replaced.
    answer = "out of memory";
    code = "engine-stopped";
  } catch (const std::exception& e) {
    answer = e.what();
    code = "internal";
  } catch (...) {
    answer = "unknown failure";
    code = "internal";
  }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* moasem_session_call(double session, const char* op, int opLength, const char* args, int argsLength,
                                                     const std::uint8_t* bytes, const std::uint32_t* lengths, int fileCount) {
  answering([&] {
    std::vector<moasem::Bytes> files;
    std::size_t offset = 0;
    for (int i = 0; i < fileCount; ++i) {
      files.emplace_back(bytes + offset, bytes + offset + lengths[i]);
      offset += lengths[i];
    }
    auto result = engine().call(static_cast<std::int64_t>(session), std::string_view(op, static_cast<std::size_t>(opLength)),
                                std::string_view(args, static_cast<std::size_t>(argsLength)), std::move(files));
    answer = std::move(result.json);
    blobs = std::move(result.blobs);
  });
  return answer.data();
}

// Starts the export job of a session (dropping one still running).
EMSCRIPTEN_KEEPALIVE const char* moasem_export_start(double session, const char* args, int argsLength) {
  answering([&] {
    job.reset();
    job = engine().startExport(static_cast<std::int64_t>(session), std::string_view(args, static_cast<std::size_t>(argsLength)),
                               [](moasem::ByteView piece) { moasem_piece(piece.data(), static_cast<int>(piece.size())); });
  });
  return answer.data();
}

// Builds one document; the answer is {"done": false, "built", "path"} or,
// once complete, the package listing with "done": true.
EMSCRIPTEN_KEEPALIVE const char* moasem_export_step() {
  answering([&] {
    if (!job) throw moasem::session::SessionError(moasem::session::kInternal, "no export running");
    if (job->step()) {
      answer = moasem::dumpJson(moasem::Json{{"done", false}, {"built", job->built()}, {"path", job->lastPath()}});
      return;
    }
    answer = job->answerJson();
    answer.insert(1, "\"done\":true,");
    job.reset();
  });
  return answer.data();
}

EMSCRIPTEN_KEEPALIVE void moasem_export_drop() { job.reset(); }

EMSCRIPTEN_KEEPALIVE int moasem_answer_length() { return static_cast<int>(answer.size()); }
EMSCRIPTEN_KEEPALIVE const char* moasem_answer_code() { return code.c_str(); }
EMSCRIPTEN_KEEPALIVE int moasem_blob_count() { return static_cast<int>(blobs.size()); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* moasem_blob_data(int i) { return blobs[static_cast<std::size_t>(i)].data(); }
EMSCRIPTEN_KEEPALIVE int moasem_blob_length(int i) { return static_cast<int>(blobs[static_cast<std::size_t>(i)].size()); }

}  // extern "C"
