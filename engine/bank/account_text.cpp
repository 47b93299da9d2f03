/*
 * Converts between the one-line payee text and its bank, number and holder. parseAccount has two
 * routes: text holding a middle dot is cut there and read by position, while other text is cut at
 * white space and the token that looks like an account number is the anchor, with the bank before
 * it and the holder after it. Both routes end at the same check, which asks for a bank and a
 * number but not for a holder.
 */
#include "engine/bank/account_text.h"

#include <vector>

#include "base/text.h"
#include "engine/common/code_points.h"

namespace moasem {
namespace {

constexpr std::string_view kMiddleDot = "\u00B7";

std::string joinWithSpace(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    // Skipping empty parts before the separator is added keeps double, leading and trailing spaces
    // out of the result.
    if (parts[i].empty()) continue;
    if (!out.empty()) out += ' ';
    out += parts[i];
  }
  return out;
}

std::vector<std::string> splitAtWhiteSpace(std::string_view text) {
  std::vector<std::string> tokens;
  std::string current;
  for (char32_t c : decodeCodePoints(text)) {
    if (isWhiteSpaceCodePoint(c)) {
      if (!current.empty()) tokens.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it must be cleared before the next token
      // is collected.
      current.clear();
    } else {
      appendCodePoint(current, c);
    }
  }
  if (!current.empty()) tokens.push_back(std::move(current));
  return tokens;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only digits and dashes, at least six digits ("123456-01-234567").
bool isLongNumber(const std::string& token) {
  std::size_t digits = 0;
  for (char c : token) {
    if (isDigit(c)) ++digits;
    else if (c != '-') return false;
  }
  return digits >= 6;
}

// Digit groups joined by dashes, at least four digits ("12-3456").
bool isDashedGroups(const std::string& token) {
  // groupOpen means the last character was a digit. A leading or doubled dash therefore fails
  // inside the loop, and a trailing dash fails at the return: "12-3456" passes, "12--34" and
  // "1234-" do not.
  std::size_t digits = 0;
  bool dash = false;
  bool groupOpen = false;
  for (char c : token) {
    if (isDigit(c)) {
      ++digits;
      groupOpen = true;
    } else if (c == '-' && groupOpen) {
      dash = true;
      groupOpen = false;
    } else {
      return false;
    }
  }
  return dash && groupOpen && digits >= 4;
}

}  // namespace

std::string formatAccount(std::string_view bank, std::string_view number, std::string_view holder) {
  std::string out;
  for (std::string_view part : {bank, number, holder}) {
    std::string_view t = trimView(part);
    if (t.empty()) continue;
    if (!out.empty()) out += " · ";
    out += t;
  }
  return out;
}

ParsedAccount parseAccount(std::string_view text) {
  ParsedAccount p;
  std::string_view t = trimView(text);
  if (t.empty()) return p;

  if (t.find(kMiddleDot) != std::string_view::npos) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
      auto at = t.find(kMiddleDot, start);
      parts.push_back(trim(t.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
      if (at == std::string_view::npos) break;
      start = at + kMiddleDot.size();
    }
    // Position decides the field here, so an empty piece keeps its place: text starting with a dot
    // gives an empty bank and ok stays false, though number and holder may be filled. Pieces from
    // the third on are all joined into the holder.
    p.bank = parts[0];
    if (parts.size() > 1) p.number = parts[1];
    p.holder = joinWithSpace(parts, 2, parts.size());
  } else {
    std::vector<std::string> tokens = splitAtWhiteSpace(t);
    std::size_t at = tokens.size();
    // at == tokens.size() means nothing found yet, so each loop stops at its first hit and the
    // second runs only if the first found none. In "기업 12-34 110-123-456789" the last token wins
    // although "12-34" comes earlier, and the bank becomes "기업 12-34".
    for (std::size_t i = 0; i < tokens.size() && at == tokens.size(); ++i)
      if (isLongNumber(tokens[i])) at = i;
    for (std::size_t i = 0; i < tokens.size() && at == tokens.size(); ++i)
      if (isDashedGroups(tokens[i])) at = i;
    // Without an anchor nothing can be assigned, so all three fields stay empty.
    if (at == tokens.size()) return p;
    p.bank = joinWithSpace(tokens, 0, at);
    p.number = tokens[at];
    p.holder = joinWithSpace(tokens, at + 1, tokens.size());
  }
  p.ok = !p.bank.empty() && !p.number.empty();
  return p;
}

std::string accountDigits(std::string_view number) {
  std::string out;
  for (char c : number)
    if (isDigit(c)) out.push_back(c);
  return out;
}

}  // namespace moasem
