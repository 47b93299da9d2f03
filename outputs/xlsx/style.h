#pragma once
// Cell styles of a workbook and their registry. Equal styles share one id, so
// the styles part lists every distinct look once.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace moasem::xlsx {

// Colours are ARGB hex texts ("FF000000"); empty means automatic.
struct Font {
  std::string name = "Calibri";
  double size = 11;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::string color;
  auto key() const { return std::tie(name, size, bold, italic, underline, color); }
  bool operator==(const Font& o) const { return key() == o.key(); }
  bool operator<(const Font& o) const { return key() < o.key(); }
};

struct Fill {
  std::string color;  // solid fill; empty = none
  auto key() const { return std::tie(color); }
  bool operator==(const Fill& o) const { return key() == o.key(); }
  bool operator<(const Fill& o) const { return key() < o.key(); }
};

enum class BorderStyle { None, Thin, Medium, Double };

struct BorderSide {
  BorderStyle style = BorderStyle::None;
  std::string color;
  auto key() const { return std::tie(style, color); }
  bool operator==(const BorderSide& o) const { return key() == o.key(); }
  bool operator<(const BorderSide& o) const { return key() < o.key(); }
};

struct Border {
  BorderSide left, right, top, bottom;
  auto key() const { return std::tie(left, right, top, bottom); }
  bool operator==(const Border& o) const { return key() == o.key(); }
  bool operator<(const Border& o) const { return key() < o.key(); }
};

enum class HorizontalAlignment { General, Left, Center, Right, Justify };
enum class VerticalAlignment { Bottom, Center, Top };

struct Alignment {
  HorizontalAlignment horizontal = HorizontalAlignment::General;
  VerticalAlignment vertical = VerticalAlignment::Bottom;
  bool wrap = false;
  int indent = 0;  // 0–250 steps
  auto key() const { return std::tie(horizontal, vertical, wrap, indent); }
  bool operator==(const Alignment& o) const { return key() == o.key(); }
  bool operator<(const Alignment& o) const { return key() < o.key(); }
};

struct Style {
  Font font;
  Fill fill;
  Border border;
  Alignment alignment;
  std::string numberFormat = "General";  // format code, e.g. "#,##0;-#,##0", "@"
  auto key() const { return std::tie(font, fill, border, alignment, numberFormat); }
  bool operator==(const Style& o) const { return key() == o.key(); }
  bool operator<(const Style& o) const { return key() < o.key(); }
};

using StyleId = std::uint32_t;

// Hash of every field of a style, for looking a style up as the caller gave it.
struct StyleHash {
  std::size_t operator()(const Style& style) const;
};

class StyleRegistry {
 public:
  // Style 0 is the workbook's default: a default Style with this font.
  explicit StyleRegistry(const Font& defaultFont = Font{});

  // The id of an equal style already registered, else a new one. Throws
  // std::invalid_argument for a colour that is not 6 or 8 hex digits, a font
  // size outside 1–409, an indent outside 0–250 or an empty font name.
  StyleId add(const Style& style);
  const Style& get(StyleId id) const;  // throws std::out_of_range
  const std::vector<Style>& all() const { return styles_; }

 private:
  std::vector<Style> styles_;
  std::unordered_map<Style, StyleId, StyleHash> ids_;  // normalised; only looked up, never iterated
  // Styles as callers gave them, before normalising: a repeated style costs one
  // hash lookup. Only looked up, never iterated.
  std::unordered_map<Style, StyleId, StyleHash> given_;
};

// "FF1D6FB8" from "1D6FB8" or "ff1d6fb8"; throws std::invalid_argument for
// anything else (empty stays empty).
std::string normalizeArgb(const std::string& color);

}  // namespace moasem::xlsx
