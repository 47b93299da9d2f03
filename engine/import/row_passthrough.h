#pragma once
// A donation row's extra columns, header → cell, in the order the headers
// first appear. Rows read from a table share one list of those columns and
// view their cells in the row's table (which the row keeps alive through its
// RowCells): reading a row allocates nothing for them and touches no shared
// count. A row made by hand holds its own pairs.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/csv.h"

namespace moasem {

class RowPassthrough {
 public:
  // Header and the position of its cell, one entry per header.
  using Columns = std::vector<std::pair<std::string, int>>;
  using value_type = std::pair<std::string_view, std::string_view>;

  RowPassthrough() = default;
  // `columns` from internColumns; `cells` a row of the table the row shares.
  RowPassthrough(const Columns* columns, const CsvRowView* cells) : columns_(columns), cells_(cells) {}
  // One lasting copy per distinct list: tables of the same headers share it.
  static const Columns* internColumns(const Columns& columns);

  std::size_t size() const { return columns_ ? columns_->size() : own_ ? own_->size() : 0; }
  bool empty() const { return size() == 0; }
  value_type at(std::size_t i) const {
    if (!columns_) return {(*own_)[i].first, (*own_)[i].second};
    const auto& [header, pos] = (*columns_)[i];
    const bool inRow = pos >= 0 && static_cast<std::size_t>(pos) < cells_->size();
    return {header, inRow ? (*cells_)[static_cast<std::size_t>(pos)] : std::string_view()};
  }
  std::optional<std::string_view> find(std::string_view header) const {
    for (std::size_t i = 0; i < size(); ++i)
      if (value_type item = at(i); item.first == header) return item.second;
    return std::nullopt;
  }
  bool contains(std::string_view header) const { return find(header).has_value(); }
  // Replaces the value of an existing header in place; appends otherwise.
  void set(std::string_view header, std::string value) {
    auto own = std::make_shared<Pairs>();
    for (std::size_t i = 0; i < size(); ++i) {
      value_type item = at(i);
      own->emplace_back(std::string(item.first), std::string(item.second));
    }
    columns_ = nullptr;
    cells_ = nullptr;
    own_ = std::move(own);
    auto same = std::find_if(own_->begin(), own_->end(), [&](const auto& pair) { return pair.first == header; });
    if (same != own_->end()) same->second = std::move(value);
    else own_->emplace_back(std::string(header), std::move(value));
  }

  class iterator {
   public:
    iterator(const RowPassthrough* map, std::size_t i) : map_(map), i_(i) {}
    value_type operator*() const { return map_->at(i_); }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    const RowPassthrough* map_;
    std::size_t i_;
  };
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size()}; }

 private:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  const Columns* columns_ = nullptr;
  const CsvRowView* cells_ = nullptr;
  // Rows made by hand: copies share the pairs, and set() writes a new list.
  std::shared_ptr<Pairs> own_;
};

}  // namespace moasem
