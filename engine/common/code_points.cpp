/*
 * Gives text rules a code-point view of UTF-8, leaving the byte work to base/utf8. The white-space
 * test is shared by the callers that split or strip text.
 */
#include "engine/common/code_points.h"

#include "base/utf8.h"

namespace moasem {

// The UTF-8 work is base/utf8's; these are the code-point views of it the
// engine's text rules use.
std::vector<char32_t> decodeCodePoints(std::string_view text) {
  std::vector<char32_t> out;
  // The byte count is enough room, as a code point takes at least one byte. The loop relies on
  // nextCodePoint moving pos forward.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out.push_back(nextCodePoint(text, pos));
  return out;
}

void appendCodePoint(std::string& out, char32_t c) { appendUtf8(out, c); }

std::string encodeCodePoints(const std::vector<char32_t>& codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints) appendUtf8(out, c);
  return out;
}

std::size_t codePointLength(std::string_view text) { return countCodePoints(text); }

bool isWhiteSpaceCodePoint(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF: return true;
    // U+200B, the zero-width space, lies just past this range and does not count as white space.
    default: return c >= 0x2000 && c <= 0x200A;
  }
}

std::string removeWhiteSpace(std::string_view text) {
  bool ascii = true;
  for (char ch : text)
    if (static_cast<unsigned char>(ch) >= 0x80) ascii = false;
  std::string out;
  out.reserve(text.size());
  // Bytes may be tested singly only in pure ASCII. In "à" (C3 A0) the second byte would otherwise
  // pass for the no-break space U+00A0.
  if (ascii) {
    for (char ch : text)
      if (!isWhiteSpaceCodePoint(static_cast<unsigned char>(ch))) out.push_back(ch);
    return out;
  }
  for (char32_t c : decodeCodePoints(text))
    if (!isWhiteSpaceCodePoint(c)) appendCodePoint(out, c);
  return out;
}

}  // namespace moasem
