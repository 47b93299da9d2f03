#pragma once
// Totals per group and per donor, and the issues rows raise.

#include <cstdint>
#include <vector>

#include "engine/import/import_types.h"

namespace moasem {

inline constexpr std::string_view kUnassignedGroupName = "(미지정)";

// Every row yields its issues; a row then stays out of the groups when it is
// unassigned and `includeUnassigned` is off, or representative and
// `includeRepresentative` is off.
//
// A caller that has numbered the rows' groups already (the same number for
// the same listed name, an unassigned row under "(미지정)") hands the
// numbers over, one per row, all below `count`: the rows' names are then
// not looked up again.
struct RowGroupNumbers {
  const std::vector<std::uint32_t>& ofRow;
  std::size_t count;
};
DonationSummary summarizeDonations(const std::vector<DonationRow>& rows, bool includeRepresentative, bool includeUnassigned,
                                   const RowGroupNumbers* numbers = nullptr);

}  // namespace moasem
