#pragma once
// Small cleaning steps shared by the workspace records.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/services.h"

namespace moasem {

// The first `maxCodePoints` characters of the text.
std::string cutToCodePoints(std::string_view text, std::size_t maxCodePoints);

// Runs of white space become one space, then the text is cut and trimmed.
std::string collapseWhiteSpace(std::string_view text);

// A finite number rounded to whole won (halves up), at least 0; anything else 0.
std::int64_t roundedNonNegativeWon(const Json* value);

// A record id: the prefix, the time in milliseconds in base 36, then one
// base-36 character per random byte (four for the records here).
std::string recordId(std::string_view prefix, std::int64_t nowMs, ByteView random);

}  // namespace moasem
