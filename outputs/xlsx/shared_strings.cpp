#include "outputs/xlsx/shared_strings.h"

#include "outputs/xlsx/xml_text.h"

namespace moasem::xlsx {
namespace {

bool needsPreserve(const std::string& t) {
  if (t.empty()) return false;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  return space(t.front()) || space(t.back()) || t.find_first_of("\t\n\r") != std::string::npos ||
         t.find("  ") != std::string::npos;
}

}  // namespace

void appendTextElement(std::string& out, const std::string& text) {
  out += needsPreserve(text) ? "<t xml:space=\"preserve\">" : "<t>";
  if (text.find("_x") == std::string::npos) appendXmlText(out, text);
  else appendXmlText(out, protectHexEscapes(text));
  out += "</t>";
}

std::size_t SharedStrings::indexOf(const std::string& text) {
  ++references_;
  auto [it, inserted] = index_.emplace(text, texts_.size());
  if (inserted) texts_.push_back(&it->first);
  return it->second;
}

std::string SharedStrings::partXml() const {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
      std::to_string(references_) + "\" uniqueCount=\"" + std::to_string(texts_.size()) + "\">";
  for (const std::string* t : texts_) {
    out += "<si>";
    appendTextElement(out, *t);
    out += "</si>";
  }
  return out + "</sst>";
}

}  // namespace moasem::xlsx
