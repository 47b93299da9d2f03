/*
 * Turns the many spellings of a round number into one label. The trimmed text is tried against the
 * Korean pattern first and the Latin one second, and each must account for the whole text, so a
 * label with extra words is left as it is.
 */
#include "engine/payout/round_label.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "engine/import/round_order.h"

namespace moasem {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The prefix must already be lower case, since only the letters of the text are folded.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string_view skipBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The digits at the front with leading zeros dropped ("0" stays), and the rest.
std::optional<std::string> takeNumber(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && isDigit(text[n])) ++n;
  if (n == 0) return std::nullopt;
  // The number stays text, so a long run of digits cannot overflow. "007" gives "7", and "000",
  // where no other digit is found, gives "0".
  std::string digits(text.substr(0, n));
  text.remove_prefix(n);
  std::size_t lead = digits.find_first_not_of('0');
  return lead == std::string::npos ? std::string("0") : digits.substr(lead);
}

std::optional<std::string> koreanRoundNumber(std::string_view text) {
  // "제" takes three bytes in UTF-8, hence the 3 in both calls.
  if (text.substr(0, 3) == "제") text = skipBlanks(text.substr(3));
  auto number = takeNumber(text);
  if (!number) return std::nullopt;
  text = skipBlanks(text);
  for (std::string_view suffix : {"회차", "회", "차", "화"}) {
    if (text == suffix) return number;
  }
  if (text.empty()) return number;
  return std::nullopt;
}

std::optional<std::string> latinRoundNumber(std::string_view text) {
  for (std::string_view prefix : {"round", "ep", "r"}) {
    if (!startsWithIgnoringCase(text, prefix)) continue;
    std::string_view rest = text.substr(prefix.size());
    if (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
    rest = skipBlanks(rest);
    auto number = takeNumber(rest);
    // Something left after the number rejects this prefix: "EP 3" passes, "EP 3 special" does not.
    if (number && rest.empty()) return number;
  }
  return std::nullopt;
}

}  // namespace

std::string normalizedRoundLabel(std::string_view label) {
  std::string_view text = trimView(label);
  if (auto n = koreanRoundNumber(text)) return *n + "회차";
  if (auto n = latinRoundNumber(text)) return *n + "회차";
  // The label goes back untrimmed, exactly as it was given.
  return std::string(label);
}

std::vector<std::string> inRoundOrder(std::vector<std::string> rounds) {
  sortRounds(rounds);
  return rounds;
}

}  // namespace moasem
