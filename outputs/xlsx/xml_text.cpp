/*
 * Passes text through one scanner, appendClean, which copies unchanged runs whole and stops at
 * bytes that need a decision. Malformed bytes are replaced, forbidden characters dropped, and the
 * remaining single-byte ones offered to an escape function. The public functions differ in that
 * escape function: one for element content, one for attributes, one that escapes nothing.
 * protectHexEscapes stands apart and does no XML escaping itself.
 */
#include "outputs/xlsx/xml_text.h"

#include <cstdint>

namespace moasem::xlsx {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at text[i] and its code point, or
// 0 when malformed (overlong forms and surrogates included).
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(i);
  // The leading one bits give the length: 0xEA is 11101010 and starts three bytes. A continuation
  // byte such as 0x80 fits no pattern and gives 0.
  std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > text.size()) return 0;
  if (len == 1) {
    cp = b0;
    return 1;
  }
  // Keeps the lead byte's payload bits: the mask is 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t value = b0 & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length, the smallest code point that needs that many bytes. C0 80 decodes to 0,
  // below 0x80, and is refused as overlong.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kMinimum[len] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  cp = value;
  return len;
}

bool allowedInXml(char32_t cp) {
  if (cp < 0x20) return cp == 0x9 || cp == 0xA || cp == 0xD;
  return cp != 0xFFFE && cp != 0xFFFF;
}

// Runs of characters that pass unchanged are appended whole: most cell text
// is plain ASCII or Hangul with nothing to escape.
template <class Escape>
void appendClean(std::string& out, std::string_view text, Escape escape) {
  // Text from `run` up to `i` has been accepted but not yet appended.
  std::size_t i = 0, run = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x80 && b != '&' && b != '<' && b != '>' && b != '"') {
      ++i;
      continue;
    }
    // A shortcut for decodeUtf8 and allowedInXml together, so its limits must agree with theirs.
    // What fails here is judged again below.
    if ((b & 0xF0) == 0xE0 && i + 2 < text.size()) {  // three bytes: Hangul and most CJK
      const unsigned char b1 = static_cast<unsigned char>(text[i + 1]), b2 = static_cast<unsigned char>(text[i + 2]);
      const char32_t c = (char32_t(b & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | char32_t(b2 & 0x3F);
      if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && c >= 0x800 && (c < 0xD800 || c > 0xDFFF) && c < 0xFFFE) {
        i += 3;
        continue;
      }
    }
    char32_t cp = 0;
    std::size_t len = decodeUtf8(text, i, cp);
    if (len > 1 && allowedInXml(cp)) {
      i += len;
      continue;
    }
    out.append(text.substr(run, i - run));
    // Skips a single byte, so good text after a broken sequence survives: E3 followed by "A" gives
    // U+FFFD and then "A".
    if (len == 0) {
      out += kReplacement;
      ++i;
    } else {
      // A forbidden character reaches this branch and is passed over without output. An escape
      // function returning false leaves the character to be written as it is.
      if (len == 1 && allowedInXml(cp) && !escape(out, static_cast<char>(cp))) out += static_cast<char>(cp);
      i += len;
    }
    run = i;
  }
  out.append(text.substr(run));
}

bool escapeText(std::string& out, char c) {
  switch (c) {
    case '&': out += "&amp;"; return true;
    case '<': out += "&lt;"; return true;
    case '>': out += "&gt;"; return true;
    case '\r': out += "&#13;"; return true;
    default: return false;
  }
}

bool escapeAttribute(std::string& out, char c) {
  switch (c) {
    case '"': out += "&quot;"; return true;
    case '\t': out += "&#9;"; return true;
    case '\n': out += "&#10;"; return true;
    default: return escapeText(out, c);
  }
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

void appendXmlText(std::string& out, std::string_view text) { appendClean(out, text, escapeText); }
void appendXmlAttribute(std::string& out, std::string_view text) { appendClean(out, text, escapeAttribute); }

std::string xmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendXmlText(out, text);
  return out;
}

std::string xmlAttribute(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendXmlAttribute(out, text);
  return out;
}

std::string cleanXmlChars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendClean(out, text, [](std::string&, char) { return false; });
  return out;
}

std::string protectHexEscapes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "_x0041_" becomes "_x005F_x0041_". The scan moves one character at a time, so an underscore
    // closing one such group can also open the next.
    bool looksEscaped = text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && isHex(text[i + 2]) && isHex(text[i + 3]) &&
                        isHex(text[i + 4]) && isHex(text[i + 5]) && text[i + 6] == '_';
    if (looksEscaped) out += "_x005F";
    out += text[i];
  }
  return out;
}

}  // namespace moasem::xlsx
