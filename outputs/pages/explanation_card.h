#pragma once
// "이렇게 계산했어요": the rules behind the numbers, only those that apply.

#include <string>
#include <vector>

#include "engine/payout/payout_types.h"
#include "outputs/pages/page_context.h"

namespace moasem {

// `recipient` may be null (a broadcaster page explains its row alone).
std::vector<std::string> explanationLines(const Recipient* recipient, const std::vector<const SettlementRow*>& members, const PageContext& context);

// The card, or empty when there are no lines.
std::string renderExplanationCard(const std::vector<std::string>& lines);

}  // namespace moasem
