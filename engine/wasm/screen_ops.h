#pragma once
// The settlement screen's operations on the saved workspace state (see
// screen_ops.cpp), looked up by name after the engine's own.

#include <optional>
#include <string_view>

#include "base/json.h"

namespace moasem {

// None when `op` is not one of them.
std::optional<Json> runScreenOp(std::string_view op, const Json& args);

}  // namespace moasem
