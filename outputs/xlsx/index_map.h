#pragma once
// A map from row or column numbers to values, held as one sorted vector.
// Sheets are filled row by row, left to right, so a key past the last one is
// appended without a search, and no node is allocated per cell; a key before
// the end goes in at its place.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace moasem::xlsx {

template <class Value>
class IndexMap {
 public:
  using Entry = std::pair<std::uint32_t, Value>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  IndexMap() = default;
  // Later entries of a key replace earlier ones.
  IndexMap(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) (*this)[e.first] = e.second;
  }

  // The value of `key`, created as Value() when absent.
  Value& operator[](std::uint32_t key) {
    if (entries_.empty() || entries_.back().first < key) {
      if (entries_.capacity() == 0) entries_.reserve(8);  // a table row's cells, without regrowing
      return entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple()).second;
    }
    if (entries_.back().first == key) return entries_.back().second;  // the row being filled
    auto at = lowerBound(key);
    if (at->first == key) return at->second;
    return entries_.emplace(at, key, Value())->second;
  }

  // Sets the value of `key`, adding the entry when absent.
  Value& assign(std::uint32_t key, Value value) {
    if (entries_.empty() || entries_.back().first < key) {
      if (entries_.capacity() == 0) entries_.reserve(8);
      return entries_.emplace_back(key, std::move(value)).second;
    }
    return (*this)[key] = std::move(value);
  }

  // Adds the entry unless the key has one already, as std::map::emplace.
  std::pair<iterator, bool> emplace(std::uint32_t key, Value value) {
    if (entries_.empty() || entries_.back().first < key) {
      entries_.emplace_back(key, std::move(value));
      return {entries_.end() - 1, true};
    }
    auto at = lowerBound(key);
    if (at->first == key) return {at, false};
    return {entries_.emplace(at, key, std::move(value)), true};
  }

  // Throws std::out_of_range for a key without an entry.
  const Value& at(std::uint32_t key) const {
    auto found = find(key);
    if (found == entries_.end()) throw std::out_of_range("no entry for this row or column");
    return found->second;
  }

  iterator find(std::uint32_t key) {
    auto at = lowerBound(key);
    return at != entries_.end() && at->first == key ? at : entries_.end();
  }
  const_iterator find(std::uint32_t key) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, std::uint32_t k) { return e.first < k; });
    return at != entries_.end() && at->first == key ? at : entries_.end();
  }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  auto rbegin() const { return entries_.rbegin(); }
  auto rend() const { return entries_.rend(); }

 private:
  iterator lowerBound(std::uint32_t key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& e, std::uint32_t k) { return e.first < k; });
  }

  std::vector<Entry> entries_;  // by key
};

}  // namespace moasem::xlsx
