#include "base/cp949_index_decoder.h"

#include <bit>
#include <cstring>

namespace moasem {

std::string decodeCp949WithIndex(ByteView bytes, const std::uint16_t* index) {
  const unsigned char* in = bytes.data();
  const std::size_t n = bytes.size();
  // A pair grows by half at most and only a stray byte grows more (to three
  // bytes), so room is made as it goes.
  std::string text;
  text.resize(n + n / 2 + 16);
  char* out = text.data();
  char* end = text.data() + text.size();
  std::size_t i = 0;
  while (i < n) {
    if (end - out < 16) {
      const auto used = static_cast<std::size_t>(out - text.data());
      text.resize(text.size() * 2);
      out = text.data() + used;
      end = text.data() + text.size();
    }
    // ASCII eight bytes at a time: the word is copied whole, and only its
    // bytes before the first one of 0x80 or more count.
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, in + i, 8);
      std::memcpy(out, &word, 8);
      const std::uint64_t high = word & 0x8080808080808080ull;
      const std::size_t ascii = high ? static_cast<std::size_t>(std::countr_zero(high) / 8) : 8;
      out += ascii;
      i += ascii;
      if (ascii == 8) continue;
    } else if (in[i] < 0x80) {
      *out++ = static_cast<char>(in[i++]);
      continue;
    }
    const unsigned char lead = in[i];
    std::uint32_t codePoint = 0;
    std::size_t used = 1;
    if (lead >= 0x81 && lead <= 0xFE && i + 1 < n) {
      const unsigned char trail = in[i + 1];
      if (trail >= 0x41 && trail <= 0xFE) codePoint = index[(lead - 0x81u) * kCp949IndexTrails + (trail - 0x41u)];
      if (codePoint != 0 || trail >= 0x80) used = 2;
    }
    if (codePoint == 0) codePoint = 0xFFFD;
    if (codePoint < 0x80) {
      *out++ = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
      *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
      *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
      *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
      *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    i += used;
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace moasem
