#pragma once
// Statement numbers keyed as the documents look them up: "bj:{name}" for a
// settlement row, "ag:{name}" for an agency recipient.

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "engine/payout/payout_types.h"

namespace moasem {

// Rows first (by row order), then agencies; see documentNumbers.
OrderedMap<std::string, std::string> documentNumbersByKey(const SettlementResult& result, std::string_view madeOn);

}  // namespace moasem
