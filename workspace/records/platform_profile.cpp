/*
 * Reads and writes the parked settings, one profile per platform key, and supplies the two
 * text-list helpers that the payout state uses for its own `answered` list. A profile's members
 * are written by the same functions as those of the active settings, so both share one JSON form.
 */
#include "workspace/records/platform_profile.h"

#include <algorithm>

#include "engine/common/json_clean.h"
#include "engine/platform/season_config_json.h"
#include "engine/season/season_json.h"
#include "workspace/records/json_field.h"

namespace moasem {
namespace {

std::optional<PlatformProfile> profileFromJson(const std::string& key, const Json& value, StateReading reading) {
  if (!value.is_object()) return std::nullopt;
  // The key picks the platform. A profile without an acceptable config is dropped whole, whatever
  // else it holds; no other member can cause that.
  auto config = profileConfigFromJson(key, fieldOrNull(value, "config"), {reading.legacy});
  if (!config) return std::nullopt;
  PlatformProfile profile;
  profile.config = std::move(*config);
  profile.rules = bjRulesFromJson(fieldOrNull(value, "rules"), {reading.legacy});
  profile.answered = answeredFromJson(fieldOrNull(value, "answered"));
  profile.aliases = aliasesFromJson(fieldOrNull(value, "aliases"));
  profile.baseline = baselineFromJson(fieldOrNull(value, "baseline"), {reading.legacy});
  return profile;
}

Json profileToJson(const PlatformProfile& profile) {
  Json out = Json::object();
  out["config"] = seasonConfigToJson(profile.config);
  out["rules"] = bjRulesToJson(profile.rules);
  out["answered"] = textListToJson(profile.answered);
  if (!profile.aliases.empty()) out["aliases"] = aliasesToJson(profile.aliases);
  if (profile.baseline) out["baseline"] = baselineToJson(*profile.baseline);
  return out;
}

}  // namespace

std::vector<std::string> answeredFromJson(const Json& value) {
  std::vector<std::string> out;
  // The first occurrence stays in its place: a, b, a gives a, b.
  for (auto& text : cleanTextList(&value))
    if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(std::move(text));
  return out;
}

Json textListToJson(const std::vector<std::string>& texts) {
  Json out = Json::array();
  for (const auto& t : texts) out.push_back(t);
  return out;
}

PlatformProfiles platformProfilesFromJson(const Json& value, StateReading reading) {
  PlatformProfiles profiles;
  if (!value.is_object()) return profiles;
  // `profiles[key]` is touched only after a profile was read, so a rejected key leaves no empty
  // entry behind.
  for (const auto& [key, entry] : value.items())
    if (auto profile = profileFromJson(key, entry, reading)) profiles[key] = std::move(*profile);
  return profiles;
}

Json platformProfilesToJson(const PlatformProfiles& profiles) { return orderedMapToJson(profiles, profileToJson); }

}  // namespace moasem
