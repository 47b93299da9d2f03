#pragma once
// Transfers per payee: BJs paid directly, and agencies that receive their
// members' money plus the agency fee (with the tax on the fee).

#include "engine/payout/settlement_context.h"

namespace moasem {

// `agencies`: of each row, the registered agency its rule names (or nullptr).
std::vector<Recipient> buildRecipients(const SettlementContext& ctx, const std::vector<SettlementRow>& rows,
                                       const std::vector<const Agency*>& agencies);

// Remarks of the recipients, and their checks in order: missing accounts,
// account warnings and shared accounts per recipient.
std::vector<SettlementCheck> annotateRecipients(std::vector<Recipient>& recipients);

// Tax checks: individuals without tax, agency fees under 3.3 %, prizes
// under 3.3 %.
std::vector<SettlementCheck> taxChecks(const std::vector<Recipient>& recipients, const std::vector<SettlementRow>& rows);

// What the agencies' fees would be on base + P2P, less what they are.
std::int64_t agencyFeeSaved(const std::vector<Recipient>& recipients);

}  // namespace moasem
