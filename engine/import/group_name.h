#pragma once
// Reading the group (BJ) cell of a donation row.

#include <string>
#include <string_view>

namespace moasem {

// Empty, or 미지정 with optional parentheses.
bool isUnassignedGroupCell(std::string_view cell);

// NFKC; [tags] with the blanks after them and (parenthesised parts) with
// their surrounding blanks removed; blanks collapsed; trimmed.
std::string normalizeGroupName(std::string_view cell);

// The job title in leading parentheses, 1 to 8 characters, when a non-blank
// character follows: "(부장) 이름" gives "부장".
std::string groupRankOf(std::string_view rawCell);

// The cell ends in "(대표)" or "(대표 BJ)" (case-insensitive, after NFKC).
bool hasRepresentativeMark(std::string_view rawCell);

// A normalised group name that reads as the crew's own account.
bool startsAsRepresentative(std::string_view normalizedName);

}  // namespace moasem
