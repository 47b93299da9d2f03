/*
 * Pull parser over an XML document held in memory: next() advances pos_ and returns a start tag, a
 * text run, an end tag, or End once the root is closed. Names and raw attribute values are views
 * into the document, which must therefore outlive the reader; attribute values are decoded when
 * asked for. open_ is the stack of open elements, and depth_ is set to the same number at an
 * element's start and end. skipElement and appendElementText rely on that to find the end of the
 * element they were called on. Malformed markup throws XmlError.
 */
#include "base/xml.h"

#include <array>
#include <cstring>

#include "base/utf8.h"

namespace moasem {
namespace {

// Built at compile time, with one flag per byte value. Bytes above ASCII are not stops, so UTF-8
// names pass through whole. The lookup needs an unsigned char, since a negative char would index
// before the array.
constexpr std::array<bool, 256> makeNameStops() {
  std::array<bool, 256> stops{};
  for (char c : std::string_view(" \t\r\n/>=<\"'")) stops[static_cast<unsigned char>(c)] = true;
  return stops;
}
constexpr auto kNameStops = makeNameStops();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "&#x41;" arrives as "x41" and gives 4*16 + 1 = 65, the letter A. Without the x the digits are
// decimal, and a capital X is refused.
std::uint32_t parseCharacterReference(std::string_view body) {
  // body is what stands between "&#" and ";"
  bool hex = !body.empty() && (body[0] == 'x');
  if (hex) body.remove_prefix(1);
  if (body.empty()) throw XmlError("empty character reference");
  std::uint32_t cp = 0;
  for (char c : body) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else throw XmlError("bad character reference");
    cp = cp * (hex ? 16 : 10) + std::uint32_t(digit);
    // Checked at each digit, so cp stays small enough for the next multiplication to fit 32 bits
    // however long the reference is.
    if (cp > 0x10FFFF) throw XmlError("character reference out of range");
  }
  // NUL and the surrogate halves are not characters in XML.
  if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) throw XmlError("invalid character reference");
  return cp;
}

// Finds the next character that decoding would change; tabs and newlines count in attribute
// values, where they become spaces. npos means the rest can be used as written.
std::size_t findSpecial(std::string_view raw, std::size_t from, bool attributeValue) {
  for (std::size_t i = from; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '&' || c == '\r' || (attributeValue && (c == '\n' || c == '\t'))) return i;
  }
  return std::string_view::npos;
}

}  // namespace

// Appends to out without clearing it, copying the stretches between special characters in one
// piece. If it throws, the text decoded up to then stays in out.
void appendXmlDecoded(std::string_view raw, std::string& out, bool attributeValue) {
  std::size_t i = 0;
  while (true) {
    std::size_t special = findSpecial(raw, i, attributeValue);
    if (special == std::string_view::npos) {
      out.append(raw.substr(i));
      return;
    }
    out.append(raw.substr(i, special - i));
    char c = raw[special];
    i = special + 1;
    if (c == '\r') {
      // The \r of a pair is dropped and the \n is dealt with as usual, so "\r\n" yields one
      // newline in text and one space in an attribute.
      if (i < raw.size() && raw[i] == '\n') continue;  // the \n follows
      out += attributeValue ? ' ' : '\n';
    } else if (c == '\n' || c == '\t') {
      out += ' ';
    } else {
      std::size_t semi = raw.find(';', i);
      if (semi == std::string_view::npos || semi - i > 32) throw XmlError("unterminated entity reference");
      std::string_view entity = raw.substr(i, semi - i);
      if (entity == "lt") out += '<';
      else if (entity == "gt") out += '>';
      else if (entity == "amp") out += '&';
      else if (entity == "quot") out += '"';
      else if (entity == "apos") out += '\'';
      else if (!entity.empty() && entity[0] == '#') appendUtf8(out, parseCharacterReference(entity.substr(1)));
      else throw XmlError("unknown entity &" + std::string(entity) + ";");
      // Going on behind the semicolon means the result is not decoded again: "&amp;lt;" becomes
      // "&lt;", not "<".
      i = semi + 1;
    }
  }
}

XmlReader::XmlReader(std::string_view document, std::size_t maxDepth) : doc_(document), maxDepth_(maxDepth) {
  if (doc_.size() >= 2 && ((doc_[0] == '\xFF' && doc_[1] == '\xFE') || (doc_[0] == '\xFE' && doc_[1] == '\xFF')))
    throw XmlError("UTF-16 XML must be decoded first");
  // Skips the UTF-8 byte order mark. pos_ still counts from the first byte, so positions in errors
  // include it.
  if (doc_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

// Does not return. Callers depend on that and go on as if the condition they tested were ruled
// out.
void XmlReader::fail(const std::string& reason) const { throw XmlError(reason + " at byte " + std::to_string(pos_)); }

bool XmlReader::startsWith(std::string_view prefix) const { return doc_.substr(pos_, prefix.size()) == prefix; }

// pos_ stays put on failure, so the error gives the place where the search began, not the end of
// the document.
void XmlReader::skipPast(std::string_view terminator, const char* what) {
  std::size_t end = doc_.find(terminator, pos_);
  if (end == std::string_view::npos) fail(std::string("unterminated ") + what);
  pos_ = end + terminator.size();
}

void XmlReader::skipDoctype() {
  pos_ += 9;  // "<!DOCTYPE"
  // Counts open brackets, because a ">" within the internal subset ends a declaration there and
  // not the DOCTYPE. Declared entities are not recorded, so a later reference to one throws as
  // unknown.
  int subset = 0;
  while (pos_ < doc_.size()) {
    char c = doc_[pos_];
    if (c == '"' || c == '\'') {
      // Quoted text is jumped over whole, so a ">" or "]" in it has no effect.
      std::size_t close = doc_.find(c, pos_ + 1);
      if (close == std::string_view::npos) break;
      pos_ = close + 1;
    } else if (startsWith("<!--")) {
      skipPast("-->", "comment");
    } else {
      ++pos_;
      if (c == '[') ++subset;
      else if (c == ']') --subset;
      else if (c == '>' && subset <= 0) return;
    }
  }
  fail("unterminated DOCTYPE");
}

void XmlReader::readStartTag() {
  ++pos_;  // '<'
  std::size_t start = pos_;
  while (pos_ < doc_.size() && !kNameStops[static_cast<unsigned char>(doc_[pos_])]) ++pos_;
  if (pos_ == start) fail("missing element name");
  std::string_view name = doc_.substr(start, pos_ - start);
  // The list belongs to the latest start tag. Reading a child element replaces it, though views
  // taken from it still point into the document.
  attributes_.clear();
  bool empty = false;
  while (true) {
    while (pos_ < doc_.size() && isSpace(doc_[pos_])) ++pos_;
    if (pos_ >= doc_.size()) fail("unterminated start tag <" + std::string(name) + ">");
    char c = doc_[pos_];
    if (c == '>') {
      ++pos_;
      break;
    }
    if (c == '/') {
      if (pos_ + 1 < doc_.size() && doc_[pos_ + 1] == '>') {
        pos_ += 2;
        empty = true;
        break;
      }
      fail("stray / in start tag");
    }
    std::size_t attrStart = pos_;
    while (pos_ < doc_.size() && !kNameStops[static_cast<unsigned char>(doc_[pos_])]) ++pos_;
    if (pos_ == attrStart) fail("bad attribute in <" + std::string(name) + ">");
    std::string_view attrName = doc_.substr(attrStart, pos_ - attrStart);
    while (pos_ < doc_.size() && isSpace(doc_[pos_])) ++pos_;
    if (pos_ >= doc_.size() || doc_[pos_] != '=') fail("attribute without value");
    ++pos_;
    while (pos_ < doc_.size() && isSpace(doc_[pos_])) ++pos_;
    if (pos_ >= doc_.size() || (doc_[pos_] != '"' && doc_[pos_] != '\'')) fail("unquoted attribute value");
    char quote = doc_[pos_];
    std::size_t close = pos_ + 1;
    while (close < doc_.size() && doc_[close] != quote) {
      if (doc_[close] == '<') fail("< in attribute value");
      ++close;
    }
    if (close >= doc_.size()) fail("unterminated attribute value");
    std::string_view raw = doc_.substr(pos_ + 1, close - pos_ - 1);
    // Stored undecoded and in document order. Repeated names are all kept, and the lookups return
    // the first.
    attributes_.push_back({attrName, raw});
    pos_ = close + 1;
  }
  // Tested before the push, so the stack cannot outgrow the limit.
  if (open_.size() >= maxDepth_) fail("elements nested deeper than " + std::to_string(maxDepth_));
  open_.push_back(name);
  name_ = name;
  depth_ = open_.size();
  sawRoot_ = true;
  // For "<a/>" the end tag is owed, and next() delivers it as an event of its own.
  pendingEnd_ = empty;
}

void XmlReader::readEndTag() {
  pos_ += 2;  // "</"
  std::size_t start = pos_;
  while (pos_ < doc_.size() && !kNameStops[static_cast<unsigned char>(doc_[pos_])]) ++pos_;
  std::string_view name = doc_.substr(start, pos_ - start);
  while (pos_ < doc_.size() && isSpace(doc_[pos_])) ++pos_;
  if (pos_ >= doc_.size() || doc_[pos_] != '>') fail("bad end tag");
  ++pos_;
  if (open_.empty()) fail("unexpected end tag </" + std::string(name) + ">");
  // Compared as written, prefix included.
  if (open_.back() != name) fail("end tag </" + std::string(name) + "> does not close <" + std::string(open_.back()) + ">");
  name_ = name;
  // Taken before the pop, so the end tag reports the depth of its start tag.
  depth_ = open_.size();
  open_.pop_back();
}

// Gathers text up to the next tag, joining what comments, processing instructions and CDATA split:
// "a<!-- x -->b<![CDATA[<c>]]>" gives "ab<c>". The result tells whether a text piece was met, and
// an empty CDATA section counts as one.
bool XmlReader::readTextRun(std::string& out) {
  bool any = false;
  while (pos_ < doc_.size()) {
    if (doc_[pos_] != '<') {
      // Cell values are short: one pass finds the end and whether anything
      // needs decoding.
      const char* d = doc_.data();
      std::size_t end = pos_, n = doc_.size();
      bool plain = true;
      for (; end < n && d[end] != '<'; ++end)
        if (d[end] == '&' || d[end] == '\r') plain = false;
      if (plain) {
        out.append(d + pos_, end - pos_);
      } else {
        try {
          appendXmlDecoded(doc_.substr(pos_, end - pos_), out);
        } catch (const XmlError& e) {
          // appendXmlDecoded does not know where its text stands, so the byte position is added
          // here.
          fail(e.what());
        }
      }
      pos_ = end;
      any = true;
    } else if (peek(1) == '!' && startsWith("<![CDATA[")) {
      std::size_t end = doc_.find("]]>", pos_ + 9);
      if (end == std::string_view::npos) fail("unterminated CDATA section");
      std::string_view body = doc_.substr(pos_ + 9, end - pos_ - 9);
      // Entities stay literal in CDATA, but line ends are still unified: "\r\n" and a lone "\r"
      // both become "\n".
      for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\r') out += body[i];
        else if (i + 1 >= body.size() || body[i + 1] != '\n') out += '\n';
      }
      pos_ = end + 3;
      any = true;
    } else if (peek(1) == '!' && startsWith("<!--")) {
      skipPast("-->", "comment");
    } else if (peek(1) == '?') {
      skipPast("?>", "processing instruction");
    } else {
      break;
    }
  }
  return any;
}

XmlReader::Event XmlReader::next() {
  // The end of a self-closed element takes no input. name_ still holds its name from the start
  // tag.
  if (pendingEnd_) {
    pendingEnd_ = false;
    depth_ = open_.size();
    open_.pop_back();
    return Event::EndElement;
  }
  while (true) {
    if (pos_ >= doc_.size()) {
      if (!open_.empty()) fail("unexpected end inside <" + std::string(open_.back()) + ">");
      if (!sawRoot_) fail("no root element");
      return Event::End;
    }
    if (open_.empty()) {
      // Outside the root only white space, the declaration, comments, PIs
      // and one DOCTYPE may stand.
      char c = doc_[pos_];
      if (isSpace(c)) {
        ++pos_;
      } else if (c != '<') {
        fail("text outside the root element");
      } else if (startsWith("<?")) {
        skipPast("?>", "processing instruction");
      } else if (startsWith("<!--")) {
        skipPast("-->", "comment");
      } else if (startsWith("<!DOCTYPE")) {
        if (sawRoot_) fail("DOCTYPE after the root element");
        skipDoctype();
      } else if (startsWith("</")) {
        readEndTag();  // always fails: nothing is open
      } else if (startsWith("<!")) {
        fail("bad markup outside the root element");
      } else {
        if (sawRoot_) fail("more than one root element");
        readStartTag();
        return Event::StartElement;
      }
      continue;
    }
    text_.clear();
    // White space between tags also comes back as Text, so callers that want tags must pass over
    // it.
    if (readTextRun(text_)) return Event::Text;
    // Reached when a comment or processing instruction ends the document. The next round reports
    // the element left open.
    if (pos_ >= doc_.size()) continue;
    char after = peek(1);
    if (after == '/') {
      readEndTag();
      return Event::EndElement;
    }
    if (after == '!') fail("bad markup");
    readStartTag();
    return Event::StartElement;
  }
}

// The name must match as written, prefix included. An attribute that is present but empty gives
// "", an absent one nullopt.
std::optional<std::string> XmlReader::attribute(std::string_view name) const {
  for (const auto& a : attributes_) {
    if (a.name != name) continue;
    std::string value;
    appendXmlDecoded(a.raw, value, true);
    return value;
  }
  return std::nullopt;
}

// Avoids a copy when nothing needs decoding. Otherwise the view points into scratch and is lost
// when scratch is used again.
std::optional<std::string_view> XmlReader::attributeView(std::string_view name, std::string& scratch) const {
  for (const auto& a : attributes_) {
    if (a.name != name) continue;
    if (findSpecial(a.raw, 0, true) == std::string_view::npos) return a.raw;
    scratch.clear();
    appendXmlDecoded(a.raw, scratch, true);
    return std::string_view(scratch);
  }
  return std::nullopt;
}

// Call it directly after a start tag. Elements inside lie deeper, so the first end tag at this
// depth is the element's own, and the next event is whatever follows it.
void XmlReader::skipElement() {
  std::size_t target = depth_;
  while (true) {
    Event e = next();
    if (e == Event::EndElement && depth_ == target) return;
  }
}

std::string XmlReader::elementText() {
  std::string out;
  appendElementText(out);
  return out;
}

void XmlReader::appendElementText(std::string& out) {
  // Text of nested elements is included: "<t>a<b>c</b>d</t>" gives "acd". While the end of a
  // self-closed element is pending, the reader already stands behind it, so reading text then
  // would take in what follows the element.
  std::size_t target = depth_;
  while (true) {
    // Text goes straight into `out`; next() then only meets tags.
    if (!pendingEnd_) readTextRun(out);
    Event e = next();
    if (e == Event::Text) out += text_;
    else if (e == Event::EndElement && depth_ == target) return;
  }
}

}  // namespace moasem
