#include <array>

#include "base/zip_reader.h"

namespace moasem {
namespace {

// Slicing-by-8: eight tables let the loop fold eight bytes per step, which
// keeps the check well below the cost of inflating the same data.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables makeCrcTables() {
  CrcTables t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][n] = c;
  }
  for (std::uint32_t n = 0; n < 256; ++n)
    for (int k = 1; k < 8; ++k) t[k][n] = t[0][t[k - 1][n] & 0xFF] ^ (t[k - 1][n] >> 8);
  return t;
}

constexpr CrcTables kCrc = makeCrcTables();

constexpr std::uint32_t kPolynomial = 0xEDB88320u;

// a × b modulo the CRC polynomial, bits reflected (x^0 is the top bit).
constexpr std::uint32_t multiplyModP(std::uint32_t a, std::uint32_t b) {
  std::uint32_t m = 1u << 31, p = 0;
  for (;;) {
    if (a & m) {
      p ^= b;
      if ((a & (m - 1)) == 0) break;
    }
    m >>= 1;
    b = (b & 1) ? (b >> 1) ^ kPolynomial : b >> 1;
  }
  return p;
}

// x^(2^k) modulo the polynomial, k = 0 … 31.
constexpr std::array<std::uint32_t, 32> makePowers() {
  std::array<std::uint32_t, 32> powers{};
  std::uint32_t p = 1u << 30;  // x^1
  powers[0] = p;
  for (std::size_t k = 1; k < 32; ++k) powers[k] = p = multiplyModP(p, p);
  return powers;
}

constexpr std::array<std::uint32_t, 32> kPowers = makePowers();

}  // namespace

std::uint32_t crc32(ByteView data, std::uint32_t previous) {
  std::uint32_t c = previous ^ 0xFFFFFFFFu;
  const std::uint8_t* p = data.data();
  std::size_t n = data.size();
  while (n >= 8) {
    std::uint32_t lo = c ^ (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
    c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^ kCrc[4][lo >> 24] ^ kCrc[3][p[4]] ^ kCrc[2][p[5]] ^
        kCrc[1][p[6]] ^ kCrc[0][p[7]];
    p += 8;
    n -= 8;
  }
  while (n--) c = kCrc[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t crc32Combine(std::uint32_t crcA, std::uint32_t crcB, std::uint64_t lengthB) {
  // Appending n bytes multiplies A's remainder by x^(8n).
  std::uint32_t shift = 1u << 31;  // x^0
  unsigned k = 3;
  for (std::uint64_t n = lengthB; n != 0; n >>= 1, ++k)
    if (n & 1) shift = multiplyModP(kPowers[k & 31], shift);
  return multiplyModP(shift, crcA) ^ crcB;
}

}  // namespace moasem
