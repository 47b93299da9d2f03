#include "engine/import/import_text.h"

#include "base/text.h"
#include "base/utf8.h"
#include "engine/common/code_points.h"

namespace moasem {

namespace {
// Larger amounts are not donations but broken cells; refusing them also keeps
// every sum of a file far from 64-bit overflow.
constexpr std::int64_t kMaxCellInteger = 999'999'999'999'999;
}  // namespace

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool equalsAsciiCi(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool containsAsciiCi(std::string_view haystack, std::string_view needle) { return asciiLower(haystack).find(needle) != std::string::npos; }

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool isBlankText(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!isWhiteSpaceCodePoint(nextCodePoint(text, pos))) return false;
  }
  return true;
}

std::string collapseBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool pendingSpace = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t start = pos;
    char32_t cp = nextCodePoint(text, pos);
    if (isWhiteSpaceCodePoint(cp)) {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out.push_back(' ');
    pendingSpace = false;
    out.append(text.substr(start, pos - start));
  }
  return out;
}

// Reads the cell in one pass, skipping the removed characters as it goes;
// the first kept character that cannot continue the number ends it.
std::optional<std::int64_t> readCellInteger(std::string_view cell) {
  // Most cells are plain digits, short enough not to overflow.
  if (!cell.empty() && cell.size() <= 15) {
    std::int64_t plain = 0;
    std::size_t i = 0;
    for (; i < cell.size() && isAsciiDigit(cell[i]); ++i) plain = plain * 10 + (cell[i] - '0');
    if (i == cell.size()) return plain;
  }
  enum class State { start, afterSign, digits } state = State::start;
  bool negative = false;
  std::int64_t value = 0;
  std::size_t pos = 0;
  while (pos < cell.size()) {
    const auto byte = static_cast<unsigned char>(cell[pos]);
    char c = 0;  // the kept ASCII character, 0 for any other kept character
    if (byte < 0x80) {
      ++pos;
      if (byte == ',' || byte == ' ' || (byte >= 0x09 && byte <= 0x0D)) continue;  // ASCII white space
      c = static_cast<char>(byte);
    } else {
      const char32_t cp = nextCodePoint(cell, pos);
      if (cp == U'\u20A9' || cp == U'원' || isWhiteSpaceCodePoint(cp)) continue;
    }
    if (isAsciiDigit(c)) {
      state = State::digits;
      value = value * 10 + (c - '0');
      if (value > kMaxCellInteger) return std::nullopt;
    } else if (state == State::digits) {
      break;
    } else if (state == State::start && (c == '-' || c == '+')) {
      negative = c == '-';
      state = State::afterSign;
    } else {
      return std::nullopt;
    }
  }
  if (state != State::digits) return std::nullopt;
  return negative ? -value : value;
}

bool isTotalWord(std::string_view cell) {
  std::string_view t = trimView(cell);
  // "sum" has three bytes, "total" five, each Hangul word six.
  if (t.size() != 3 && t.size() != 5 && t.size() != 6) return false;
  return t == "총합" || t == "합계" || t == "소계" || equalsAsciiCi(t, "total") || equalsAsciiCi(t, "sum");
}

}  // namespace moasem
