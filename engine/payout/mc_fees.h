#pragma once
// MC fees: a percent of the season's revenue paid to a named person.

#include "engine/payout/revenue_receipt.h"

namespace moasem {

struct McFeeTotal {
  std::int64_t amountKrw = 0;
  std::string note;  // "총 후원 {won}원 × {pct}%" lines joined by " + "
};

struct McFeeOutcome {
  OrderedMap<std::string, McFeeTotal> byName;  // normalised name, first line first
  std::vector<SettlementCheck> checks;
};

// The name an MC fee line is matched by: trimmed and NFKC-normalised.
std::string mcFeeName(std::string_view name);

McFeeOutcome computeMcFees(const SettlementContext& ctx, const RevenueOutcome& revenue);

}  // namespace moasem
