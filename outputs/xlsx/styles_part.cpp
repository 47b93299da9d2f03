/*
 * Turns a style registry into the XML of the styles part. Each style is split into font, fill,
 * border and number format; a palette for each kind numbers the distinct values, and the cellXfs
 * entries refer to those numbers in registry order. The palettes have to be filled before the XML
 * is begun, because their counts and lists come ahead of the entries that use them. Finished texts
 * are kept per thread for the latest style lists.
 */
#include "outputs/xlsx/styles_part.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/json.h"
#include "outputs/xlsx/xml_text.h"

namespace moasem::xlsx {
namespace {

// Keeps the first-seen order, so ids follow the order styles were added.
template <class T>
class Palette {
 public:
  // items_.size() is the index a new item would take. emplace ignores it when an equal item is
  // present, so a repeat gets the index of its first occurrence.
  std::size_t idOf(const T& item) {
    auto [it, inserted] = ids_.emplace(item, items_.size());
    if (inserted) items_.push_back(item);
    return it->second;
  }
  const std::vector<T>& items() const { return items_; }

 private:
  std::map<T, std::size_t> ids_;
  std::vector<T> items_;
};

// Ids below this belong to built-in formats. The first distinct custom code gets 164, the second
// 165.
constexpr std::size_t kFirstCustomFormat = 164;

// The colour goes in unescaped, which relies on the registry having reduced it to hex digits.
void appendColor(std::string& out, const std::string& argb) {
  if (argb.empty()) return;
  out += "<color rgb=\"" + argb + "\"/>";
}

void appendFont(std::string& out, const Font& f) {
  out += "<font>";
  if (f.bold) out += "<b/>";
  if (f.italic) out += "<i/>";
  if (f.underline) out += "<u/>";
  out += "<sz val=\"" + formatShortestDouble(f.size) + "\"/>";
  appendColor(out, f.color);
  out += "<name val=\"";
  appendXmlAttribute(out, f.name);
  out += "\"/></font>";
}

// Only fills with a colour reach this, since writeStylesPart maps the others to fill 0. A solid
// pattern is painted in its foreground colour, hence fgColor.
void appendFill(std::string& out, const Fill& f) {
  out += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + f.color + "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
}

const char* borderStyleName(BorderStyle s) {
  switch (s) {
    case BorderStyle::Thin: return "thin";
    case BorderStyle::Medium: return "medium";
    case BorderStyle::Double: return "double";
    case BorderStyle::None: break;
  }
  return nullptr;
}

void appendSide(std::string& out, const char* tag, const BorderSide& side) {
  const char* style = borderStyleName(side.style);
  // A side without a line still gets its element, only empty, and its colour is not written.
  if (!style) {
    out += std::string("<") + tag + "/>";
    return;
  }
  out += std::string("<") + tag + " style=\"" + style + "\">";
  // A line whose colour was left automatic is written as opaque black.
  appendColor(out, side.color.empty() ? "FF000000" : side.color);
  out += std::string("</") + tag + ">";
}

void appendBorder(std::string& out, const Border& b) {
  out += "<border>";
  appendSide(out, "left", b.left);
  appendSide(out, "right", b.right);
  appendSide(out, "top", b.top);
  appendSide(out, "bottom", b.bottom);
  out += "<diagonal/></border>";
}

const char* horizontalName(HorizontalAlignment h) {
  switch (h) {
    case HorizontalAlignment::Left: return "left";
    case HorizontalAlignment::Center: return "center";
    case HorizontalAlignment::Right: return "right";
    case HorizontalAlignment::Justify: return "justify";
    case HorizontalAlignment::General: break;
  }
  return nullptr;
}

const char* verticalName(VerticalAlignment v) {
  switch (v) {
    case VerticalAlignment::Center: return "center";
    case VerticalAlignment::Top: return "top";
    case VerticalAlignment::Bottom: break;
  }
  return nullptr;
}

// Default settings add no attribute, so a wholly default alignment gives an empty string.
// writeStylesPart takes that as the sign to leave out applyAlignment and the child element.
std::string alignmentXml(const Alignment& a) {
  std::string attrs;
  if (const char* h = horizontalName(a.horizontal)) attrs += std::string(" horizontal=\"") + h + "\"";
  if (const char* v = verticalName(a.vertical)) attrs += std::string(" vertical=\"") + v + "\"";
  if (a.wrap) attrs += " wrapText=\"1\"";
  if (a.indent > 0) attrs += " indent=\"" + std::to_string(a.indent) + "\"";
  return attrs.empty() ? std::string() : "<alignment" + attrs + "/>";
}

std::string writeStylesPart(const StyleRegistry& styles) {
  Palette<Font> fonts;
  Palette<Fill> fills;
  Palette<Border> borders;
  Palette<std::string> formats;
  struct Xf {
    std::size_t numFmt, font, fill, border;
    std::string alignment;
  };
  std::vector<Xf> xfs;
  for (const Style& s : styles.all()) {
    Xf xf;
    // General is the built-in format 0 and stays out of the palette. Styles with "General",
    // "0.00", "@" and "0.00" again get 0, 164, 165 and 164.
    xf.numFmt = s.numberFormat == "General" ? 0 : kFirstCustomFormat + formats.idOf(s.numberFormat);
    // Style 0 comes first in the registry, so its font and border take index 0, the same indices
    // the cellStyleXfs base entry refers to.
    xf.font = fonts.idOf(s.font);
    // Fills 0 and 1 are reserved (none, gray125).
    xf.fill = s.fill.color.empty() ? 0 : 2 + fills.idOf(s.fill);
    xf.border = borders.idOf(s.border);
    xf.alignment = alignmentXml(s.alignment);
    xfs.push_back(std::move(xf));
  }

  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  if (!formats.items().empty()) {
    out += "<numFmts count=\"" + std::to_string(formats.items().size()) + "\">";
    // Ids are rebuilt from the position in the palette, which must match the sum used for
    // xf.numFmt above.
    for (std::size_t i = 0; i < formats.items().size(); ++i) {
      out += "<numFmt numFmtId=\"" + std::to_string(kFirstCustomFormat + i) + "\" formatCode=\"";
      appendXmlAttribute(out, formats.items()[i]);
      out += "\"/>";
    }
    out += "</numFmts>";
  }
  out += "<fonts count=\"" + std::to_string(fonts.items().size()) + "\">";
  for (const Font& f : fonts.items()) appendFont(out, f);
  // The count includes the two reserved fills, which are written ahead of the palette's own; that
  // is why palette fill 0 is referred to as 2.
  out += "</fonts><fills count=\"" + std::to_string(2 + fills.items().size()) +
         "\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>";
  for (const Fill& f : fills.items()) appendFill(out, f);
  out += "</fills><borders count=\"" + std::to_string(borders.items().size()) + "\">";
  for (const Border& b : borders.items()) appendBorder(out, b);
  out +=
      "</borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
  out += "<cellXfs count=\"" + std::to_string(xfs.size()) + "\">";
  for (const Xf& xf : xfs) {
    out += "<xf numFmtId=\"" + std::to_string(xf.numFmt) + "\" fontId=\"" + std::to_string(xf.font) + "\" fillId=\"" + std::to_string(xf.fill) +
           "\" borderId=\"" + std::to_string(xf.border) + "\" xfId=\"0\"";
    // Index 0 is what the base entry already has, so an apply flag is written only where this
    // style departs from it.
    if (xf.numFmt != 0) out += " applyNumberFormat=\"1\"";
    if (xf.font != 0) out += " applyFont=\"1\"";
    if (xf.fill != 0) out += " applyFill=\"1\"";
    if (xf.border != 0) out += " applyBorder=\"1\"";
    if (xf.alignment.empty()) {
      out += "/>";
    } else {
      out += " applyAlignment=\"1\">" + xf.alignment + "</xf>";
    }
  }
  out +=
      "</cellXfs>"
      "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
      "<dxfs count=\"0\"/><tableStyles count=\"0\"/></styleSheet>";
  return out;
}

}  // namespace

std::string stylesPartXml(const StyleRegistry& styles) {
  // The workbooks of one export mostly repeat a few style lists (300 broadcaster
  // workbooks, three or four kinds): the part of the last few lists is kept,
  // most recently used last, and given again for an equal list.
  struct Written {
    std::vector<Style> styles;
    std::string xml;
  };
  constexpr std::size_t kKept = 4;
  // Each thread has its own list, so no lock is needed; a style list new to a thread is built once
  // there even if another thread has it.
  static thread_local std::vector<Written> written;
  for (std::size_t i = 0; i < written.size(); ++i)
    if (written[i].styles == styles.all()) {
      // Moves the hit to the back and keeps the order of the rest: with A, B, C, D a hit on B
      // gives A, C, D, B. The front is therefore the entry unused for longest.
      std::rotate(written.begin() + static_cast<std::ptrdiff_t>(i), written.begin() + static_cast<std::ptrdiff_t>(i) + 1, written.end());
      return written.back().xml;
    }
  // Built before the kept list is touched, so an exception here loses no entry.
  std::string xml = writeStylesPart(styles);
  if (written.size() == kKept) written.erase(written.begin());
  // The entry holds its own copy of the styles, so it does not depend on the registry living on.
  written.push_back({styles.all(), xml});
  return xml;
}

}  // namespace moasem::xlsx
