#pragma once
// A small memo from text to a value, for the few texts (donation sources,
// donor-id sites) that come back thousands of times in one recompute: open
// addressing on an FNV-1a hash, cheaper than a node-based map of strings.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace moasem {

template <class V>
class TextMemo {
 public:
  // The value remembered for `text`, or nullptr.
  const V* find(std::string_view text) const {
    if (slots_.empty()) return nullptr;
    const std::uint64_t hash = hashOf(text);
    for (std::size_t at = hash & mask(); slots_[at].used; at = (at + 1) & mask())
      if (slots_[at].hash == hash && slots_[at].text == text) return &slots_[at].value;
    return nullptr;
  }

  std::size_t size() const { return count_; }
  void clear() {
    slots_.clear();
    count_ = 0;
  }

  // Remembers `value` for a text not remembered yet; the stored value.
  const V& add(std::string_view text, V value) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::uint64_t hash = hashOf(text);
    std::size_t at = hash & mask();
    while (slots_[at].used) at = (at + 1) & mask();
    slots_[at] = Slot{hash, std::string(text), std::move(value), true};
    ++count_;
    return slots_[at].value;
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::string text;
    V value{};
    bool used = false;
  };

  static std::uint64_t hashOf(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
  }
  std::size_t mask() const { return slots_.size() - 1; }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 32 : old.size() * 2, Slot{});
    for (auto& slot : old) {
      if (!slot.used) continue;
      std::size_t at = slot.hash & mask();
      while (slots_[at].used) at = (at + 1) & mask();
      slots_[at] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t count_ = 0;
};

}  // namespace moasem
