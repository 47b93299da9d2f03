#pragma once
// JSON forms of the settlement's inputs and result, with the field names of
// the product's documents; absent optional fields are left out.

#include "base/json.h"
#include "engine/payout/payout_types.h"

namespace moasem {

Json payoutInputsToJson(const PayoutInputs& inputs);
Json settlementRowToJson(const SettlementRow& row);
Json recipientToJson(const Recipient& recipient);
Json settlementCheckToJson(const SettlementCheck& check);
Json settlementSummaryToJson(const SettlementSummary& summary);
Json settlementResultToJson(const SettlementResult& result);

}  // namespace moasem
