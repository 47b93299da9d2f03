/*
 * Counts a text in several units and measures one of them against a limit. countCharacters first
 * unifies line breaks, then makes one pass over code points for bytes, lines and words, and a
 * second over grapheme clusters for the characters people see. countLimit works on the finished
 * counts.
 */
#include "engine/office/character_count.h"

#include "base/services.h"
#include "engine/common/code_points.h"
#include "engine/common/won_text.h"

namespace moasem {
namespace {

// CR LF becomes one line feed and so does a lone CR: "\r\r\n" gives two.
std::string withLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

}  // namespace

CharacterCount countCharacters(std::string_view raw) {
  std::string text = withLineFeeds(raw);
  CharacterCount count;
  // Taken after line breaks are unified, so CR LF adds one byte, not two.
  count.utf8 = static_cast<std::int64_t>(text.size());
  if (text.empty()) return count;

  bool inWord = false;
  // Lines are breaks plus one, so a trailing break opens another line: "a\n" has 2.
  count.lines = 1;
  for (char32_t c : decodeCodePoints(text)) {
    count.euckr += c < 0x80 ? 1 : 2;
    if (c == U'\n') ++count.lines;
    bool space = isWhiteSpaceCodePoint(c);
    // A word is counted at its first character, where white space or the start of the text gives
    // way to something else.
    if (!space && !inWord) ++count.words;
    inWord = !space;
  }

  std::size_t at = 0;
  // The lengths are used as byte counts to step through `text`. Four bytes are enough to hold any
  // one UTF-8 code point, and only the first one decoded is looked at.
  for (std::uint32_t length : services().text->graphemeLengths(text)) {
    ++count.withSpaces;
    // A cluster is white space when it begins with a white-space code point
    // (a space followed by a combining mark still reads as a space).
    std::vector<char32_t> first = decodeCodePoints(std::string_view(text).substr(at, length >= 4 ? 4 : length));
    if (first.empty() || !isWhiteSpaceCodePoint(first.front())) ++count.noSpaces;
    at += length;
  }
  return count;
}

std::optional<CountLimit> countLimit(const CharacterCount& count, std::string_view limitText, CountBasis basis) {
  std::int64_t limit = 0;
  std::size_t digits = 0;
  for (char c : limitText) {
    // Anything but digits is skipped, so "1,000" reads as 1000.
    if (c < '0' || c > '9') continue;
    if (digits == kCountLimitDigits) break;
    limit = limit * 10 + (c - '0');
    // Leading zeros do not use up the digit allowance: "0000000500" still gives 500. The cap keeps
    // the limit at 9999999 or below.
    if (limit > 0) ++digits;
  }
  if (limit <= 0) return std::nullopt;
  CountLimit out;
  out.limit = limit;
  // The byte basis uses the count with two bytes per non-ASCII character, not the UTF-8 size.
  out.count = basis == CountBasis::withSpaces ? count.withSpaces : basis == CountBasis::noSpaces ? count.noSpaces : count.euckr;
  out.left = limit - out.count;
  const char* unit = basis == CountBasis::bytes ? "바이트" : "자";
  std::int64_t k = out.left >= 0 ? out.left : -out.left;
  out.text = groupedDigits(k) + unit + (out.left >= 0 ? " 남았어요" : " 넘었어요") + " · " + groupedDigits(out.count) + " / " + groupedDigits(limit);
  return out;
}

}  // namespace moasem
