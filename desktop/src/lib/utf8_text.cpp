#include "desktop/src/lib/utf8_text.h"

#include <utility>

namespace moasem {
namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence at s[i] and whether it is well formed. An ill-formed
// one covers its longest valid prefix (at least one byte), which then becomes
// one U+FFFD: overlong forms, surrogates and values above U+10FFFF included.
std::pair<std::size_t, bool> sequenceAt(std::string_view s, std::size_t i) {
  unsigned char c = s[i];
  if (c < 0x80) return {1, true};
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return {1, false};
  }
  std::size_t k = 1;
  for (; k < n && i + k < s.size(); ++k) {
    unsigned char next = s[i + k];
    bool fits = k == 1 ? (next >= lo && next <= hi) : isContinuation(next);
    if (!fits) break;
  }
  return {k, k == n};
}
}  // namespace

std::string decodeUtf8Lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto [length, valid] = sequenceAt(bytes, i);
    if (valid) out.append(bytes.substr(i, length));
    else out += kReplacement;
    i += length;
  }
  return out;
}

std::string_view trimAsciiSpace(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace moasem
