#pragma once
// A text of a donation row. Texts read from a cell view the parsed table the
// row shares (RowCells keeps it alive), so reading a row copies none of them;
// a text set by hand (an assignment, a test) holds its own copy.

#include <memory>
#include <string>
#include <string_view>

namespace moasem {

class RowText {
 public:
  RowText() = default;
  RowText(std::string text)
      : own_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))),
        view_(own_ ? std::string_view(*own_) : std::string_view()) {}
  RowText(const char* text) : RowText(std::string(text)) {}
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
  std::shared_ptr<const std::string> own_;
  std::string_view view_;
};

}  // namespace moasem
