/*
 * Checks the installed crypto service against published answers, then checks that altered or
 * mismatched input makes opening throw. The hex helpers turn the published text into bytes and
 * results back into text. The tests need a platform whose services include crypto.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/services.h"

namespace moasem {
namespace {

std::string hex(ByteView b) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (auto v : b) {
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}

// Reads two digits per byte; an odd last digit is dropped, so "abc" gives the single byte AB.
Bytes unhex(std::string_view h) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
  return out;
}

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

const Crypto& crypto() { return *services().crypto; }

// The 64-byte key is longer than one 32-byte SHA-256 result, so PBKDF2 has to compute and join two
// blocks.
TEST(Crypto, Sha256AndPbkdf2KnownAnswers) {
  EXPECT_EQ(hex(crypto().sha256(bytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // RFC 7914, section 11.
  EXPECT_EQ(hex(crypto().pbkdf2Sha256("passwd", bytes("salt"), 1, 64)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  // UTF-8 passwords go in as their bytes.
  EXPECT_EQ(crypto().pbkdf2Sha256("비밀번호", bytes("salt"), 2, 32).size(), 32u);
}

TEST(Crypto, AesGcmKnownAnswerWithTheTagAppended) {
  // NIST GCM test case 3 (no additional data).
  Bytes key = unhex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
  Bytes iv = unhex("cafebabefacedbaddecaf888");
  Bytes plain =
      unhex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255");
  Bytes sealed = crypto().aesGcmSeal(key, iv, plain);
  EXPECT_EQ(hex(sealed),
            "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad"
            "b094dac5d93471bdec1a502270e3cc6c");
  EXPECT_EQ(crypto().aesGcmOpen(key, iv, sealed), plain);
  // Empty plaintext seals to the tag alone, which must open to empty bytes and not count as a
  // failure.
  EXPECT_EQ(crypto().aesGcmOpen(key, iv, crypto().aesGcmSeal(key, iv, {})), Bytes{});

  struct Bad {
    const char* label;
    Bytes key;
    Bytes sealed;
  };
  Bytes flipped = sealed;
  // The last byte belongs to the tag, so the ciphertext stays intact and only the tag check can
  // notice the change.
  flipped.back() ^= 1;
  // Each entry is opened with the same iv and must end in std::runtime_error, whatever the cause.
  // Fifteen bytes cannot hold the 16-byte tag, so splitting it off would leave a negative
  // ciphertext length.
  const std::vector<Bad> bad = {{"tag changed", key, flipped},
                                {"shorter than a tag", key, Bytes(15, 0)},
                                {"other key", Bytes(32, 0), sealed},
                                {"short key", Bytes(16, 0), sealed}};
  for (const auto& b : bad) EXPECT_THROW(crypto().aesGcmOpen(b.key, iv, b.sealed), std::runtime_error) << b.label;
}

TEST(Crypto, RandomBytesDiffer) {
  EXPECT_EQ(crypto().randomBytes(0).size(), 0u);
  // Two equal draws of 16 bytes have a chance of 1 in 2^128, so a match means the generator
  // repeats itself.
  EXPECT_NE(crypto().randomBytes(16), crypto().randomBytes(16));
}

}  // namespace
}  // namespace moasem
