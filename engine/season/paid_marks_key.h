#pragma once
// The keys that scope the season records: the paid-marks key names one
// settlement pass (season plus the rounds it covers), the recipient key one
// payee within it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/payout/payout_types.h"

namespace moasem {

inline constexpr std::string_view kKeySeparator = " · ";
inline constexpr std::string_view kAgencyKeyPrefix = "엔터 · ";

// The trimmed season name, "이번 시즌" when blank.
std::string passSeasonName(std::string_view season);

// Season name, then the named rounds of the pass in Korean numeric order,
// then "회차 없는 파일 {n}개" for the "파일 {n}" rounds; joined by " · ".
// `selectedRounds` absent or empty means every round of `allRounds`.
std::string paidMarksKey(std::string_view season, const std::vector<std::string>& allRounds,
                         const std::optional<std::vector<std::string>>& selectedRounds);

// True for the label a round gets from a file that names no round: "파일 {n}".
bool isUnnamedFileRound(std::string_view label);

// "엔터 · {name}" for an agency, the name for an individual.
std::string recipientKey(const Recipient& recipient);
std::string agencyRecipientKey(std::string_view agencyName);

const Recipient* findRecipientByKey(const std::vector<Recipient>& recipients, std::string_view key);

}  // namespace moasem
