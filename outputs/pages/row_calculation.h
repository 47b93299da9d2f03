#pragma once
// The calculation of one broadcaster row as the pages show it: the per-round
// well, then the line list from the share to the closing amount.

#include <string>

#include "engine/payout/payout_types.h"
#include "outputs/pages/page_context.h"
#include "outputs/pages/page_lines.h"

namespace moasem {

struct CalculationOptions {
  PageLine closing;       // tone total is set here
  bool withMemo = false;  // the row's note as a memo (confirmation pages)
};

// <div class="calc">…</div>
std::string renderCalculation(const SettlementRow& row, const PageContext& context, CalculationOptions options);

// The memo paragraph "비고 …"; empty for an empty note.
std::string renderMemo(const std::string& note);

// The card "계산 과정" of a row paid on its own (section labelled by `id`).
std::string renderCalcCard(const SettlementRow& row, const PageContext& context, PageLine closing, bool withMemo, const std::string& id);

}  // namespace moasem
