#include "base/native/cp949_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/native/iconv_decoder.h"

namespace moasem {
namespace {

// The reference: the converter's reading of each pair on its own, with the
// browsers' rule for what cannot be read (one U+FFFD for a lead and a non-
// ASCII byte after it; an ASCII byte after a lead is read again on its own).
std::string viaIconv(const Bytes& bytes) {
  const std::string replacement = "\xEF\xBF\xBD";
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::uint8_t c = bytes[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x81 || c > 0xFE || i + 1 == bytes.size()) {
      out += replacement;
      ++i;
      continue;
    }
    const Bytes pair{c, bytes[i + 1]};
    const std::string read = decodeWithIconv(pair, LegacyEncoding::Cp949);
    const bool one = read.size() >= 2 && read.size() <= 3 && read != replacement &&
                     (static_cast<unsigned char>(read[0]) >= 0xE0 ? read.size() == 3 : read.size() == 2);
    if (one) {
      out += read;
      i += 2;
    } else {
      out += replacement;
      i += bytes[i + 1] >= 0x80 ? 2 : 1;
    }
  }
  return out;
}

// Every two-byte sequence, alone, before an ASCII byte, before another lead
// and cut short, gives what the reference gives.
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
  // Unreadable pairs: A2 E8 and 81 FF are one U+FFFD each; 81 5B keeps "[".
  const std::string unreadable = "\xA2\xE8|\x81\xFF|\x81[";
  EXPECT_EQ(decodeCp949(Bytes(unreadable.begin(), unreadable.end())), "\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD[");
  EXPECT_EQ(decodeCp949({}), "");
}

}  // namespace
}  // namespace moasem
