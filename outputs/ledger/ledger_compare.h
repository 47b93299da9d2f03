#pragma once
// Lining the rows of the operator's ledger up with the computed settlement,
// broadcaster by broadcaster.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/payout/payout_types.h"
#include "outputs/ledger/ledger_types.h"

namespace moasem::ledger {

// Same-person merges: a name → the name it was merged into.
using NameAliases = OrderedMap<std::string, std::string>;

// The key names are matched by: job titles in [brackets] and (parentheses)
// dropped, NFC, lower case, no white space.
std::string nameKey(std::string_view name);

// A ledger row that names a total (합계, 총계, 소계, 총합, 계, total, sum).
bool isTotalName(std::string_view name);

// What the layout lacks before a comparison can be made: "이름 칸을 골라
// 주세요." or "맞춰 볼 금액 칸을 하나 이상 골라 주세요."; none when complete.
std::optional<std::string> layoutProblem(const LedgerLayout& layout);

// Differences up to this (won or units) are rounding, not disagreement.
inline constexpr std::int64_t kRoundTolerance = 1;

// The comparison of the rows under the layout's header with the settlement
// rows. `excludedNames` are the performers left out of the settlement.
// Throws UserError with layoutProblem's text when the layout is incomplete.
LedgerComparison compareLedger(const std::vector<SettlementRow>& rows, const LedgerSheet& sheet, const LedgerLayout& layout,
                               const NameAliases& aliases, const std::vector<std::string>& excludedNames);

}  // namespace moasem::ledger
