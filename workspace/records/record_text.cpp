/*
 * Cleans text and money values and builds record ids. Text is measured and cut in code points, not
 * bytes, so a multi-byte character such as 가 is kept or dropped whole.
 */
#include "workspace/records/record_text.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "engine/common/code_points.h"
#include "engine/common/json_clean.h"

namespace moasem {
namespace {
constexpr char kBase36[] = "0123456789abcdefghijklmnopqrstuvwxyz";
}

std::string cutToCodePoints(std::string_view text, std::size_t maxCodePoints) {
  auto points = decodeCodePoints(text);
  if (points.size() <= maxCodePoints) return std::string(text);
  points.resize(maxCodePoints);
  return encodeCodePoints(points);
}

// Leading and trailing runs also leave one space; trimming and cutting are up to the caller.
std::string collapseWhiteSpace(std::string_view text) {
  std::string out;
  bool inSpace = false;
  for (char32_t c : decodeCodePoints(text)) {
    if (isWhiteSpaceCodePoint(c)) {
      if (!inSpace) out += ' ';
      inSpace = true;
    } else {
      appendCodePoint(out, c);
      inSpace = false;
    }
  }
  return out;
}

std::int64_t roundedNonNegativeWon(const Json* value) {
  auto number = jsonFiniteNumber(value);
  if (!number || *number <= 0) return 0;
  // As Math.round does: floor(x + 0.5) would round 0.49999999999999994 up.
  double rounded = std::floor(*number);
  if (*number - rounded >= 0.5) rounded += 1;
  // The cap comes before the cast, which is undefined for a double too large for int64.
  if (rounded >= static_cast<double>(kMaxMoneyKrw)) return kMaxMoneyKrw;
  return static_cast<std::int64_t>(rounded);
}

std::string recordId(std::string_view prefix, std::int64_t nowMs, ByteView random) {
  std::string time;
  auto n = static_cast<std::uint64_t>(std::max<std::int64_t>(nowMs, 0));
  // Digits come out lowest first, hence the reversal: 71 gives "z", then "1", so "1z". The loop
  // runs at least once, so time 0 gives "0".
  do {
    time += kBase36[n % 36];
    n /= 36;
  } while (n > 0);
  std::reverse(time.begin(), time.end());
  std::string id(prefix);
  id += time;
  for (std::uint8_t b : random) id += kBase36[b % 36];
  return id;
}

}  // namespace moasem
