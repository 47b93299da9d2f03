#include "outputs/xlsx/shared_strings.h"

#include <cstring>

#include "outputs/xlsx/xml_text.h"

namespace moasem::xlsx {
namespace {

bool needsPreserve(std::string_view t) {
  if (t.empty()) return false;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  return space(t.front()) || space(t.back()) || t.find_first_of("\t\n\r") != std::string_view::npos ||
         t.find("  ") != std::string_view::npos;
}

// Eight bytes at a time; only places texts in the table.
std::uint64_t textHash(std::string_view text) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
  const char* p = text.data();
  std::size_t n = text.size();
  auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  };
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    mix(word);
  }
  std::uint64_t tail = 0;
  if (n) std::memcpy(&tail, p, n);
  mix(tail);
  return h * 0x94D049BB133111EBull;
}

}  // namespace

void appendTextElement(std::string& out, std::string_view text) {
  out += needsPreserve(text) ? "<t xml:space=\"preserve\">" : "<t>";
  if (text.find("_x") == std::string_view::npos) appendXmlText(out, text);
  else appendXmlText(out, protectHexEscapes(text));
  out += "</t>";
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
    out += "<si>";
    appendTextElement(out, t);
    out += "</si>";
  }
  return out + "</sst>";
}

}  // namespace moasem::xlsx
