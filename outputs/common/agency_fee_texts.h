#pragma once
// How an agency's fee was reached, as the statement, the share page and the
// printed agency page all write it.

#include <string>

#include "engine/payout/payout_types.h"

namespace moasem {

// "BJ마다" when the fee has several parts, else "{pct}%".
std::string agencyFeeRateText(const Recipient& agency);
// "{base}원 × {pct}%" per part, joined by " + ".
std::string agencyFeeFormulaText(const Recipient& agency);

}  // namespace moasem
