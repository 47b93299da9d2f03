#pragma once
// Recipients whose account differs from the one the money last went to.

#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

// Account texts compared without white space, "-", "–" and ".".
std::string comparableAccount(std::string_view account);

// Across every pass of the workspace, the latest keyed mark that carries an
// account (later `on` text wins, ties keep the first) is compared with each
// current recipient's account (positive transfers only). Recipients held in
// `holdsToSkip` are left out (the season checks pass the current pass's holds).
std::vector<ChangedAccount> changedAccounts(const PaidMarks& paid, const std::vector<Recipient>& recipients,
                                            const RecipientHolds* holdsToSkip = nullptr);

}  // namespace moasem
