#pragma once
#include <string>

#include "base/services.h"

namespace moasem {

// CP949 to UTF-8, byte for byte what decodeWithIconv gives, through a table
// that iconv fills once per process: one iconv call per file spends most of
// its time in the converter's generic two-step loop.
std::string decodeCp949(ByteView bytes);

}  // namespace moasem
