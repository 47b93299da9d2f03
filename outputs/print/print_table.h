#pragma once
// Column tables of the printed documents (member lists, the cover's
// contents, the tally's lists), with a caption and an optional footer row.

#include <string>
#include <vector>

namespace moasem::print {

struct TableCell {
  std::string text;
  bool number = false;  // right-aligned, tabular figures, never wrapped
  int span = 1;         // columns the cell covers
};

inline TableCell textCell(std::string text) { return {std::move(text), false, 1}; }
inline TableCell numberCell(std::string text) { return {std::move(text), true, 1}; }

struct PrintTable {
  std::string caption;
  std::vector<std::string> headers;
  std::vector<std::vector<TableCell>> rows;
  std::vector<TableCell> footer;  // empty: no footer row
};

// <table class="grid">; the header repeats on every printed sheet the table
// runs over, and a row is never split. Every text is escaped here.
std::string renderTable(const PrintTable& table);

}  // namespace moasem::print
