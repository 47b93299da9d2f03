#pragma once
// Applying a platform preset and switching the workspace between platforms.
// Each platform keeps its own settings: switching parks the current ones in
// `profiles` under the current platform and brings back the new platform's
// parked settings, or starts it fresh.

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "engine/platform/platform_presets.h"
#include "engine/platform/season_config.h"

namespace moasem {

// Sets platform, unit, basis and a fresh copy of the preset's source rules,
// and the exchange code when the preset has one. Other fields stay.
SeasonConfig applyPreset(SeasonConfig config, PlatformId id);
SeasonConfig applyPreset(SeasonConfig config, std::string_view id);

// The default config with `season` kept and the platform's preset applied.
SeasonConfig freshConfigFor(PlatformId id, std::string season);

// Of the answered setup questions, those a fresh platform keeps.
std::vector<std::string> answeredKeptForFreshPlatform(const std::vector<std::string>& answered);

// The parked settings of one platform. `Rules` is the BJ name → rule map and
// `Baseline` the saved comparison point of the workspace state.
template <class Rules, class Baseline>
struct ParkedPlatform {
  SeasonConfig config;
  Rules rules;
  std::vector<std::string> answered;
  OrderedMap<std::string, std::string> aliases;  // empty: absent
  std::optional<Baseline> baseline;
};

struct PlatformSwitch {
  bool changed = false;  // the platform itself changed
  PlatformId from = PlatformId::none;
  bool clearExcludedPerformers = false;  // a different platform was set before
};

// Chooses the platform of a workspace state. `State` has the members
// enabled, config, rules, answered, aliases, baseline and profiles (platform
// id text → parked settings, e.g. ParkedPlatform); everything else in it (transfer marks, finals,
// holds, share links, channels) is shared by all platforms and stays.
template <class State>
PlatformSwitch choosePlatform(State& state, PlatformId next) {
  PlatformSwitch result;
  result.from = state.config.platform;
  if (next == PlatformId::none) return result;
  if (state.config.platform == next) {
    state.enabled = true;
    return result;
  }
  if (state.config.platform == PlatformId::none) {
    state.config = applyPreset(std::move(state.config), next);
    state.enabled = true;
    result.changed = true;
    return result;
  }

  using Profile = std::decay_t<decltype(*state.profiles.find(std::string()))>;
  Profile parked;
  parked.config = std::move(state.config);
  parked.rules = std::move(state.rules);
  parked.answered = std::move(state.answered);
  parked.aliases = std::move(state.aliases);
  parked.baseline = std::move(state.baseline);
  std::string season = parked.config.season;
  std::vector<std::string> keptAnswered = answeredKeptForFreshPlatform(parked.answered);
  state.profiles.set(std::string(platformIdText(result.from)), std::move(parked));

  const std::string nextKey(platformIdText(next));
  if (Profile* stored = state.profiles.find(nextKey)) {
    Profile restored = std::move(*stored);
    state.profiles.erase(nextKey);
    state.config = std::move(restored.config);
    state.config.platform = next;
    state.rules = std::move(restored.rules);
    state.answered = std::move(restored.answered);
    state.aliases = std::move(restored.aliases);
    state.baseline = std::move(restored.baseline);
  } else {
    state.config = freshConfigFor(next, std::move(season));
    state.rules = {};
    state.answered = std::move(keptAnswered);
    state.aliases = {};
    state.baseline.reset();
  }
  state.enabled = true;
  result.changed = true;
  result.clearExcludedPerformers = true;
  return result;
}

}  // namespace moasem
