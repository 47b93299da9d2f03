#pragma once
// A set of item numbers whose keys live elsewhere (rows, donors): open
// addressing over one array, so adding an item allocates nothing. Membership
// only; nothing is ever iterated, so no hash order reaches the output.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace moasem {

// A hash of short texts (names, ids, times) for the sets below: eight bytes
// a step, then a full mix so that the low bits the set uses are spread.
// Cheaper than std::hash on the ten-to-twenty-byte cells that rows hold.
inline std::size_t textHash(std::string_view text) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  if (i < text.size()) {
    // The last bytes, read as whole words that may overlap the ones above.
    const char* p = text.data();
    const std::size_t n = text.size();
    std::uint64_t word = 0;
    if (n >= 8) {
      std::memcpy(&word, p + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t low, high;
      std::memcpy(&low, p, 4);
      std::memcpy(&high, p + n - 4, 4);
      word = low | (std::uint64_t{high} << 32);
    } else {
      word = static_cast<unsigned char>(p[0]) | (std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
             (std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16);
    }
    h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
  }
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

// A hash of a pair of numbers (a group and a donor, a group and a source).
inline std::size_t numberPairHash(std::uint32_t a, std::uint32_t b) {
  std::uint64_t h = ((std::uint64_t{a} << 32) | b) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h);
}

class FlatIndexSet {
 public:
  explicit FlatIndexSet(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
  }

  // Starts loading the slot a later insert of `hash` looks at first: for
  // passes that know their keys a few rows ahead (the set's array outgrows
  // the caches on large files).
  void prefetch(std::size_t hash) const { __builtin_prefetch(&slots_[static_cast<std::uint32_t>(hash) & mask_]); }

  // The item in the first slot `hash` looks at when its tag matches (a likely
  // match, whose key a pass can start loading), else none.
  std::uint32_t likelyItem(std::size_t hash) const {
    const Slot& slot = slots_[static_cast<std::uint32_t>(hash) & mask_];
    return slot.item != kEmpty && slot.tag == static_cast<std::uint32_t>(hash) ? slot.item : kNoItem;
  }
  static constexpr std::uint32_t kNoItem = 0xFFFFFFFFu;

  // Adds `item` unless an item whose key equals it is present:
  // returns the item that is in the set now and whether it was added.
  // `sameKey(other)` compares `item`'s key with the key of `other`.
  template <class SameKey>
  std::pair<std::uint32_t, bool> insert(std::size_t hash, std::uint32_t item, SameKey sameKey) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    const auto tag = static_cast<std::uint32_t>(hash);
    for (std::size_t i = tag & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.item == kEmpty) {
        slot = {tag, item};
        ++size_;
        return {item, true};
      }
      if (slot.tag == tag && sameKey(slot.item)) return {slot.item, false};
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  struct Slot {
    std::uint32_t tag = 0;  // low bits of the hash
    std::uint32_t item = kEmpty;
  };

  // Items are distinct, so re-placing needs no key comparison; slots are
  // placed by the tag (the table never outgrows 32 bits of hash).
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.item == kEmpty) continue;
      std::size_t i = s.tag & mask_;
      while (slots_[i].item != kEmpty) i = (i + 1) & mask_;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace moasem
