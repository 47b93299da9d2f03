#pragma once
// xl/sharedStrings.xml: every distinct cell text once, in first-use order.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace moasem::xlsx {

class SharedStrings {
 public:
  std::size_t indexOf(const std::string& text);
  bool empty() const { return texts_.empty(); }
  std::string partXml() const;

 private:
  std::vector<const std::string*> texts_;
  std::unordered_map<std::string, std::size_t> index_;  // looked up only, never iterated
  std::size_t references_ = 0;
};

// <t>…</t> of a cell text, preserving its spaces and characters.
void appendTextElement(std::string& out, const std::string& text);

}  // namespace moasem::xlsx
