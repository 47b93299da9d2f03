#pragma once
// The settlement as a person reads it on a terminal: one line per recipient
// (세전 지급, 세금, 실이체액 and its checks), the totals, then every check.
#include <string>

#include "engine/payout/payout_types.h"

namespace moasem::cli {

// `title` names the season (or the file when the season has no name).
std::string settlementSummaryText(const std::string& title, const SettlementResult& result);

}  // namespace moasem::cli
