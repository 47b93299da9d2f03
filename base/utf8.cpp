/*
 * Reads and writes UTF-8 one code point at a time. The reading functions depend on
 * wellFormedSequence, the single place that decides what counts as valid. The functions that walk
 * through malformed text reach it through nextCodePoint, which turns a failure into U+FFFD and a
 * one-byte step, so counting, cutting and repairing agree on where characters begin. Nothing is
 * kept between calls.
 */
#include "base/utf8.h"

namespace moasem {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed sequence at `pos` and its code point, or 0 when
// the bytes there are not one (RFC 3629 table of well-formed sequences).
std::size_t wellFormedSequence(std::string_view text, std::size_t pos, char32_t& codePoint) {
  // Reads without a bounds check, so each use past byte 0 must come after a test of `left`; the
  // short-circuit order in the conditions below provides that.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const std::size_t left = text.size() - pos;
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) {
    codePoint = b0;
    return 1;
  }
  // 0x80–0xBF are continuations without a lead, 0xC0 and 0xC1 could only begin overlong forms, and
  // leads above 0xF4 would pass U+10FFFF.
  if (b0 < 0xC2 || b0 > 0xF4) return 0;
  if (b0 < 0xE0) {
    if (left < 2 || !isContinuation(byte(1))) return 0;
    codePoint = (char32_t(b0 & 0x1F) << 6) | (byte(1) & 0x3F);
    return 2;
  }
  if (b0 < 0xF0) {
    if (left < 3 || !isContinuation(byte(1)) || !isContinuation(byte(2))) return 0;
    const unsigned char b1 = byte(1);
    if (b0 == 0xE0 && b1 < 0xA0) return 0;  // overlong
    if (b0 == 0xED && b1 > 0x9F) return 0;  // surrogate
    // EA B0 80 gives 0xA000 | 0x0C00 | 0 = U+AC00.
    codePoint = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | (byte(2) & 0x3F);
    return 3;
  }
  if (left < 4 || !isContinuation(byte(1)) || !isContinuation(byte(2)) || !isContinuation(byte(3))) return 0;
  const unsigned char b1 = byte(1);
  if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
  if (b0 == 0xF4 && b1 > 0x8F) return 0;  // above U+10FFFF
  codePoint = (char32_t(b0 & 0x07) << 18) | (char32_t(b1 & 0x3F) << 12) | (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
  return 4;
}

}  // namespace

// Moves `pos` by at least one byte even on failure, which is what makes the loops below end. A
// U+FFFD really present in the text returns the same value but moves `pos` by three.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
  char32_t codePoint = 0;
  const std::size_t length = wellFormedSequence(text, pos, codePoint);
  if (length == 0) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += length;
  return codePoint;
}

char32_t lastCodePoint(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t start = text.size() - 1;
  // A sequence is at most four bytes: step back over up to three continuations.
  while (start > 0 && text.size() - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
  std::size_t pos = start;
  char32_t codePoint = nextCodePoint(text, pos);
  // The decoded sequence must reach the end exactly. For "A" followed by a stray 0x80 the step
  // back lands on "A", decoding stops one byte short, and the answer is U+FFFD.
  return pos == text.size() ? codePoint : kReplacementCharacter;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacementCharacter;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::size_t countCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) nextCodePoint(text, pos);
  return count;
}

// Returns a view into the caller's bytes, cut between sequences; a malformed byte uses up one of
// `count`.
std::string_view firstCodePoints(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) nextCodePoint(text, pos);
  return text.substr(0, pos);
}

bool isWellFormedUtf8(std::string_view text) {
  char32_t ignored = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const std::size_t length = wellFormedSequence(text, pos, ignored);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::string replaceMalformedUtf8(std::string_view text) {
  if (isWellFormedUtf8(text)) return std::string(text);
  std::string out;
  // A replaced byte grows from one to three, so the extra 16 bytes cover eight replacements before
  // the string may have to grow.
  out.reserve(text.size() + 16);
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t codePoint = nextCodePoint(text, pos);
    // A genuine U+FFFD also lands here and is written back as its own three bytes.
    if (codePoint == kReplacementCharacter) appendUtf8(out, codePoint);
    else out.append(text.substr(start, pos - start));
  }
  return out;
}

}  // namespace moasem
