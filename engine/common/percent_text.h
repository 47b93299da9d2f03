#pragma once
// Percentages as the program writes them: rounded half up to at most two
// decimals, no trailing zeros, then "%" (12.5 → "12.5%", 33.333 → "33.33%").

#include <string>

namespace moasem {

// Rounds the decimal the value reads as (its shortest round-trip text), so
// that 1.005 becomes "1.01%" although the nearest double lies just below it.
// Negative values carry "−" (U+2212); values that are not finite read "0%".
std::string percentText(double pct);

// The same number without the "%" sign.
std::string percentNumberText(double pct);

}  // namespace moasem
