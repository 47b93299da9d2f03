#pragma once
// A map that keeps its keys in first-insertion order. Every map that ends up
// in output (JSON, documents) uses it, so that native and WASM builds (different
// standard libraries, different hash orders) write the same bytes.
//
// Most maps here are small (a row's extra columns, a donor's sources), so the
// hash index is built only once a map grows past a handful of keys; below
// that a linear scan is faster and allocates nothing.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace moasem {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(const OrderedMap& o) : items_(o.items_) {}
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& o) {
    if (this != &o) {
      items_ = o.items_;
      index_.reset();
    }
    return *this;
  }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  V& operator[](const K& key) {
    if (std::size_t pos = position(key); pos != npos) return items_[pos].second;
    items_.emplace_back(key, V{});
    noteInserted();
    return items_.back().second;
  }
  const V* find(const K& key) const {
    std::size_t pos = position(key);
    return pos == npos ? nullptr : &items_[pos].second;
  }
  V* find(const K& key) {
    std::size_t pos = position(key);
    return pos == npos ? nullptr : &items_[pos].second;
  }
  bool contains(const K& key) const { return position(key) != npos; }
  // Replaces the value of an existing key in place; appends otherwise.
  void set(const K& key, V value) { (*this)[key] = std::move(value); }
  bool erase(const K& key) {
    std::size_t pos = position(key);
    if (pos == npos) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    index_.reset();
    return true;
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() {
    items_.clear();
    index_.reset();
  }
  void reserve(std::size_t n) { items_.reserve(n); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  bool operator==(const OrderedMap& o) const { return items_ == o.items_; }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static constexpr std::size_t kLinearLimit = 8;
  using Index = std::unordered_map<K, std::size_t, Hash>;

  std::size_t position(const K& key) const {
    if (items_.size() <= kLinearLimit) {
      for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].first == key) return i;
      return npos;
    }
    if (!index_) rebuildIndex();
    auto it = index_->find(key);
    return it == index_->end() ? npos : it->second;
  }
  void noteInserted() {
    if (index_) index_->emplace(items_.back().first, items_.size() - 1);
  }
  void rebuildIndex() const {
    index_ = std::make_unique<Index>();
    index_->reserve(items_.size() * 2);
    for (std::size_t i = 0; i < items_.size(); ++i) index_->emplace(items_[i].first, i);
  }

  std::vector<value_type> items_;
  mutable std::unique_ptr<Index> index_;  // built lazily past kLinearLimit keys
};

}  // namespace moasem
