/*
 * Checks base64 encoding against known pairs and a round trip, then checks which loosely written
 * or malformed texts the decoder accepts. A rejected text gives a result that tests false instead
 * of an exception.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/base64.h"

namespace moasem {
namespace {

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(Base64, EncodesAndDecodesLikeBtoaAndAtob) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // RFC 4648 test vectors.
  const std::vector<Case> cases = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(base64Encode(bytes(c.plain)), c.encoded) << c.plain;
    EXPECT_EQ(base64Decode(c.encoded), bytes(c.plain)) << c.encoded;
  }
  // Holds each byte value once, zero included. 256 is 85 groups of three plus one byte, so the
  // encoded text also ends in padding.
  const Bytes all = [] {
    Bytes b;
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
    return b;
  }();
  EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(Base64, ReadsWhatAtobReadsAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<std::string> plain;
  };
  // Padding may be left out, but if present it must complete a group of four: "Zg" passes, "Zm9v="
  // fails.
  const std::vector<Case> cases = {
      {"Zm8", "fo"},
      {"Zg", "f"},
      {" Zm9v\nYmFy ", "foobar"},
      {"Zm9v=", std::nullopt},
      {"Z", std::nullopt},
      {"Zg===", std::nullopt},
      {"Zm-v", std::nullopt},
      {"Zm9v_", std::nullopt},
      {"=Zm9", std::nullopt},
  };
  for (const auto& c : cases) {
    auto decoded = base64Decode(c.text);
    if (c.plain) EXPECT_EQ(decoded, bytes(*c.plain)) << c.text;
    else EXPECT_FALSE(decoded) << c.text;
  }
}

}  // namespace
}  // namespace moasem
