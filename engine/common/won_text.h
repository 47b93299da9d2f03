#pragma once
// Money as the program writes it: digits grouped in threes, "원" after them,
// and the minus sign U+2212 ("−") for negative amounts.

#include <cstdint>
#include <string>

namespace moasem {

inline constexpr const char* kMinusSign = "\u2212";

// "1,234,567"; negative "−1,234".
std::string groupedDigits(std::int64_t value);

// "1,234원"; negative "−1,234원"; "0원".
std::string wonText(std::int64_t krw);

// A difference: "+1,234원" or "−1,234원"; no change is "0원".
std::string signedWonText(std::int64_t krw);

}  // namespace moasem
