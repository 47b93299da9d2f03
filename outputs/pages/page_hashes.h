#pragma once
// The two string hashes of the statement pages. Both must give the numbers
// the pages have always carried, so shared links stay comparable.

#include <cstdint>
#include <string>
#include <string_view>

namespace moasem {

// Java-style 31-multiplier hash over code points, truncated to a signed
// 32-bit integer at every step; the absolute value (2147483648 for INT_MIN).
std::int64_t memberNameHash(std::string_view name);

// cyrb53 with seed 0 over the UTF-16 code units of the text: the second lane
// then the first, each as 8 lower-case hex digits.
std::string cyrb53Hex(std::string_view text);

}  // namespace moasem
