#pragma once
// The order rounds are listed in: by the first number in the label, labels
// without a number after the numbered ones, the empty label last; then Korean
// collation with numeric ordering.

#include <string>
#include <string_view>
#include <vector>

namespace moasem {

bool roundLess(std::string_view a, std::string_view b);
void sortRounds(std::vector<std::string>& rounds);

}  // namespace moasem
