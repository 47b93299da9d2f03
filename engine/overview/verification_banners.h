#pragma once
// The verification banners of the overview: rows counted once although
// several files held them, and the broadcasters' totals compared with the
// files' summary sheets.

#include <string>
#include <vector>

#include "engine/import/import_types.h"

namespace moasem {

// At most two banners: the duplicates, then the summary-sheet comparison.
std::vector<std::string> verificationBanners(const MergedImport& merged, double unitKrw);

}  // namespace moasem
