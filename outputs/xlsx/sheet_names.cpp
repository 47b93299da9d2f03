/*
 * Makes sheet names out of free text and checks finished ones. SheetNamer::take cleans a text with
 * sanitizeSheetName, then tries numbered variants until one is free and records it. Names are
 * compared in folded form, and lengths are counted in UTF-16 units although the text is UTF-8.
 */
#include "outputs/xlsx/sheet_names.h"

#include <algorithm>

#include "outputs/xlsx/xml_text.h"

namespace moasem::xlsx {
namespace {

constexpr std::string_view kForbidden = "[]:*?/\\";

// Judges by the lead byte alone, so callers must stand at the first byte of a character.
std::size_t sequenceLength(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// UTF-16 units, which is how spreadsheet programs count the 31.
std::size_t utf16Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += sequenceLength(static_cast<unsigned char>(s[i])))
    n += sequenceLength(static_cast<unsigned char>(s[i])) == 4 ? 2 : 1;
  return n;
}

std::string cutToLength(std::string_view s, std::size_t maxLength) {
  std::size_t units = 0, i = 0;
  while (i < s.size()) {
    std::size_t len = sequenceLength(static_cast<unsigned char>(s[i]));
    std::size_t add = len == 4 ? 2 : 1;
    // Stops before a character that does not fit whole: with 30 of 31 units used, one of two units
    // is left out.
    if (units + add > maxLength) break;
    units += add;
    i += len;
  }
  return std::string(s.substr(0, i));
}

bool isSpaceAt(std::string_view s, std::size_t i, std::size_t& len) {
  static constexpr std::string_view kWide[] = {"\xC2\xA0", "\xE3\x80\x80", "\xEF\xBB\xBF"};
  char c = s[i];
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
    len = 1;
    return true;
  }
  for (auto w : kWide)
    if (s.substr(i, w.size()) == w) {
      // Tells the caller how many bytes to skip, as these spaces take more than one.
      len = w.size();
      return true;
    }
  return false;
}

std::string trimApostrophesAndSpaces(std::string s) {
  auto junk = [](char c) { return c == ' ' || c == '\''; };
  while (!s.empty() && junk(s.back())) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && junk(s[start])) ++start;
  return s.substr(start);
}

std::string foldCase(std::string_view s) {
  std::string out(s);
  // Folds ASCII letters only; all others must match exactly.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string sanitizeSheetName(std::string_view raw, std::size_t maxLength, std::string_view emptyName) {
  std::string clean = cleanXmlChars(raw);
  std::string folded;
  bool pendingSpace = false;
  for (std::size_t i = 0; i < clean.size();) {
    std::size_t len = 1;
    if (kForbidden.find(clean[i]) != std::string_view::npos || isSpaceAt(clean, i, len)) {
      // The space is held back until a kept character follows, so "a: /b" becomes "a b" and runs
      // at either end vanish.
      pendingSpace = true;
      i += len;
      continue;
    }
    if (pendingSpace && !folded.empty()) folded += ' ';
    pendingSpace = false;
    folded += clean[i++];
  }
  // The cut can leave an apostrophe at the new end, hence the second strip below.
  std::string cut = cutToLength(trimApostrophesAndSpaces(folded), maxLength);
  while (!cut.empty() && cut.back() == '\'') cut.pop_back();
  // The fallback is cut but not cleaned, so it must be a valid name already.
  if (cut.empty()) return cutToLength(emptyName, maxLength);
  return cut;
}

std::string sheetNameProblem(std::string_view name) {
  if (name.empty()) return "sheet name is empty";
  if (cleanXmlChars(name) != name) return "sheet name holds characters XML cannot carry";
  if (utf16Length(name) > kMaxSheetNameLength) return "sheet name longer than 31 characters";
  if (name.find_first_of(kForbidden) != std::string_view::npos) return "sheet name holds one of []:*?/\\";
  if (name.front() == '\'' || name.back() == '\'') return "sheet name begins or ends with an apostrophe";
  if (foldCase(name) == "history") return "sheet name History is reserved";
  return {};
}

// The lower bound of 8 leaves room for a suffix up to " (99999)", so the subtraction in take does
// not wrap below zero.
SheetNamer::SheetNamer(std::size_t maxLength, std::string emptyName)
    : maxLength_(std::clamp<std::size_t>(maxLength, 8, kMaxSheetNameLength)), emptyName_(std::move(emptyName)) {
  reserve("History");
}

void SheetNamer::reserve(std::string_view name) { taken_.insert(foldCase(name)); }

bool SheetNamer::taken(std::string_view name) const { return taken_.count(foldCase(name)) != 0; }

std::string SheetNamer::take(std::string_view raw) {
  std::string base = sanitizeSheetName(raw, maxLength_, emptyName_);
  std::string name = base;
  for (int n = 2; taken(name); ++n) {
    std::string suffix = " (" + std::to_string(n) + ")";
    // Cut from the full base each time, so suffixes never pile up; a limit of 31 leaves 27 units
    // before " (2)".
    name = cutToLength(base, maxLength_ - suffix.size()) + suffix;
  }
  reserve(name);
  return name;
}

}  // namespace moasem::xlsx
