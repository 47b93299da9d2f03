#pragma once
// The saved settings and records of one workspace, and their text form.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "engine/payout/bj_rule.h"
#include "engine/platform/season_config.h"
#include "engine/season/season_types.h"
#include "workspace/records/aliases.h"
#include "workspace/records/bj_channels.h"
#include "workspace/records/platform_profile.h"
#include "workspace/records/share_link.h"

namespace moasem {

struct PayoutState {
  bool enabled = false;
  SeasonConfig config;
  BjRules rules;
  std::vector<std::string> answered;  // ids of answered setup questions
  PaidMarks paid;
  SeasonFinals finals;
  Aliases aliases;  // empty: absent
  std::optional<Baseline> baseline;
  std::vector<ShareLink> shareLinks;  // empty: absent
  HoldMarks holds;                    // empty: absent
  PlatformProfiles profiles;          // empty: absent
  BjChannelMap channels;              // empty: absent
  bool operator==(const PayoutState&) const = default;
};

// The version the text form is written in. Any other `v` is read as a state
// of the older format.
inline constexpr int kPayoutStateVersion = 2;

// Tolerant: invalid JSON or a non-object gives the default state; each field
// is cleaned on its own.
PayoutState payoutStateFromText(std::string_view text);
PayoutState payoutStateFromJson(const Json& value);

// {"v": 2, then the fields in declaration order, the optional ones only when
// present}.
Json payoutStateToJson(const PayoutState& state);
std::string payoutStateToText(const PayoutState& state);

// What changed from one state to the next: {"set": {member: its new value,
// or null when it is now left out}, "rules": {name: the rule, or null when
// removed}}. Put over payoutStateToJson(before) it gives
// payoutStateToJson(after) (rules the change adds go last, as the state
// keeps them). Rules are compared one by one, so a rate typed for one
// broadcaster names that broadcaster only.
Json payoutStateChange(const PayoutState& before, const PayoutState& after);

}  // namespace moasem
