#pragma once
// The first stage of computing: the merged table's lines as donation rows.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/import/import_types.h"

namespace moasem {

struct ParsedRows {
  std::vector<std::string> headers;
  ColumnMapping mapping;
  ContributionMode contribution = ContributionMode::none;
  std::vector<DonationRow> rows;
  std::vector<SkippedRow> skipped;
  UnreadCounts unread;
  std::optional<std::int64_t> unitKrw;
  std::optional<ImportStreamDonate> streamDonate;
  // Groups with a raw cell marked "(대표)" / "(대표 BJ)".
  std::unordered_set<std::string> markedRepresentatives;
  // Each row's group cell as a number, and the group each distinct cell
  // names, so the rows' groups need not be looked up by name one by one.
  std::vector<std::uint32_t> groupCellOf;
  std::vector<std::string> groupCellNames;
  std::vector<std::string_view> groupCellRanks;  // in the table the rows share
};

ParsedRows parseDonationRows(std::string_view text, std::string_view seasonPlatform, const std::optional<ColumnMapping>& mappingOverride);

// "id(nick)" → id and nick; otherwise the cell is the id.
struct SubjectParts {
  std::string id;
  std::string nick;
};
SubjectParts splitSubject(std::string_view cell);

}  // namespace moasem
