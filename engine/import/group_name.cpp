/*
 * Takes a group cell apart into a clean name, a rank and a representative mark. The rank is looked
 * for in the raw cell, since normalizing removes the parentheses that hold it; the mark check also
 * wants the raw cell and applies NFKC itself. Blanks are found by decoding UTF-8 forwards, so
 * positions fall between whole characters.
 */
#include "engine/import/group_name.h"

#include "base/text.h"
#include "base/utf8.h"
#include "engine/common/code_points.h"
#include "engine/import/import_text.h"

namespace moasem {

namespace {

// `next` is written only when a blank was found.
bool isBlankAt(std::string_view text, std::size_t pos, std::size_t* next) {
  if (pos >= text.size()) return false;
  std::size_t p = pos;
  bool blank = isWhiteSpaceCodePoint(nextCodePoint(text, p));
  if (blank && next) *next = p;
  return blank;
}

std::size_t skipBlanks(std::string_view text, std::size_t pos) {
  std::size_t next = pos;
  while (isBlankAt(text, pos, &next)) pos = next;
  return pos;
}

// End of `text` without its trailing blanks.
std::size_t endWithoutTrailingBlanks(std::string_view text) {
  // `end` moves past each non-blank character, so "ab  " gives 2 and a text of blanks gives 0.
  std::size_t pos = 0, end = 0;
  while (pos < text.size()) {
    if (!isWhiteSpaceCodePoint(nextCodePoint(text, pos))) end = pos;
  }
  return end;
}

// Removes every `open`…`close` part (no `close` inside), with the blanks
// after it and, when `blanksBeforeToo`, the blanks before it.
std::string removeBracketed(std::string_view text, char open, char close, bool blanksBeforeToo) {
  // A part runs from an opening sign to the first closing sign after it, so "a(b(c)d)e" becomes
  // "ad)e". An opening sign that is never closed stops the loop, and the rest is copied as it
  // stands.
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t openAt = text.find(open, pos);
    if (openAt == std::string_view::npos) break;
    std::size_t closeAt = text.find(close, openAt + 1);
    if (closeAt == std::string_view::npos) break;
    std::string_view before = text.substr(pos, openAt - pos);
    if (blanksBeforeToo) before = before.substr(0, endWithoutTrailingBlanks(before));
    out.append(before);
    pos = skipBlanks(text, closeAt + 1);
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace

// Each parenthesis is optional by itself, and the second trim accepts "( 미지정 )".
bool isUnassignedGroupCell(std::string_view cell) {
  std::string_view t = trimView(cell);
  if (t.empty()) return true;
  if (!t.empty() && t.front() == '(') t.remove_prefix(1);
  if (!t.empty() && t.back() == ')') t.remove_suffix(1);
  return trimView(t) == "미지정";
}

// NFKC comes first because it turns full-width brackets into the ASCII ones that removeBracketed
// looks for. "[A] (부장) 이름" becomes "(부장) 이름", then "이름".
std::string normalizeGroupName(std::string_view cell) {
  std::string text = nfkc(cell);
  text = removeBracketed(text, '[', ']', false);
  text = removeBracketed(text, '(', ')', true);
  return collapseBlanks(text);
}

// The length is counted in code points before trimming, so blanks inside the parentheses count
// towards the 8. "(부장)" alone gives an empty rank.
std::string groupRankOf(std::string_view rawCell) {
  std::size_t pos = skipBlanks(rawCell, 0);
  if (pos >= rawCell.size() || rawCell[pos] != '(') return {};
  std::size_t closeAt = rawCell.find(')', pos + 1);
  if (closeAt == std::string_view::npos) return {};
  std::string_view inside = rawCell.substr(pos + 1, closeAt - pos - 1);
  std::size_t length = countCodePoints(inside);
  if (length < 1 || length > 8) return {};
  std::size_t after = skipBlanks(rawCell, closeAt + 1);
  if (after >= rawCell.size()) return {};
  return trim(inside);
}

bool hasRepresentativeMark(std::string_view rawCell) {
  std::string text = nfkc(rawCell);
  std::string_view t = trimView(text);
  if (t.empty() || t.back() != ')') return false;
  t.remove_suffix(1);
  std::size_t openAt = t.rfind('(');
  if (openAt == std::string_view::npos) return false;
  std::string inside = collapseBlanks(t.substr(openAt + 1));
  if (inside == "대표") return true;
  // 대표, optional blanks, BJ.
  std::string_view rest = inside;
  // 대표 takes 6 bytes in UTF-8, three for each syllable.
  if (rest.substr(0, 6) != "대표") return false;
  rest.remove_prefix(6);
  rest = trimView(rest);
  return equalsAsciiCi(rest, "bj");
}

// Only the prefix is tested, so 대표님 passes too.
bool startsAsRepresentative(std::string_view normalizedName) { return normalizedName.substr(0, 6) == "대표"; }

}  // namespace moasem
