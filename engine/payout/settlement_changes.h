#pragma once
// What changed from one settlement to the next, as JSON: the rows and
// recipients that differ (by place; only their changed members when the
// same name stays in the same place), and the summary. A reader that holds
// `before` gets `after` by putting each listed part in place: no amount is
// worked out again.

#include <cstdint>

#include "base/json_writer.h"
#include "engine/payout/payout_types.h"

namespace moasem {

// {"base", "revision", "rowCount", "rows": [{"at", "row"} or {"at", "set",
// "drop"?}], "recipientCount", "recipients": [{"at", "recipient"} or {"at",
// "set", "drop"?}], "checkCount", "checks": [{"at", "check"}], "config"?
// (only when it changed), "excluded" (null: none), "summary"}.
void writeSettlementChange(JsonWriter& w, const SettlementResult& before, const SettlementResult& after, std::int64_t base, std::int64_t revision);

}  // namespace moasem
