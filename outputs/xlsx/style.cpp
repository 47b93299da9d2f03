/*
 * Checks and normalises cell styles and gives equal ones one numeric id. A style passed to add is
 * first looked up exactly as given; on a miss it is normalised and looked up again, so different
 * spellings of one look end at the same id. Ids are positions in styles_, which only grows, and
 * the constructor fills position 0.
 */
#include "outputs/xlsx/style.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "outputs/xlsx/text_hash.h"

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

void mix(std::uint64_t& seed, std::uint64_t value) { seed = (seed ^ value) * 0xBF58476D1CE4E5B9ull; }

void mixText(std::uint64_t& seed, const std::string& text) { seed = textHash(text, seed); }

Style normalized(Style s) {
  if (s.font.name.empty()) throw std::invalid_argument("font name is empty");
  // Written as a negated range test so that a NaN size, for which both comparisons are false, is
  // rejected too.
  if (!(s.font.size >= 1 && s.font.size <= 409)) throw std::invalid_argument("font size outside 1-409");
  if (s.alignment.indent < 0 || s.alignment.indent > 250) throw std::invalid_argument("indent outside 0-250");
  if (s.numberFormat.empty()) s.numberFormat = "General";
  s.font.color = normalizeArgb(s.font.color);
  s.fill.color = normalizeArgb(s.fill.color);
  for (BorderSide* side : {&s.border.left, &s.border.right, &s.border.top, &s.border.bottom}) {
    side->color = normalizeArgb(side->color);
    // A side without a line compares equal whatever its colour was. The colour is checked first,
    // so a malformed one throws even here.
    if (side->style == BorderStyle::None) side->color.clear();
  }
  return s;
}

}  // namespace

std::size_t StyleHash::operator()(const Style& s) const {
  std::uint64_t seed = textHash(s.font.name);
  const double fontSize = s.font.size == 0 ? 0.0 : s.font.size;  // -0 equals 0
  std::uint64_t size;
  std::memcpy(&size, &fontSize, sizeof size);
  mix(seed, size);
  // The flags take bits 0 to 3, horizontal starts at bit 8, vertical at 16 and indent at 32, so
  // the fields do not overlap.
  mix(seed, (s.font.bold ? 1u : 0u) | (s.font.italic ? 2u : 0u) | (s.font.underline ? 4u : 0u) | (s.alignment.wrap ? 8u : 0u) |
                static_cast<std::uint64_t>(s.alignment.horizontal) << 8 | static_cast<std::uint64_t>(s.alignment.vertical) << 16 |
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.alignment.indent)) << 32);
  mixText(seed, s.font.color);
  mixText(seed, s.fill.color);
  for (const BorderSide* side : {&s.border.left, &s.border.right, &s.border.top, &s.border.bottom}) {
    mix(seed, static_cast<std::uint64_t>(side->style));
    mixText(seed, side->color);
  }
  mixText(seed, s.numberFormat);
  return static_cast<std::size_t>(seed ^ (seed >> 29));
}

StyleRegistry::StyleRegistry(const Font& defaultFont) {
  Style base;
  base.font = defaultFont;
  add(base);
}

StyleId StyleRegistry::add(const Style& style) {
  if (auto given = given_.find(style); given != given_.end()) return given->second;
  // Throws before a map or styles_ changes, so a rejected style is not remembered and throws again
  // next time.
  Style s = normalized(style);
  StyleId id;
  if (auto it = ids_.find(s); it != ids_.end()) {
    id = it->second;
  } else {
    // The id is the index the style is about to take. ids_ needs its copy before s is moved into
    // styles_.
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
