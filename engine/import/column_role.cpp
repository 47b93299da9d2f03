/*
 * Translates the import enums to text and, for column roles, back again. The names are fixed
 * identifiers that can be looked up, while the labels are Korean wording for people and are not
 * accepted by the lookup. Changing a name therefore also changes what the lookup recognizes.
 */
#include "engine/import/import_types.h"

namespace moasem {

std::string_view columnRoleName(ColumnRole role) {
  switch (role) {
    case ColumnRole::group: return "group";
    case ColumnRole::subject: return "subject";
    case ColumnRole::amount: return "amount";
    case ColumnRole::amount2: return "amount2";
    case ColumnRole::score: return "score";
    case ColumnRole::timestamp: return "timestamp";
    case ColumnRole::source: return "source";
    case ColumnRole::passthrough: return "passthrough";
    case ColumnRole::ignore: return "ignore";
  }
  // Reached only by a value outside the enumerators; it then reads as an ignored column.
  return "ignore";
}

std::string_view columnRoleLabel(ColumnRole role) {
  switch (role) {
    case ColumnRole::group: return "참여BJ / 그룹";
    case ColumnRole::subject: return "후원자 (아이디·닉)";
    case ColumnRole::amount: return "후원하트 (금액)";
    case ColumnRole::amount2: return "기여도";
    case ColumnRole::score: return "점수";
    case ColumnRole::timestamp: return "시간";
    case ColumnRole::source: return "출처 (계좌·투네이션 등)";
    case ColumnRole::passthrough: return "보존 (기타)";
    case ColumnRole::ignore: return "무시";
  }
  return "무시";
}

// Compares against columnRoleName for each listed role, so both directions share one table. The
// match is exact, including case; an unknown name gives none rather than a default.
std::optional<ColumnRole> columnRoleFromName(std::string_view name) {
  for (ColumnRole role : kColumnRoles)
    if (columnRoleName(role) == name) return role;
  return std::nullopt;
}

std::string_view contributionModeName(ContributionMode mode) {
  switch (mode) {
    case ContributionMode::none: return "none";
    case ContributionMode::amountPlusBonus: return "amount+bonus";
    case ContributionMode::column: return "column";
  }
  return "none";
}

}  // namespace moasem
