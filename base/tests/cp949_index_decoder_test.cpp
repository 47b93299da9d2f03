#include "base/cp949_index_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/native/cp949_decoder.h"

namespace moasem {
namespace {

// The index as the native decoder reads each pair: what the WASM host hands
// over is the same standard's table.
std::vector<std::uint16_t> nativeIndex() {
  std::vector<std::uint16_t> index(kCp949IndexSize);
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
    for (unsigned trail = 0x41; trail <= 0xFE; ++trail) {
      const std::string read = decodeCp949(Bytes{static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)});
      if (read == "\xEF\xBF\xBD" || read.size() < 2) continue;
      const auto* p = reinterpret_cast<const unsigned char*>(read.data());
      const std::uint32_t cp =
          read.size() == 2 ? ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu) : ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
      if (read.size() <= 3) index[(lead - 0x81) * kCp949IndexTrails + (trail - 0x41)] = static_cast<std::uint16_t>(cp);
    }
  return index;
}

TEST(DecodeCp949WithIndex, ReadsEveryPairAsTheNativeDecoder) {
  const std::vector<std::uint16_t> index = nativeIndex();
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    Bytes all;
    for (unsigned next = 0; next < 0x100; ++next) {
      const Bytes pair{static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(next)};
      ASSERT_EQ(decodeCp949WithIndex(pair, index.data()), decodeCp949(pair)) << std::hex << lead << " " << next;
      all.insert(all.end(), pair.begin(), pair.end());
      all.push_back('a');
    }
    all.push_back(static_cast<std::uint8_t>(lead));  // cut short at the end
    ASSERT_EQ(decodeCp949WithIndex(all, index.data()), decodeCp949(all)) << std::hex << lead;
  }
}

TEST(DecodeCp949WithIndex, StrayBytesAndLongAsciiRuns) {
  std::vector<std::uint16_t> index(kCp949IndexSize);
  index[(0xB0 - 0x81) * kCp949IndexTrails + (0xA1 - 0x41)] = 0xAC00;  // 가
  const auto bytes = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"plain ascii longer than one word", "plain ascii longer than one word"},
      {"\xB0\xA1", "가"},
      {"12345678\xB0\xA1"
       "abc",
       "12345678가abc"},
      {"\xB0\x41",
       "\xEF\xBF\xBD"
       "A"},                                     // an ASCII byte after an unreadable lead is read again
      {"\xB0\xA2", "\xEF\xBF\xBD"},              // a pair the index does not know is one U+FFFD
      {"\x80\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // no lead at all
      {"a\xB0", "a\xEF\xBF\xBD"},                // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(decodeCp949WithIndex(bytes(c.in), index.data()), c.out) << c.in;
}

}  // namespace
}  // namespace moasem
