/*
 * Merges a settlement's two number lists into one map, where the prefix keeps a row and an agency
 * that share a name from overwriting each other.
 */
#include "outputs/package/document_numbers_by_key.h"

#include "engine/payout/document_number.h"

namespace moasem {

OrderedMap<std::string, std::string> documentNumbersByKey(const SettlementResult& result, std::string_view madeOn) {
  DocumentNumbers numbers = documentNumbers(result, madeOn);
  OrderedMap<std::string, std::string> out;
  for (const auto& [name, number] : numbers.bjs) out.set("bj:" + name, number);
  for (const auto& [name, number] : numbers.agencies) out.set("ag:" + name, number);
  return out;
}

}  // namespace moasem
