#include "outputs/xlsx/shared_strings.h"

#include "outputs/xlsx/text_hash.h"
#include "outputs/xlsx/xml_text.h"

namespace moasem::xlsx {
namespace {

// Leading or trailing white space, a tab, LF or CR anywhere, or two spaces
// in a row; one pass over the bytes.
bool needsPreserve(std::string_view t) {
  if (t.empty()) return false;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  if (space(t.front()) || space(t.back())) return true;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '\t' || c == '\n' || c == '\r' || (c == ' ' && i + 1 < t.size() && t[i + 1] == ' ')) return true;
  }
  return false;
}

}  // namespace

// Spreadsheet programs hold at most 32,767 UTF-16 units in a cell and call a
// file with a longer text damaged; a longer text is cut at that length.
std::string_view cutToCellLimit(std::string_view text) {
  constexpr std::size_t kMaxUnits = 32767;
  if (text.size() <= kMaxUnits) return text;  // UTF-8 never has fewer bytes than UTF-16 units
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::size_t width = length == 4 ? 2 : 1;
    if (units + width > kMaxUnits) return text.substr(0, pos);
    units += width;
    pos += length;
  }
  return text;
}

void appendTextElement(std::string& out, std::string_view text) {
  text = cutToCellLimit(text);
  if (needsPreserve(text)) out.append("<t xml:space=\"preserve\">", 24);
  else out.append("<t>", 3);
  if (text.find("_x") == std::string_view::npos) appendXmlText(out, text);
  else appendXmlText(out, protectHexEscapes(text));
  out.append("</t>", 4);
}

std::size_t SharedStrings::indexOf(std::string_view text) {
  ++references_;
  if (2 * (texts_.size() + 1) > slots_.size()) grow();
  const std::uint64_t hash = textHash(text);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t held = slots_[slot];
    if (held == 0) {
      slots_[slot] = static_cast<std::uint32_t>(texts_.size() + 1);
      texts_.push_back(text);
      hashes_.push_back(hash);
      return texts_.size() - 1;
    }
    if (hashes_[held - 1] == hash && texts_[held - 1] == text) return held - 1;
  }
}

void SharedStrings::grow() {
  std::vector<std::uint32_t> slots(slots_.empty() ? 1024 : 2 * slots_.size(), 0);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    std::size_t slot = hashes_[i] & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = static_cast<std::uint32_t>(i + 1);
  }
  slots_ = std::move(slots);
}

std::string SharedStrings::partXml() const {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
      std::to_string(references_) + "\" uniqueCount=\"" + std::to_string(texts_.size()) + "\">";
  for (std::string_view t : texts_) {
    out.append("<si>", 4);
    appendTextElement(out, t);
    out.append("</si>", 5);
  }
  return out + "</sst>";
}

}  // namespace moasem::xlsx
