#pragma once
// Totals per group and per donor, and the issues rows raise.

#include <vector>

#include "engine/import/import_types.h"

namespace moasem {

inline constexpr std::string_view kUnassignedGroupName = "(미지정)";

// Every row yields its issues; a row then stays out of the groups when it is
// unassigned and `includeUnassigned` is off, or representative and
// `includeRepresentative` is off.
DonationSummary summarizeDonations(const std::vector<DonationRow>& rows, bool includeRepresentative, bool includeUnassigned);

}  // namespace moasem
