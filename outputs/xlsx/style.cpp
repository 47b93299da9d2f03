#include "outputs/xlsx/style.h"

#include <cmath>
#include <functional>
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

void mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

void mixSide(std::size_t& seed, const BorderSide& side) {
  mix(seed, static_cast<std::size_t>(side.style));
  mix(seed, std::hash<std::string>{}(side.color));
}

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

std::size_t StyleHash::operator()(const Style& s) const {
  std::size_t seed = std::hash<std::string>{}(s.font.name);
  mix(seed, std::hash<double>{}(s.font.size));
  mix(seed, (s.font.bold ? 1u : 0u) | (s.font.italic ? 2u : 0u) | (s.font.underline ? 4u : 0u) | (s.alignment.wrap ? 8u : 0u));
  mix(seed, std::hash<std::string>{}(s.font.color));
  mix(seed, std::hash<std::string>{}(s.fill.color));
  for (const BorderSide* side : {&s.border.left, &s.border.right, &s.border.top, &s.border.bottom}) mixSide(seed, *side);
  mix(seed, static_cast<std::size_t>(s.alignment.horizontal));
  mix(seed, static_cast<std::size_t>(s.alignment.vertical));
  mix(seed, std::hash<int>{}(s.alignment.indent));
  mix(seed, std::hash<std::string>{}(s.numberFormat));
  return seed;
}

StyleRegistry::StyleRegistry(const Font& defaultFont) {
  Style base;
  base.font = defaultFont;
  add(base);
}

StyleId StyleRegistry::add(const Style& style) {
  if (auto given = given_.find(style); given != given_.end()) return given->second;
  Style s = normalized(style);
  StyleId id;
  if (auto it = ids_.find(s); it != ids_.end()) {
    id = it->second;
  } else {
    id = static_cast<StyleId>(styles_.size());
    ids_.emplace(s, id);
    styles_.push_back(std::move(s));
  }
  given_.emplace(style, id);
  return id;
}

const Style& StyleRegistry::get(StyleId id) const {
  if (id >= styles_.size()) throw std::out_of_range("unknown style id");
  return styles_[id];
}

}  // namespace moasem::xlsx
