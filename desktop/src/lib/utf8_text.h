#pragma once
#include <string>
#include <string_view>

namespace moasem {

// Valid UTF-8 with every invalid byte sequence replaced by U+FFFD, the way a
// lenient decoder reads a child process's output.
std::string decodeUtf8Lossy(std::string_view bytes);

// Without leading and trailing ASCII white space (space, tab, CR, LF, FF, VT).
std::string_view trimAsciiSpace(std::string_view text);

}  // namespace moasem
