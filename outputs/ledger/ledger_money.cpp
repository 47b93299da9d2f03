/*
 * Reads the text of an amount cell as a whole number, or as nothing. parseLedgerMoney strips the
 * text with cleaned, deals with bracketed negatives itself and hands the rest to parsePlainNumber,
 * which refuses leftover characters.
 */
#include "outputs/ledger/ledger_money.h"

#include <string>

#include "engine/common/code_points.h"

namespace moasem::ledger {
namespace {

// Above this a cell is not an amount anyone pays (and the sum of a column
// of them still fits 64 bits).
constexpr std::int64_t kMaxAmount = 1'000'000'000'000'000;  // 10^15

std::string cleaned(std::string_view text) {
  std::string out;
  for (char32_t c : decodeCodePoints(text)) {
    // These are dropped wherever they stand, not just at the ends, so "1 200원" becomes "1200".
    if (isWhiteSpaceCodePoint(c) || c == U',' || c == U'원' || c == U'₩' || c == U'개') continue;
    if (c == U'\u2212' || c == U'\u2013') c = U'-';
    appendCodePoint(out, c);
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "-12.5" style: optional minus, digits, optionally "." and digits.
std::optional<std::int64_t> parsePlainNumber(std::string_view s) {
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  std::size_t dot = s.find('.');
  std::string_view whole = s.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : s.substr(dot + 1);
  // Digits are needed on both sides of a point: ".5", "5." and a lone "-" give no value.
  if (whole.empty()) return std::nullopt;
  if (dot != std::string_view::npos && fraction.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : whole) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value stays far below the 64-bit limit however long the text
    // is.
    if (value > kMaxAmount) return std::nullopt;
  }
  for (char c : fraction)
    if (!isDigit(c)) return std::nullopt;
  // The first decimal alone decides, and the sign comes after: "-12.5" goes 12, 13, −13, while
  // "12.49" stays 12.
  if (!fraction.empty() && fraction.front() >= '5') ++value;
  return negative ? -value : value;
}

}  // namespace

std::optional<std::int64_t> parseLedgerMoney(std::string_view text) {
  std::string s = cleaned(text);
  if (s.empty()) return std::nullopt;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    std::string_view inner = std::string_view(s).substr(1, s.size() - 2);
    // Brackets already mean negative, so "(-5)" is refused; otherwise the two signs would cancel
    // to 5.
    if (!inner.empty() && inner.front() == '-') return std::nullopt;
    auto value = parsePlainNumber(inner);
    if (!value) return std::nullopt;
    return -*value;
  }
  return parsePlainNumber(s);
}

}  // namespace moasem::ledger
