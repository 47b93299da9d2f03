// The engine's one entry point for the browser: an operation name, its
// arguments as JSON text, and the bytes of the files it reads, in; JSON text
// out. A failure the user should read comes back as {"error": message};
// anything else as {"error": text, "internal": true}.
#include <emscripten.h>

#include <cstdint>
#include <exception>
#include <string>

#include "base/json.h"
#include "base/services.h"
#include "base/user_error.h"
#include "engine/wasm/engine_ops.h"

namespace {

std::string lastResult;

std::string errorJson(const char* message, bool internal) {
  moasem::Json out{{"error", message}};
  if (internal) out["internal"] = true;
  return moasem::dumpJson(out);
}

}  // namespace

extern "C" {

// The returned text stays valid until the next call; its length is
// moasem_result_length().
EMSCRIPTEN_KEEPALIVE const char* moasem_call(const char* op, int opLength, const char* args, int argsLength,
                                             const std::uint8_t* bytes, int byteLength) {
  static const bool installed = (moasem::installPlatformServices(), true);
  (void)installed;
  try {
    lastResult = moasem::runEngineOp(std::string_view(op, static_cast<std::size_t>(opLength)),
                                     std::string_view(args, static_cast<std::size_t>(argsLength)),
                                     moasem::ByteView(bytes, static_cast<std::size_t>(byteLength)));
  } catch (const moasem::UserError& e) {
    lastResult = errorJson(e.what(), false);
  } catch (const std::exception& e) {
    lastResult = errorJson(e.what(), true);
  } catch (...) {
    lastResult = errorJson("unknown failure", true);
  }
  return lastResult.data();
}

EMSCRIPTEN_KEEPALIVE int moasem_result_length() { return static_cast<int>(lastResult.size()); }

}  // extern "C"
