/*
 * Supplies random values, digests, encodings and a constant-time comparison on top of OpenSSL.
 * Binary data travels as raw bytes in std::string, so the output of sha256, hmacSha256 and
 * randomBytes needs encoding before it goes into text. Codes and UUIDs both draw on randomBytes
 * and so share its exception when the generator fails.
 */
#include "account/server/src/crypto_util.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace moasem::account {

std::string randomBytes(size_t count) {
  std::string out(count, '\0');
  if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    throw std::runtime_error("secure random source failed");
  }
  return out;
}

std::string base64UrlEncode(std::string_view bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  // The exact unpadded length: 1, 2 and 3 bytes give 2, 3 and 4 symbols.
  out.reserve((bytes.size() * 4 + 2) / 3);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v =
        (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  // One byte left over makes two symbols, two bytes make three, with the missing low bits as zero.
  // The single byte 0xff becomes "_w".
  if (i + 1 == bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
  } else if (i + 2 == bytes.size()) {
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
  }
  return out;
}

// Accepts only the unpadded URL alphabet, so '=' is refused; empty text decodes to nothing and
// succeeds. On false, `out` may already hold the bytes before the bad symbol, so use it only after
// true.
bool base64UrlDecode(std::string_view text, std::string& out) {
  out.clear();
  unsigned buffer = 0;
  int bits = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '-') v = 62;
    else if (c == '_') v = 63;
    else return false;
    // Bits already written out are never cleared; they shift off the top of the unsigned value,
    // and only the lowest `bits` bits matter.
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    // Over four symbols the count runs 6, 12 to 4, 10 to 2, 8 to 0, which gives three bytes.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xff);
    }
  }
  // A lone trailing symbol, or leftover bits that are not zero, is not canonical.
  if (bits >= 6 || (buffer & ((1u << bits) - 1)) != 0) return false;
  return true;
}

std::string hexEncode(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string sha256(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return std::string(reinterpret_cast<char*>(digest), sizeof digest);
}

std::string hmacSha256(std::string_view key, std::string_view message) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
       &length);
  return std::string(reinterpret_cast<char*>(digest), length);
}

bool constantTimeEqual(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp needs equal lengths. This early return can reveal the length by its timing, but
  // not where the contents differ.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string randomDigits(int digits) {
  uint64_t range = 1;
  for (int i = 0; i < digits; ++i) range *= 10;
  // Rejection sampling keeps every code equally likely.
  const uint64_t limit = UINT32_MAX - (static_cast<uint64_t>(UINT32_MAX) + 1) % range;
  for (;;) {
    std::string bytes = randomBytes(4);
    uint32_t v = (static_cast<unsigned char>(bytes[0]) << 24) | (static_cast<unsigned char>(bytes[1]) << 16) |
                 (static_cast<unsigned char>(bytes[2]) << 8) | static_cast<unsigned char>(bytes[3]);
    // For six digits the limit is 4293999999, so the accepted values make up 4294 whole runs of
    // 1000000 and the remainder favours no code. Four random bytes cover ranges up to nine digits.
    if (v > limit) continue;
    std::string out = std::to_string(v % range);
    // Leading zeros are put back: 42 as a six-digit code is "000042".
    return std::string(static_cast<size_t>(digits) - out.size(), '0') + out;
  }
}

std::string randomUuid() {
  std::string b = randomBytes(16);
  // The high half of byte 6 becomes the version, 4, and the top two bits of byte 8 become the
  // variant 10, so 0xab in byte 6 turns into 0x4b.
  b[6] = static_cast<char>((b[6] & 0x0f) | 0x40);
  b[8] = static_cast<char>((b[8] & 0x3f) | 0x80);
  std::string hex = hexEncode(b);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

// Checks the shape alone, in either letter case; version and variant are not looked at.
bool isUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

}  // namespace moasem::account
