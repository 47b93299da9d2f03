/*
 * Formats won amounts by grouping the digits of the unsigned magnitude and adding sign and unit
 * around them. Each public function builds on the one before it, so grouping and the minus sign
 * are decided in one place.
 */
#include "engine/common/won_text.h"

namespace moasem {
namespace {

std::string groupedMagnitude(std::uint64_t magnitude) {
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  // Length of the first group, 1 to 3: "1234567" has lead 1, so commas go before digits 1 and 4.
  std::size_t lead = digits.size() % 3;
  if (lead == 0) lead = 3;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i >= lead && (i - lead) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

// Magnitude without overflow for INT64_MIN.
std::uint64_t magnitudeOf(std::int64_t value) {
  return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace

std::string groupedDigits(std::int64_t value) {
  std::string grouped = groupedMagnitude(magnitudeOf(value));
  if (value >= 0) return grouped;
  std::string out = kMinusSign;
  out += grouped;
  return out;
}

std::string wonText(std::int64_t krw) { return groupedDigits(krw) + "원"; }

std::string signedWonText(std::int64_t krw) {
  // Zero gets no sign, and a negative amount already has its own from groupedDigits.
  if (krw > 0) {
    std::string out = "+";
    out += wonText(krw);
    return out;
  }
  return wonText(krw);
}

}  // namespace moasem
