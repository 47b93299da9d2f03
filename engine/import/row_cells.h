#pragma once
// A donation row's cells as read. They stay in the parsed table they came
// from, which the row shares: making, copying and dropping rows copies no
// cell, and a table lives as long as a row of it does.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace moasem {

class RowCells {
 public:
  using Cells = std::vector<std::string>;

  RowCells() = default;
  // Cells of their own (rows made by hand).
  RowCells(Cells cells) : row_(std::make_shared<const Cells>(std::move(cells))) {}
  // Row `index` of a parsed table, sharing the table.
  template <class Table>
  RowCells(const std::shared_ptr<Table>& table, std::size_t index) : row_(table, &(*table)[index]) {}

  const Cells& cells() const { return row_ ? *row_ : empty(); }
  std::size_t size() const { return cells().size(); }
  const std::string& operator[](std::size_t i) const { return cells()[i]; }
  Cells::const_iterator begin() const { return cells().begin(); }
  Cells::const_iterator end() const { return cells().end(); }
  bool operator==(const RowCells& o) const { return cells() == o.cells(); }

 private:
  static const Cells& empty() {
    static const Cells none;
    return none;
  }
  std::shared_ptr<const Cells> row_;
};

}  // namespace moasem
