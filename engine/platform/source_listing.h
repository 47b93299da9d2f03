#pragma once
// The donation sources of the current import, each with the fee rule that
// applies to it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/import/import_types.h"
#include "engine/platform/season_config.h"

namespace moasem {

struct SourceWithRule {
  std::string source;
  std::int64_t units = 0;
  std::int64_t count = 0;
  std::optional<std::size_t> ruleIndex;  // into sourceFees; none: no deduction
};

// Every source of `sourceTotals`, most units first, then by source text in
// Korean collation.
std::vector<SourceWithRule> listSourcesWithRules(const OrderedMap<std::string, SourceTally>& sourceTotals, const std::vector<SourceFee>& fees);

}  // namespace moasem
