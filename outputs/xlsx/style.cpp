#include "outputs/xlsx/style.h"

#include <cmath>
#include <stdexcept>

namespace moasem::xlsx {

std::string normalizeArgb(const std::string& color) {
  if (color.empty()) return color;
  if (color.size() != 6 && color.size() != 8) throw std::invalid_argument("colour must be RRGGBB or AARRGGBB: " + color);
  std::string out = color.size() == 6 ? "FF" : "";
  for (char c : color) {
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) throw std::invalid_argument("colour must be hexadecimal: " + color);
    out += (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

namespace {

Style normalized(Style s) {
  if (s.font.name.empty()) throw std::invalid_argument("font name is empty");
  if (!(s.font.size >= 1 && s.font.size <= 409)) throw std::invalid_argument("font size outside 1-409");
  if (s.alignment.indent < 0 || s.alignment.indent > 250) throw std::invalid_argument("indent outside 0-250");
  if (s.numberFormat.empty()) s.numberFormat = "General";
  s.font.color = normalizeArgb(s.font.color);
  s.fill.color = normalizeArgb(s.fill.color);
  for (BorderSide* side : {&s.border.left, &s.border.right, &s.border.top, &s.border.bottom}) {
    side->color = normalizeArgb(side->color);
    if (side->style == BorderStyle::None) side->color.clear();
  }
  return s;
}

}  // namespace

StyleRegistry::StyleRegistry(const Font& defaultFont) {
  Style base;
  base.font = defaultFont;
  add(base);
}

StyleId StyleRegistry::add(const Style& style) {
  Style s = normalized(style);
  auto it = ids_.find(s);
  if (it != ids_.end()) return it->second;
  auto id = static_cast<StyleId>(styles_.size());
  ids_.emplace(s, id);
  styles_.push_back(std::move(s));
  return id;
}

const Style& StyleRegistry::get(StyleId id) const {
  if (id >= styles_.size()) throw std::out_of_range("unknown style id");
  return styles_[id];
}

}  // namespace moasem::xlsx
