#pragma once
#include <string>

#include "base/services.h"

namespace moasem {

// Converts to UTF-8 with iconv. An invalid sequence becomes U+FFFD and
// decoding goes on after it (after one byte in CP949, one code unit in
// UTF-16); a truncated sequence at the end becomes U+FFFD. Never throws
// except when the converter itself is missing.
std::string decodeWithIconv(ByteView bytes, LegacyEncoding encoding);

}  // namespace moasem
