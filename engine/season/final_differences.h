#pragma once
// The current settlement against a closed season: which transfers moved, and
// what changed in each BJ's conditions.

#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

// Every recipient key of the final or of now whose amount differs, in Korean
// order. A final written before recipient keys existed has its agencies'
// bare-name entries moved to their agency keys when no person of that name is
// paid now.
std::vector<TransferDifference> transferDifferences(const SeasonFinal& final, const std::vector<Recipient>& recipients);

// True when the transfers differ from the closed ones ("확정 뒤 바뀜").
bool changedSinceClose(const SeasonFinal& final, const std::vector<Recipient>& recipients);

// Rate, payee and tax-mode changes of the current rows the final knows.
std::vector<ChangeLogEntry> changeLog(const SeasonFinal& final, const std::vector<SettlementRow>& rows);

}  // namespace moasem
