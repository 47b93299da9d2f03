#include "engine/platform/source_listing.h"

#include <algorithm>

#include "base/text.h"
#include "engine/platform/source_fees.h"

namespace moasem {

std::vector<SourceWithRule> listSourcesWithRules(const OrderedMap<std::string, SourceTally>& sourceTotals, const std::vector<SourceFee>& fees) {
  std::vector<SourceWithRule> list;
  list.reserve(sourceTotals.size());
  for (const auto& [source, tally] : sourceTotals) list.push_back({source, tally.amount, tally.count, findFeeRule(fees, source)});
  // Collation first, then a stable sort by units keeps it as the tie order.
  sortByCollation(list, [](const SourceWithRule& s) { return s.source; });
  std::stable_sort(list.begin(), list.end(), [](const SourceWithRule& a, const SourceWithRule& b) { return a.units > b.units; });
  return list;
}

}  // namespace moasem
