#pragma once
// The one JSON object a settled season is reported as (`moasem settle` and
// the page engine's settle call): the merge, the import without its rows,
// the side inputs and the result.

#include "base/json.h"
#include "base/json_writer.h"
#include "engine/import/import_types.h"
#include "engine/payout/payout_types.h"

namespace moasem {

void writeSettlementReport(JsonWriter& w, const MergedImport& merged, const ImportResult& import, const PayoutInputs& inputs,
                           const SettlementResult& result);

Json settlementReportJson(const MergedImport& merged, const ImportResult& import, const PayoutInputs& inputs, const SettlementResult& result);

}  // namespace moasem
