#pragma once
// What each column of a donation table means.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/import/import_types.h"

namespace moasem {

struct KnownHeaderSet {
  std::string name;  // as the mapping editor offers it
  std::vector<std::pair<std::string, ColumnRole>> roles;
};

// 팬더티비, 위플랩 list and 스트림 도네이트 exports, in the order they are tried.
const std::vector<KnownHeaderSet>& knownHeaderSets();

// The known set whose keys cover every header but 회차, else the generic rules.
ColumnMapping detectColumnRoles(const std::vector<std::string>& headers);

// Gives `header` the role; every other header that held it becomes
// passthrough (unless the role is passthrough or ignore).
ColumnMapping reassignColumn(const ColumnMapping& mapping, const std::string& header, ColumnRole role);

ContributionMode contributionModeOf(const std::vector<std::string>& headers, const ColumnMapping& mapping);

// Column positions of the roles; -1 when no header holds a role. A header
// written twice counts at its first position.
struct ColumnLayout {
  int group = -1;
  int subject = -1;
  int amount = -1;
  int amount2 = -1;
  int score = -1;
  int timestamp = -1;
  int source = -1;
  int nickname = -1;                                     // a separate 닉네임/nickname column that is not the subject
  std::vector<std::pair<int, std::string>> passthrough;  // position, header
  int positionOf(ColumnRole role) const;
};

ColumnLayout layoutOf(const std::vector<std::string>& headers, const ColumnMapping& mapping);

ColumnRole roleOf(const ColumnMapping& mapping, const std::string& header);

}  // namespace moasem
