/*
 * Supplies a fallback display name when the season name is empty or blank.
 */
#include "engine/platform/season_config.h"

#include "base/text.h"

namespace moasem {

std::string seasonDisplayName(const SeasonConfig& config) { return trimView(config.season).empty() ? "이번 시즌" : config.season; }

}  // namespace moasem
