#pragma once
// The check list of the settlement overview: lines the import could not
// read, the settlement's own checks with the held transfers added, and the
// outside-table check told apart from ownerless donations.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

struct SeasonCheckInputs {
  UnreadCounts unread;              // the import's skipped lines by kind
  std::int64_t unownedCount = 0;    // ownerless donations nobody was assigned (selected rounds)
  std::int64_t unownedKrw = 0;      // their won (the result's unownedKrw)
  bool unassignedAnswered = false;  // the ownerless-donation question was answered
};

// Ownerless donations of the selected rounds (none, or an import without
// rounds: every round) with no assignee.
std::int64_t unownedDonationCount(const ImportResult& import, const std::optional<std::vector<std::string>>& selectedRounds);

// `holds` are the current pass's holds.
std::vector<SettlementCheck> seasonChecks(const SettlementResult& result, const RecipientHolds& holds, const SeasonCheckInputs& inputs);

}  // namespace moasem
