/*
 * Decides how many won one displayed unit is worth, falling back from config to import to header
 * text, and picks the matching labels.
 */
#include "engine/platform/display_unit.h"

namespace moasem {

double displayUnitKrw(const SeasonConfig& config, std::optional<std::int64_t> importUnitKrw, std::string_view amountHeader) {
  if (config.platform != PlatformId::none) return config.unitKrw;
  if (importUnitKrw) return static_cast<double>(*importUnitKrw);
  for (std::string_view word : {"하트", "별풍선", "풍선"})
    if (amountHeader.find(word) != std::string_view::npos) return 100;
  return 1;
}

AmountLabels amountLabels(double unitKrw) {
  // Any unit other than exactly 1 is labelled as hearts.
  if (unitKrw == 1) return {"후원 금액", "원"};
  return {"후원하트", "개"};
}

}  // namespace moasem
