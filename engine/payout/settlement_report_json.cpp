/*
 * Writes the merge, the import, the side inputs and the result as one object with a fixed key
 * order, either into a caller's writer or as a parsed Json value.
 */
#include "engine/payout/settlement_report_json.h"

#include "engine/import/import_json.h"
#include "engine/payout/payout_json.h"

namespace moasem {

void writeSettlementReport(JsonWriter& w, const MergedImport& merged, const ImportResult& import, const PayoutInputs& inputs,
                           const SettlementResult& result) {
  w.beginObject();
  w.key("merged"), writeJson(w, merged);
  w.key("import"), writeJson(w, import, /*withRows=*/false);
  w.key("inputs"), writePayoutInputs(w, inputs);
  w.key("result"), writeSettlementResult(w, result);
  w.endObject();
}

Json settlementReportJson(const MergedImport& merged, const ImportResult& import, const PayoutInputs& inputs, const SettlementResult& result) {
  // Parsing the written text back keeps the key layout defined in one place.
  return Json::parse(jsonText([&](JsonWriter& w) { writeSettlementReport(w, merged, import, inputs, result); }));
}

}  // namespace moasem
