#include "engine/import/donation_time.h"

#include "engine/import/import_text.h"

namespace moasem {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t skipSpaces(std::string_view s, std::size_t p) {
  while (p < s.size() && isSpace(s[p])) ++p;
  return p;
}

// One of the ASCII separators or the given Hangul unit word.
std::size_t separatorAt(std::string_view s, std::size_t p, std::string_view word) {
  if (p < s.size() && (s[p] == '-' || s[p] == '.' || s[p] == '/')) return 1;
  if (s.substr(p, word.size()) == word) return word.size();
  return 0;
}

// 1 to 2 digits (greedy) at p; returns the count.
std::size_t digitsAt(std::string_view s, std::size_t p, std::size_t most) {
  std::size_t n = 0;
  while (n < most && p + n < s.size() && isAsciiDigit(s[p + n])) ++n;
  return n;
}

std::string pad2(std::string_view digits) { return digits.size() == 1 ? "0" + std::string(digits) : std::string(digits); }

}  // namespace

std::optional<std::string> normalizeDonationTime(std::string_view s) {
  for (std::size_t start = 0; start + 4 <= s.size(); ++start) {
    if (digitsAt(s, start, 4) != 4) continue;
    std::size_t p = skipSpaces(s, start + 4);
    std::size_t sep = separatorAt(s, p, "년");
    if (!sep) continue;
    p = skipSpaces(s, p + sep);
    std::size_t monthLen = digitsAt(s, p, 2);
    if (!monthLen) continue;
    std::string_view month = s.substr(p, monthLen);
    p = skipSpaces(s, p + monthLen);
    sep = separatorAt(s, p, "월");
    if (!sep) continue;
    p = skipSpaces(s, p + sep);
    std::size_t dayLen = digitsAt(s, p, 2);
    if (!dayLen) continue;
    std::string_view day = s.substr(p, dayLen);
    p += dayLen;

    std::string hour = "00", minute = "00", second = "00";
    std::size_t q = p;
    while (q < s.size() && !isAsciiDigit(s[q])) ++q;
    if (q > p) {
      std::size_t hourLen = digitsAt(s, q, 2);
      if (hourLen && q + hourLen < s.size() && s[q + hourLen] == ':' && digitsAt(s, q + hourLen + 1, 2) == 2) {
        hour = pad2(s.substr(q, hourLen));
        std::size_t m = q + hourLen + 1;
        minute = std::string(s.substr(m, 2));
        std::size_t c = m + 2;
        if (c < s.size() && s[c] == ':' && digitsAt(s, c + 1, 2) == 2) second = std::string(s.substr(c + 1, 2));
      }
    }
    return std::string(s.substr(start, 4)) + "-" + pad2(month) + "-" + pad2(day) + " " + hour + ":" + minute + ":" + second;
  }
  return std::nullopt;
}

}  // namespace moasem
