#pragma once
// A donation row's cells as read. They stay in the parsed table they came
// from, which the row shares: making, copying and dropping rows copies no
// cell, and a table lives as long as a row of it does.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/csv.h"

namespace moasem {

class RowCells {
 public:
  using Cells = std::vector<std::string>;

  RowCells() = default;
  // Cells of their own (rows made by hand).
  RowCells(const Cells& cells) : RowCells(std::make_shared<const CsvCells>(CsvCells::fromTable({cells})), 0) {}
  // Row `index` of a parsed table, sharing the table: one pointer to the
  // table's view of the row, which keeps the table alive.
  RowCells(const std::shared_ptr<const CsvCells>& table, std::size_t index) : row_(table, &table->row(index)) {}

  CsvRowView view() const { return row_ ? *row_ : CsvRowView(); }
  Cells cells() const { return view().strings(); }
  std::size_t size() const { return view().size(); }
  std::string_view operator[](std::size_t i) const { return view()[i]; }
  CsvRowView::iterator begin() const { return view().begin(); }
  CsvRowView::iterator end() const { return view().end(); }
  bool operator==(const RowCells& o) const { return view() == o.view(); }

 private:
  std::shared_ptr<const CsvRowView> row_;
};

}  // namespace moasem
