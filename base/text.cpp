#include "base/text.h"

#include "base/utf8.h"

namespace moasem {
namespace {

bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Length of the trimmable space that `text` starts with at `pos` (0 if none):
// ASCII white space, U+00A0 (C2 A0), U+3000 (E3 80 80) or U+FEFF (EF BB BF).
std::size_t spaceAt(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const std::size_t left = text.size() - pos;
  const unsigned char c = byte(pos);
  if (c < 0x80) return isAsciiSpace(static_cast<char>(c)) ? 1 : 0;
  if (c == 0xC2) return left >= 2 && byte(pos + 1) == 0xA0 ? 2 : 0;
  if (c == 0xE3) return left >= 3 && byte(pos + 1) == 0x80 && byte(pos + 2) == 0x80 ? 3 : 0;
  if (c == 0xEF) return left >= 3 && byte(pos + 1) == 0xBB && byte(pos + 2) == 0xBF ? 3 : 0;
  return 0;
}

// Length of the trimmable space that `text` ends with (0 if none).
std::size_t spaceBefore(std::string_view text) {
  const std::size_t n = text.size();
  const auto byte = [&](std::size_t fromEnd) { return static_cast<unsigned char>(text[n - fromEnd]); };
  const unsigned char c = byte(1);
  if (c < 0x80) return isAsciiSpace(static_cast<char>(c)) ? 1 : 0;
  if (c == 0xA0) return n >= 2 && byte(2) == 0xC2 ? 2 : 0;
  if (c == 0x80) return n >= 3 && byte(2) == 0x80 && byte(3) == 0xE3 ? 3 : 0;
  if (c == 0xBF) return n >= 3 && byte(2) == 0xBB && byte(3) == 0xEF ? 3 : 0;
  return 0;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view asChars(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

}  // namespace

bool isNormalizationStable(std::string_view utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    // Only EA B0 80 (U+AC00) … ED 9E A3 (U+D7A3) may follow.
    if (*p < 0xEA || *p > 0xED || end - p < 3) return false;
    if ((p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return false;
    const char32_t codePoint = (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    if (!isHangulSyllable(codePoint)) return false;
    p += 3;
  }
  return true;
}

std::string nfkc(std::string_view text) {
  if (isNormalizationStable(text)) return std::string(text);
  return services().text->nfkc(text);
}

std::string nfc(std::string_view text) {
  if (isNormalizationStable(text)) return std::string(text);
  return services().text->nfc(text);
}

std::string toLower(std::string_view text) {
  // Hangul syllables have no case, so only the ASCII letters change.
  if (isNormalizationStable(text)) return asciiLower(text);
  return services().text->lower(text);
}

int collate(std::string_view a, std::string_view b) { return services().text->collate(a, b); }

bool collateLess(std::string_view a, std::string_view b) { return collate(a, b) < 0; }

std::string_view trimView(std::string_view text) {
  if (text.empty()) return text;
  // Most cells neither begin with a byte that can start a space nor end with
  // one that can end it.
  const auto first = static_cast<unsigned char>(text.front()), last = static_cast<unsigned char>(text.back());
  const bool mayBegin = first <= 0x20 || first == 0xC2 || first == 0xE3 || first == 0xEF;
  const bool mayEnd = last <= 0x20 || last == 0xA0 || last == 0x80 || last == 0xBF;
  if (!mayBegin && !mayEnd) return text;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t space = spaceAt(text, start);
    if (space == 0) break;
    start += space;
  }
  text.remove_prefix(start);
  while (!text.empty()) {
    const std::size_t space = spaceBefore(text);
    if (space == 0) break;
    text.remove_suffix(space);
  }
  return text;
}

std::string trim(std::string_view text) { return std::string(trimView(text)); }

bool isValidUtf8(std::string_view bytes) { return isWellFormedUtf8(bytes); }

namespace {

// Length of the control character at `pos`, 0 when there is none.
std::size_t controlAt(std::string_view text, std::size_t pos) {
  const auto c = static_cast<unsigned char>(text[pos]);
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r' ? 0 : 1;
  if (c == 0x7F) return 1;
  if (c == 0xC2 && pos + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[pos + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

}  // namespace

std::string withoutControlCharacters(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && controlAt(text, pos) == 0) ++pos;
  if (pos == text.size()) return std::string(text);
  std::string out(text.substr(0, pos));
  while (pos < text.size()) {
    const std::size_t control = controlAt(text, pos);
    if (control) {
      pos += control;
    } else {
      out += text[pos];
      ++pos;
    }
  }
  return out;
}

namespace {

// Bytes that replaceMalformedUtf8 turns into U+FFFD.
std::int64_t countMalformedUtf8(std::string_view text) {
  std::int64_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (nextCodePoint(text, pos) == kReplacementCharacter && pos - start == 1) ++count;
  }
  return count;
}

}  // namespace

std::int64_t replacementCharacterCount(std::string_view text) {
  std::int64_t count = 0;
  for (std::size_t at = text.find("\xEF\xBF\xBD"); at != std::string_view::npos; at = text.find("\xEF\xBF\xBD", at + 3)) ++count;
  return count;
}

DecodedDonationText decodeDonationBytes(ByteView bytes) {
  const std::string_view chars = asChars(bytes);
  DecodedDonationText decoded;
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    decoded.encoding = "utf-16le";
    decoded.text = services().text->decode(bytes.subspan(2), LegacyEncoding::Utf16Le);
    decoded.replaced = replacementCharacterCount(decoded.text);
  } else if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    decoded.encoding = "utf-16be";
    decoded.text = services().text->decode(bytes.subspan(2), LegacyEncoding::Utf16Be);
    decoded.replaced = replacementCharacterCount(decoded.text);
  } else if (chars.starts_with(kUtf8Bom)) {
    // The mark promises UTF-8; stray bytes become U+FFFD so that nothing
    // downstream ever holds malformed text.
    decoded.encoding = "utf-8";
    decoded.replaced = countMalformedUtf8(chars.substr(kUtf8Bom.size()));
    decoded.text = replaceMalformedUtf8(chars.substr(kUtf8Bom.size()));
  } else if (isValidUtf8(chars)) {
    decoded.encoding = "utf-8";
    decoded.text = std::string(chars);
  } else {
    // Neither strictly UTF-8 nor surely CP949: the reading that loses fewer
    // characters wins, so a UTF-8 file with one damaged byte keeps its
    // Korean instead of turning into CP949 mojibake. Ties go to CP949, what
    // Korean spreadsheet programs write.
    decoded.encoding = "cp949";
    decoded.text = services().text->decode(bytes, LegacyEncoding::Cp949);
    decoded.replaced = replacementCharacterCount(decoded.text);
    if (decoded.replaced > 0) {
      const std::int64_t malformed = countMalformedUtf8(chars);
      if (malformed < decoded.replaced) {
        decoded.encoding = "utf-8";
        decoded.replaced = malformed;
        decoded.text = replaceMalformedUtf8(chars);
      }
    }
  }
  if (std::string_view(decoded.text).starts_with(kUtf8Bom)) decoded.text.erase(0, kUtf8Bom.size());
  return decoded;
}

std::string decodeDonationText(ByteView bytes) { return decodeDonationBytes(bytes).text; }

}  // namespace moasem
