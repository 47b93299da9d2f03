#pragma once
// The parked settings of a platform the workspace is not using right now.
// Switching platforms parks the current settings here and takes the new
// platform's out (paid marks, finals, holds, links and channels are shared).

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "engine/payout/bj_rule.h"
#include "engine/platform/season_config.h"
#include "engine/season/season_types.h"
#include "workspace/records/aliases.h"

namespace moasem {

struct PlatformProfile {
  SeasonConfig config;
  BjRules rules;
  std::vector<std::string> answered;
  Aliases aliases;  // empty: absent
  std::optional<Baseline> baseline;
  bool operator==(const PlatformProfile&) const = default;
};

// platform id ("panda", "youtube", "soop", "chzzk") → parked settings.
using PlatformProfiles = OrderedMap<std::string, PlatformProfile>;

// How stored settings are read: states of an older format version wrote the
// season default rate and tax mode differently.
struct StateReading {
  bool legacy = false;
};

// Ids of answered setup questions: only texts, each once.
std::vector<std::string> answeredFromJson(const Json& value);
Json textListToJson(const std::vector<std::string>& texts);

// Only the four platform ids are kept as keys; each config's platform is
// forced to its key.
PlatformProfiles platformProfilesFromJson(const Json& value, StateReading reading = {});
Json platformProfilesToJson(const PlatformProfiles& profiles);

}  // namespace moasem
