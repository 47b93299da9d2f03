#pragma once
// JSON forms of the settlement's inputs and result, with the field names of
// the product's documents; absent optional fields are left out.
//
// The write* functions stream a record into a JsonWriter with no tree built;
// the *ToJson functions give the same value as a tree.

#include "base/json.h"
#include "base/json_writer.h"
#include "engine/payout/payout_types.h"

namespace moasem {

void writePayoutInputs(JsonWriter& w, const PayoutInputs& inputs);
void writeSettlementRow(JsonWriter& w, const SettlementRow& row);
void writeRecipient(JsonWriter& w, const Recipient& recipient);
void writeSettlementCheck(JsonWriter& w, const SettlementCheck& check);
// Inside an open object: "set", the members of `after` whose value differs
// from `before` (or that `before` lacks), and "drop", the names of members
// `before` has and `after` leaves out (only when there are any).
void writeSettlementRowChanges(JsonWriter& w, const SettlementRow& before, const SettlementRow& after);
void writeRecipientChanges(JsonWriter& w, const Recipient& before, const Recipient& after);
void writeSettlementSummary(JsonWriter& w, const SettlementSummary& summary);
void writeSettlementResult(JsonWriter& w, const SettlementResult& result);

Json payoutInputsToJson(const PayoutInputs& inputs);
Json settlementRowToJson(const SettlementRow& row);
Json recipientToJson(const Recipient& recipient);
Json settlementCheckToJson(const SettlementCheck& check);
Json settlementSummaryToJson(const SettlementSummary& summary);
Json settlementResultToJson(const SettlementResult& result);

}  // namespace moasem
