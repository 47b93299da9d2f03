/*
 * Finds the first date in a text, with an optional clock time after it, and writes both into a
 * fixed 19-character form. Text already in that form is copied as it stands; the rest is scanned
 * from each position for year, month and day with separators between. Since every result has the
 * same width, comparing two as text compares them in time.
 */
#include "engine/import/donation_time.h"

#include <algorithm>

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
  // `p` may equal the length but not pass it, or substr throws.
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

// Writes one or two digits as two at `out`.
void put2(char* out, std::string_view digits) {
  out[0] = digits.size() == 1 ? '0' : digits[0];
  out[1] = digits.back();
}

// "YYYY-MM-DD HH:MM:SS" exactly, as most exports write it: already sortable.
bool isSortableAsWritten(std::string_view s) {
  if (s.size() != 19) return false;
  for (std::size_t i = 0; i < 19; ++i) {
    const char c = s[i];
    const bool ok = i == 4 || i == 7 ? c == '-' : i == 10 ? c == ' ' : i == 13 || i == 16 ? c == ':' : isAsciiDigit(c);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::optional<SortableTime> sortableDonationTime(std::string_view s) {
  if (isSortableAsWritten(s)) {
    SortableTime time;
    std::copy(s.begin(), s.end(), time.chars.begin());
    return time;
  }
  // Each position is tried as the year's start, so leading text or digits do no harm:
  // "12026-03-01" fails at the first digit and matches from the second.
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

    SortableTime time;
    char* out = time.chars.data();
    // Starting from zeros leaves unread parts at 00: "2026년 3월 1일 20:15" becomes "2026-03-01
    // 20:15:00".
    constexpr std::string_view kLayout = "0000-00-00 00:00:00";
    std::copy(kLayout.begin(), kLayout.end(), out);
    std::copy_n(s.data() + start, 4, out);
    put2(out + 5, month);
    put2(out + 8, day);
    std::size_t q = p;
    while (q < s.size() && !isAsciiDigit(s[q])) ++q;
    // Something must stand between day and hour, so a digit directly after a two-digit day is not
    // read as a time.
    if (q > p) {
      std::size_t hourLen = digitsAt(s, q, 2);
      // Hour and minute are taken together or not at all: "20:5" lacks a two-digit minute and
      // leaves 00:00:00.
      if (hourLen && q + hourLen < s.size() && s[q + hourLen] == ':' && digitsAt(s, q + hourLen + 1, 2) == 2) {
        put2(out + 11, s.substr(q, hourLen));
        std::size_t m = q + hourLen + 1;
        put2(out + 14, s.substr(m, 2));
        std::size_t c = m + 2;
        if (c < s.size() && s[c] == ':' && digitsAt(s, c + 1, 2) == 2) put2(out + 17, s.substr(c + 1, 2));
      }
    }
    return time;
  }
  return std::nullopt;
}

std::optional<std::string> normalizeDonationTime(std::string_view text) {
  auto time = sortableDonationTime(text);
  if (!time) return std::nullopt;
  return std::string(time->view());
}

}  // namespace moasem
