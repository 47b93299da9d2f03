/*
 * Writes percentages by rounding decimal text instead of doing arithmetic on the double. The
 * shortest text of the absolute value is split into integer and fraction digits, cut to two
 * decimals and, when needed, raised by one as a digit string. The sign is put back last.
 */
#include "engine/common/percent_text.h"

#include <cmath>
#include <cstdlib>

#include "base/json.h"
#include "engine/common/won_text.h"

namespace moasem {
namespace {

struct Decimal {
  std::string integer;   // at least one digit
  std::string fraction;  // possibly empty
};

// Reads "123.45", "1e-07", "1.5e+21" into integer and fraction digits.
Decimal toDecimal(const std::string& text) {
  std::string mantissa = text;
  long exponent = 0;
  auto e = text.find_first_of("eE");
  if (e != std::string::npos) {
    mantissa = text.substr(0, e);
    exponent = std::strtol(text.c_str() + e + 1, nullptr, 10);
  }
  std::string digits;
  long pointAt = -1;
  for (char c : mantissa) {
    if (c == '.') pointAt = static_cast<long>(digits.size());
    else if (c >= '0' && c <= '9') digits.push_back(c);
  }
  if (pointAt < 0) pointAt = static_cast<long>(digits.size());
  // The exponent moves the point within the digits: "1.5e+21" has digits "15" and the point at 1 +
  // 21 = 22, so 20 zeros are appended below.
  pointAt += exponent;
  if (pointAt <= 0) {
    // Leaves one zero before the point: "1.5e-07" puts it at -6, seven zeros go in front, and the
    // result is "0" and "00000015".
    digits.insert(0, static_cast<std::size_t>(-pointAt) + 1, '0');
    pointAt = 1;
  }
  if (pointAt > static_cast<long>(digits.size())) digits.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
  Decimal d{digits.substr(0, static_cast<std::size_t>(pointAt)), digits.substr(static_cast<std::size_t>(pointAt))};
  std::size_t nonZero = d.integer.find_first_not_of('0');
  d.integer = nonZero == std::string::npos ? "0" : d.integer.substr(nonZero);
  return d;
}

void incrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return;
    }
  }
  // Reached only when every digit was 9: "999" has become "000" and turns into "1000".
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string percentNumberText(double pct) {
  if (!std::isfinite(pct)) return "0";
  bool negative = pct < 0;
  Decimal d = toDecimal(formatShortestDouble(std::fabs(pct)));
  std::string fraction = d.fraction;
  // The third decimal alone decides a half-up rounding; later digits cannot change it.
  bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
  if (fraction.size() > 2) fraction.resize(2);
  fraction.resize(2, '0');
  // Integer and fraction are joined so that a carry crosses the point: 99.996 gives "9999", then
  // "10000", which splits into "100" and "00" and reads "100".
  std::string scaled = d.integer + fraction;
  if (roundUp) incrementDigits(scaled);
  std::string integer = scaled.substr(0, scaled.size() - 2);
  fraction = scaled.substr(scaled.size() - 2);
  std::size_t nonZero = integer.find_first_not_of('0');
  integer = nonZero == std::string::npos ? "0" : integer.substr(nonZero);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string out = integer;
  if (!fraction.empty()) out += "." + fraction;
  // Checked after rounding, so -0.001 gives "0" without a sign.
  if (negative && out != "0") out = kMinusSign + out;
  return out;
}

std::string percentText(double pct) { return percentNumberText(pct) + "%"; }

}  // namespace moasem
