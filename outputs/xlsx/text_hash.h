#pragma once
// A quick hash of a text, eight bytes at a time, for the writer's lookup
// tables. It only places entries in tables that are never iterated, so it
// never reaches the output.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace moasem::xlsx {

inline std::uint64_t textHash(std::string_view text, std::uint64_t seed = 0x9E3779B97F4A7C15ull) {
  std::uint64_t h = seed ^ text.size();
  const char* p = text.data();
  std::size_t n = text.size();
  auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  };
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    mix(word);
  }
  std::uint64_t tail = 0;
  if (n) std::memcpy(&tail, p, n);
  mix(tail);
  return h * 0x94D049BB133111EBull;
}

}  // namespace moasem::xlsx
