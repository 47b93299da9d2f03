#pragma once
// The operations the browser front end calls on the engine, by name.

#include <string>
#include <string_view>

#include "base/services.h"

namespace moasem {

// Runs `op` on its JSON arguments; `bytes` holds the file contents the
// arguments point into. Returns the result as JSON text. Throws UserError for
// what the user should read, std::exception for anything else (an unknown
// operation, malformed arguments).
std::string runEngineOp(std::string_view op, std::string_view argsJson, ByteView bytes);

}  // namespace moasem
