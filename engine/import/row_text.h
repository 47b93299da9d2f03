#pragma once
// A text of a donation row, as a view. Texts read from a cell view the parsed
// table the row shares (RowCells keeps it alive), so reading a row copies none
// of them; a text set by hand (an assignment of an ownerless donation, a test)
// views one lasting copy of that text, so rows stay small and copy for free.

#include <string>
#include <string_view>

namespace moasem {

class RowText {
 public:
  RowText() = default;
  RowText(std::string_view text) : view_(lasting(text)) {}
  RowText(const std::string& text) : RowText(std::string_view(text)) {}
  RowText(const char* text) : RowText(std::string_view(text)) {}
  // A text that lives as long as the row does: a cell of the row's own table.
  static RowText ofRowTable(std::string_view text) {
    RowText t;
    t.view_ = text;
    return t;
  }

  std::string_view view() const { return view_; }
  operator std::string_view() const { return view_; }
  std::string str() const { return std::string(view_); }
  bool empty() const { return view_.empty(); }
  std::size_t size() const { return view_.size(); }
  bool operator==(std::string_view o) const { return view_ == o; }

 private:
  // One copy per distinct text for the life of the program: texts set by hand
  // are few (the names ownerless donations are given to).
  static std::string_view lasting(std::string_view text);

  std::string_view view_;
};

}  // namespace moasem
