#pragma once
// A small, fast, non-validating XML pull reader for the parts of office
// documents (worksheets, shared strings, styles, relationships).
//
// Elements come as start and end events (an empty element <a/> gives both),
// text as one event per run of character data with entities resolved, CDATA
// included and line ends normalised to "\n". The XML declaration, processing
// instructions, comments and a DOCTYPE are skipped; entities a DOCTYPE
// declares are never expanded (a reference to one is an error). Malformed
// input throws XmlError with a short reason.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace moasem {

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "x:row" → "row"; a name without prefix is returned as is.
inline std::string_view xmlLocalName(std::string_view qualifiedName) {
  for (std::size_t i = 0; i < qualifiedName.size(); ++i)
    if (qualifiedName[i] == ':') return qualifiedName.substr(i + 1);
  return qualifiedName;
}

struct XmlAttribute {
  std::string_view name;  // as written, prefix kept
  std::string_view raw;   // between the quotes, references not yet resolved
};

class XmlReader {
 public:
  enum class Event { StartElement, EndElement, Text, End };

  // The document must outlive the reader; names and raw attribute values
  // point into it.
  explicit XmlReader(std::string_view document, std::size_t maxDepth = 256);

  Event next();

  // The element of the last StartElement or EndElement event.
  std::string_view name() const { return name_; }
  std::string_view localName() const { return xmlLocalName(name_); }
  // Depth of that element: 1 for the root.
  std::size_t depth() const { return depth_; }
  // Attributes of the last StartElement.
  const std::vector<XmlAttribute>& attributes() const { return attributes_; }
  // The value of an attribute by its name as written, references resolved.
  std::optional<std::string> attribute(std::string_view name) const;
  // Same, but without copying when the value needs no decoding: the view
  // points into the document or into `scratch`. Empty optional when absent.
  std::optional<std::string_view> attributeView(std::string_view name, std::string& scratch) const;
  // Text of the last Text event.
  const std::string& text() const { return text_; }

  // Called right after a StartElement: consumes everything through its end.
  void skipElement();
  // Called right after a StartElement: all text inside it (nested elements
  // included), consuming through its end.
  std::string elementText();
  // Same, appending to `out` (saves an allocation per element in hot loops).
  void appendElementText(std::string& out);

 private:
  [[noreturn]] void fail(const std::string& reason) const;
  bool startsWith(std::string_view prefix) const;
  char peek(std::size_t ahead) const { return pos_ + ahead < doc_.size() ? doc_[pos_ + ahead] : '\0'; }
  void skipPast(std::string_view terminator, const char* what);
  void skipDoctype();
  void readStartTag();
  void readEndTag();
  bool readTextRun(std::string& out);  // false when nothing was read

  std::string_view doc_;
  std::size_t pos_ = 0;
  std::size_t maxDepth_;
  std::vector<std::string_view> open_;
  std::vector<XmlAttribute> attributes_;
  std::string_view name_;
  std::size_t depth_ = 0;
  std::string text_;
  bool pendingEnd_ = false;  // the last start tag was <a/>
  bool sawRoot_ = false;
};

// Resolves the five named entities and numeric character references of raw
// character data, appending to `out`; normalises line ends. Throws XmlError.
void appendXmlDecoded(std::string_view raw, std::string& out, bool attributeValue = false);

}  // namespace moasem
