#pragma once
// xl/sharedStrings.xml: every distinct cell text once, in first-use order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moasem::xlsx {

class SharedStrings {
 public:
  // The text is kept by reference, not copied: it must outlive the table (the
  // cells of the workbook being written do).
  std::size_t indexOf(std::string_view text);
  bool empty() const { return texts_.empty(); }
  std::string partXml() const;

 private:
  void grow();

  std::vector<std::string_view> texts_;
  std::vector<std::uint64_t> hashes_;  // of texts_, by index
  // Open addressing: index + 1 of a text, 0 for a free slot. Only looked up,
  // never iterated, so its order never reaches the output.
  std::vector<std::uint32_t> slots_;
  std::size_t references_ = 0;
};

// <t>…</t> of a cell text, preserving its spaces and characters.
void appendTextElement(std::string& out, std::string_view text);
// The text cut to the 32,767 UTF-16 units a cell holds (whole characters).
std::string_view cutToCellLimit(std::string_view text);

}  // namespace moasem::xlsx
