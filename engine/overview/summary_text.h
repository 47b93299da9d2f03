#pragma once
// "요약 복사": the settlement as a few lines of text to paste into a chat or
// a memo.

#include <string>
#include <vector>

#include "engine/overview/overview_checks.h"
#include "engine/payout/payout_types.h"

namespace moasem {

struct SummaryTextInputs {
  std::string seasonLabel;          // the season name or "이번 시즌"
  std::vector<std::string> rounds;  // the selected (or all) round labels
  std::vector<std::string> excluded;
  bool canSeeProfit = true;
  std::vector<OverviewCheckItem> checks;
};

// The margin as the overview writes it: one decimal at most ("12.3%").
std::string marginText(double marginPct);

std::string overviewSummaryText(const SettlementResult& result, const SummaryTextInputs& inputs);

}  // namespace moasem
