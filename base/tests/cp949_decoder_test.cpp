#include "base/native/cp949_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/native/iconv_decoder.h"

namespace moasem {
namespace {

std::string viaIconv(const Bytes& bytes) { return decodeWithIconv(bytes, LegacyEncoding::Cp949); }

// Every two-byte sequence, alone, before an ASCII byte, before another lead
// and cut short, gives what the converter gives when it runs over the input.
TEST(DecodeCp949, MatchesTheConverterOnEveryPair) {
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    Bytes all;
    for (unsigned next = 0; next < 0x100; ++next) {
      const auto l = static_cast<std::uint8_t>(lead), t = static_cast<std::uint8_t>(next);
      for (const Bytes& bytes : {Bytes{l, t}, Bytes{l, t, 'a'}, Bytes{l, t, l}, Bytes{'a', l}}) {
        ASSERT_EQ(decodeCp949(bytes), viaIconv(bytes)) << std::hex << lead << " " << next;
      }
      all.push_back(l);
      all.push_back(t);
    }
    ASSERT_EQ(decodeCp949(all), viaIconv(all)) << std::hex << lead;
  }
}

TEST(DecodeCp949, MatchesTheConverterOnMixedText) {
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  for (int round = 0; round < 200; ++round) {
    Bytes bytes;
    const int length = round % 50 + 1;
    for (int i = 0; i < length; ++i) {
      const std::uint8_t b = next();
      // Mostly ASCII and Hangul leads, as donation files are.
      bytes.push_back(b % 3 == 0 ? static_cast<std::uint8_t>('0' + b % 10) : b);
    }
    ASSERT_EQ(decodeCp949(bytes), viaIconv(bytes)) << round;
  }
  const std::string sample = "\xC8\xC4\xBF\xF8\xBD\xC3\xB0\xA3,\x81\x41,\xFF,\xC8";
  const Bytes bytes(sample.begin(), sample.end());
  EXPECT_EQ(decodeCp949(bytes), "후원시간,갂,\xEF\xBF\xBD,\xEF\xBF\xBD");
  EXPECT_EQ(decodeCp949({}), "");
}

}  // namespace
}  // namespace moasem
