#include "engine/payout/settlement_report_json.h"

#include "engine/import/import_json.h"
#include "engine/payout/payout_json.h"

namespace moasem {

Json settlementReportJson(const MergedImport& merged, const ImportResult& import, const PayoutInputs& inputs,
                          const SettlementResult& result) {
  Json importJson = toJson(import);
  importJson.erase("rows");
  Json out = Json::object();
  out["merged"] = toJson(merged);
  out["import"] = std::move(importJson);
  out["inputs"] = payoutInputsToJson(inputs);
  out["result"] = settlementResultToJson(result);
  return out;
}

}  // namespace moasem
