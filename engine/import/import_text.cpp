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

bool containsAsciiCi(std::string_view haystack, std::string_view needle) {
  return asciiLower(haystack).find(needle) != std::string::npos;
}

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

std::optional<std::int64_t> readCellInteger(std::string_view cell) {
  std::string cleaned;
  cleaned.reserve(cell.size());
  std::size_t pos = 0;
  while (pos < cell.size()) {
    std::size_t start = pos;
    char32_t cp = nextCodePoint(cell, pos);
    if (cp == U',' || cp == U'\u20A9' || cp == U'원' || isWhiteSpaceCodePoint(cp)) continue;
    cleaned.append(cell.substr(start, pos - start));
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < cleaned.size() && (cleaned[i] == '-' || cleaned[i] == '+')) {
    negative = cleaned[i] == '-';
    ++i;
  }
  if (i >= cleaned.size() || !isAsciiDigit(cleaned[i])) return std::nullopt;
  std::int64_t value = 0;
  for (; i < cleaned.size() && isAsciiDigit(cleaned[i]); ++i) {
    value = value * 10 + (cleaned[i] - '0');
    if (value > kMaxCellInteger) return std::nullopt;
  }
  return negative ? -value : value;
}

bool isTotalWord(std::string_view cell) {
  std::string_view t = trimView(cell);
  return t == "총합" || t == "합계" || t == "소계" || equalsAsciiCi(t, "total") || equalsAsciiCi(t, "sum");
}

}  // namespace moasem
