/*
 * Builds season configs from the built-in presets. applyPreset overlays a preset on a config
 * passed by value and returns the result; freshConfigFor runs it over a defaulted config that
 * carries only the season name. choosePlatform in the header relies on both.
 */
#include "engine/platform/platform_choice.h"

#include <algorithm>

namespace moasem {

SeasonConfig applyPreset(SeasonConfig config, PlatformId id) {
  const PlatformPreset* preset = findPreset(id);
  // PlatformId::none has no preset, so the config comes back unchanged, platform included.
  if (preset == nullptr) return config;
  config.platform = preset->id;
  config.unitKrw = preset->unitKrw;
  config.shareBasis = preset->shareBasis;
  config.sourceFees = preset->sourceFees;  // a copy with its own keyword lists
  if (preset->companyNetPct) config.companyNetPct = *preset->companyNetPct;
  return config;
}

SeasonConfig applyPreset(SeasonConfig config, std::string_view id) {
  auto platform = platformIdFromText(id);
  return platform ? applyPreset(std::move(config), *platform) : config;
}

SeasonConfig freshConfigFor(PlatformId id, std::string season) {
  SeasonConfig config;
  config.season = std::move(season);
  return applyPreset(std::move(config), id);
}

// Order stays and duplicates collapse: {"season", "rate", "season"} gives {"season"}.
std::vector<std::string> answeredKeptForFreshPlatform(const std::vector<std::string>& answered) {
  std::vector<std::string> kept;
  for (const auto& id : answered)
    if ((id == "platform" || id == "season") && std::find(kept.begin(), kept.end(), id) == kept.end()) kept.push_back(id);
  return kept;
}

}  // namespace moasem
