#pragma once
// Round labels as the statements write them, and the order of rounds.

#include <string>
#include <string_view>
#include <vector>

namespace moasem {

// "3", "제3회", "03화", "R3", "round.3", "EP 3" → "3회차"; other labels as written.
std::string normalizedRoundLabel(std::string_view label);

// By the first number in the label; labels without a number after the
// numbered ones, the empty label last; then Korean collation.
std::vector<std::string> inRoundOrder(std::vector<std::string> rounds);

}  // namespace moasem
