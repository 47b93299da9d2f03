#include <array>

#include "base/zip_reader.h"

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define MOASEM_CRC_FOLDING 1
#endif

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

#ifdef MOASEM_CRC_FOLDING
// Carry-less multiplication folds 64 bytes per step (the folding and Barrett
// reduction with the bit-reflected constants of Intel's "Fast CRC Computation
// for Generic Polynomials Using PCLMULQDQ"). `n` is at least 64 and a multiple
// of 16; `c` is the running register (the complement of the CRC so far).
#define MOASEM_FOLDING_TARGET __attribute__((target("pclmul,sse4.1")))

MOASEM_FOLDING_TARGET inline __m128i load(const std::uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// x × k (both halves) folded onto the next 16 bytes.
MOASEM_FOLDING_TARGET inline __m128i fold(__m128i x, __m128i k, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00)), next);
}

MOASEM_FOLDING_TARGET std::uint32_t foldedCrc(const std::uint8_t* p, std::size_t n, std::uint32_t c) {
  alignas(16) static const std::uint64_t k1k2[] = {0x0154442bd4ull, 0x01c6e41596ull};
  alignas(16) static const std::uint64_t k3k4[] = {0x01751997d0ull, 0x00ccaa009eull};
  alignas(16) static const std::uint64_t k5k0[] = {0x0163cd6124ull, 0};
  alignas(16) static const std::uint64_t poly[] = {0x01db710641ull, 0x01f7011641ull};
  __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(c)));
  __m128i x2 = load(p + 16), x3 = load(p + 32), x4 = load(p + 48);
  p += 64;
  n -= 64;
  __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
  for (; n >= 64; p += 64, n -= 64) {
    x1 = fold(x1, k, load(p));
    x2 = fold(x2, k, load(p + 16));
    x3 = fold(x3, k, load(p + 32));
    x4 = fold(x4, k, load(p + 48));
  }
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
  x1 = fold(x1, k, x2);
  x1 = fold(x1, k, x3);
  x1 = fold(x1, k, x4);
  for (; n >= 16; p += 16, n -= 16) x1 = fold(x1, k, load(p));

  // 128 bits to 64, then Barrett reduction to 32.
  const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
  x2 = _mm_clmulepi64_si128(x1, k, 0x10);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
  k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
  x2 = _mm_srli_si128(x1, 4);
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x00), x2);
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
  x2 = _mm_and_si128(x1, low32);
  x2 = _mm_clmulepi64_si128(x2, k, 0x10);
  x2 = _mm_and_si128(x2, low32);
  x2 = _mm_clmulepi64_si128(x2, k, 0x00);
  x1 = _mm_xor_si128(x1, x2);
  return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}

bool canFold() {
  static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return supported;
}
#endif

}  // namespace

std::uint32_t crc32(ByteView data, std::uint32_t previous) {
  std::uint32_t c = previous ^ 0xFFFFFFFFu;
  const std::uint8_t* p = data.data();
  std::size_t n = data.size();
#ifdef MOASEM_CRC_FOLDING
  if (n >= 64 && canFold()) {
    const std::size_t folded = n & ~std::size_t{15};
    c = foldedCrc(p, folded, c);
    p += folded;
    n -= folded;
  }
#endif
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
