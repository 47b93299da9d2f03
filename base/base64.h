#pragma once
// Standard Base64 (RFC 4648 alphabet, with padding), as the browser's
// btoa/atob write and read it.

#include <optional>
#include <string>
#include <string_view>

#include "base/services.h"

namespace moasem {

std::string base64Encode(ByteView bytes);

// Reads what atob reads: ASCII white space is ignored and the padding may be
// left out. Any other character, or a length no encoder writes, gives none.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace moasem
