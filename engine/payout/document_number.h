#pragma once
// Statement numbers "정산-{YYMM}-{NNNN}": BJ rows first, then agencies.

#include <string>
#include <string_view>

#include "engine/payout/payout_types.h"

namespace moasem {

struct DocumentNumbers {
  OrderedMap<std::string, std::string> bjs;       // BJ name → number
  OrderedMap<std::string, std::string> agencies;  // agency name → number
};

// YYMM from a making date "YYYY-MM…" ("0000" when it does not start so).
DocumentNumbers documentNumbers(const SettlementResult& result, std::string_view makingDate);

}  // namespace moasem
