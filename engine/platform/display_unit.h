#pragma once
// The unit amounts are shown in before and after a platform is chosen.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/season_config.h"

namespace moasem {

// The config's unit once a platform is chosen; else the unit the import
// reported (100 when it divided won into hearts); else 100 when the amount
// column's header names hearts or balloons (하트, 별풍선, 풍선), else 1.
double displayUnitKrw(const SeasonConfig& config, std::optional<std::int64_t> importUnitKrw, std::string_view amountHeader);

struct AmountLabels {
  std::string amount;  // "후원 금액" / "후원하트"
  std::string unit;    // "원" / "개"
};
AmountLabels amountLabels(double unitKrw);

}  // namespace moasem
