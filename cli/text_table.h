#pragma once
// Columns of text lined up for a terminal: Hangul and other wide characters
// take two cells, so padding counts cells, not bytes.
#include <string>
#include <string_view>
#include <vector>

namespace moasem::cli {

// Terminal cells of a UTF-8 text (wide East Asian characters 2, others 1).
std::size_t displayWidth(std::string_view text);

class TextTable {
 public:
  enum class Align { left, right };
  explicit TextTable(std::vector<Align> aligns) : aligns_(std::move(aligns)) {}
  void add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  // Every row on its own line, `indent` first, two spaces between columns;
  // trailing spaces left off.
  std::string text(std::string_view indent = "") const;

 private:
  std::vector<Align> aligns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace moasem::cli
