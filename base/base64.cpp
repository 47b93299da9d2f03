/*
 * Converts between bytes and Base64 text by regrouping bits: three bytes form 24 bits, written as
 * four 6-bit symbols. Encoding uses the alphabet table and decoding its inverse, sextet, so the
 * two must stay in step.
 */
#include "base/base64.h"

namespace moasem {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Padding also gives -1, so any '=' not stripped beforehand makes decoding fail.
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool isAsciiWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

}  // namespace

std::string base64Encode(ByteView bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // The missing low bits are zero: the byte 0x4D splits into 19 and 16, written "TQ==".
    std::uint32_t n = std::uint32_t{bytes[i]} << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
  std::string symbols;
  symbols.reserve(text.size());
  for (char c : text)
    if (!isAsciiWhiteSpace(c)) symbols += c;
  // Padding is removed only from a complete length, so "TQ==" and "TQ" decode but "TQ=" fails at
  // its '='.
  if (symbols.size() % 4 == 0 && !symbols.empty()) {
    // At most two padding characters, only at the end.
    std::size_t pad = 0;
    while (pad < 2 && symbols[symbols.size() - 1 - pad] == '=') ++pad;
    symbols.resize(symbols.size() - pad);
  }
  if (symbols.size() % 4 == 1) return std::nullopt;
  Bytes out;
  out.reserve(symbols.size() * 3 / 4);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : symbols) {
    int v = sextet(c);
    if (v < 0) return std::nullopt;
    // Old bits shifted out at the top were already written; at most 12 are pending.
    buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
    }
  }
  // Two or four leftover bits are dropped unchecked, so "TR" decodes like "TQ". Empty input gives
  // empty bytes, not none.
  return out;
}

}  // namespace moasem
