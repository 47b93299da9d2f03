/*
 * Builds the text keys that season records are stored under: one for a settlement pass, from the
 * season and its rounds, and one for a payee. The agency prefix keeps an agency and a person of
 * the same name apart.
 */
#include "engine/season/paid_marks_key.h"

#include "base/text.h"

namespace moasem {

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string passSeasonName(std::string_view season) {
  std::string_view trimmed = trimView(season);
  return trimmed.empty() ? std::string("이번 시즌") : std::string(trimmed);
}

bool isUnnamedFileRound(std::string_view label) {
  constexpr std::string_view prefix = "파일 ";
  // The prefix alone isn't enough: "파일 12" passes, while "파일 " and "파일 3a" count as named rounds.
  if (label.size() <= prefix.size() || label.substr(0, prefix.size()) != prefix) return false;
  for (char c : label.substr(prefix.size()))
    if (!isAsciiDigit(c)) return false;
  return true;
}

std::string paidMarksKey(std::string_view season, const std::vector<std::string>& allRounds,
                         const std::optional<std::vector<std::string>>& selectedRounds) {
  const auto& rounds = selectedRounds && !selectedRounds->empty() ? *selectedRounds : allRounds;
  std::vector<std::string> named;
  std::size_t unnamed = 0;
  for (const auto& round : rounds) {
    if (isUnnamedFileRound(round)) ++unnamed;
    else named.push_back(round);
  }
  // Sorting makes the key independent of the order in which the rounds were given.
  sortByCollation(named, [](const std::string& s) { return s; });

  std::string key = passSeasonName(season);
  for (const auto& round : named) key.append(kKeySeparator).append(round);
  // Unnamed rounds enter as a count, without their numbers: season "봄" with "2회차", "파일 1", "1회차"
  // gives "봄 · 1회차 · 2회차 · 회차 없는 파일 1개".
  if (unnamed > 0) key.append(kKeySeparator).append("회차 없는 파일 " + std::to_string(unnamed) + "개");
  return key;
}

std::string agencyRecipientKey(std::string_view agencyName) { return std::string(kAgencyKeyPrefix) + std::string(agencyName); }

std::string recipientKey(const Recipient& recipient) { return recipient.kind == "agency" ? agencyRecipientKey(recipient.name) : recipient.name; }

// Returns the first match as a pointer into `recipients`, so it lasts no longer than that vector's
// elements; null when no key matches.
const Recipient* findRecipientByKey(const std::vector<Recipient>& recipients, std::string_view key) {
  for (const auto& r : recipients)
    if (recipientKey(r) == key) return &r;
  return nullptr;
}

}  // namespace moasem
