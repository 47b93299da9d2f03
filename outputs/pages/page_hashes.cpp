/*
 * Computes two fixed string hashes that read their text differently: memberNameHash takes code
 * points, cyrb53Hex UTF-16 units. The mixing runs on unsigned 32-bit values, so overflow wraps
 * instead of being undefined.
 */
#include "outputs/pages/page_hashes.h"

#include <vector>

#include "engine/common/code_points.h"

namespace moasem {

std::int64_t memberNameHash(std::string_view name) {
  std::uint32_t h = 0;
  for (char32_t c : decodeCodePoints(name)) h = h * 31u + static_cast<std::uint32_t>(c);
  // Widened before the sign is dropped, because 32 bits can't hold the positive of -2147483648. A
  // small case: "ab" gives 97 × 31 + 98 = 3105.
  std::int64_t value = static_cast<std::int32_t>(h);
  return value < 0 ? -value : value;
}

namespace {

std::vector<std::uint16_t> utf16Units(std::string_view text) {
  std::vector<std::uint16_t> units;
  units.reserve(text.size());
  for (char32_t c : decodeCodePoints(text)) {
    if (c >= 0x10000) {
      char32_t v = c - 0x10000;
      // For example, U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
      units.push_back(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(c));
    }
  }
  return units;
}

void appendHex8(std::string& out, std::uint32_t value) {
  static const char* digits = "0123456789abcdef";
  for (int shift = 28; shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
}

}  // namespace

std::string cyrb53Hex(std::string_view text) {
  std::uint32_t h1 = 3735928559u;
  std::uint32_t h2 = 1103547991u;
  for (std::uint16_t ch : utf16Units(text)) {
    h1 = (h1 ^ ch) * 2654435761u;
    h2 = (h2 ^ ch) * 1597334677u;
  }
  h1 = (h1 ^ (h1 >> 16)) * 2246822507u;
  h1 ^= (h2 ^ (h2 >> 13)) * 3266489909u;
  h2 = (h2 ^ (h2 >> 16)) * 2246822507u;
  // Mixes in the h1 finished just above, so the order of these four steps is part of the result.
  h2 ^= (h1 ^ (h1 >> 13)) * 3266489909u;
  std::string out;
  appendHex8(out, h2);
  appendHex8(out, h1);
  return out;
}

}  // namespace moasem
