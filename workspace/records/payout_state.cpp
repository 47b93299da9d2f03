/*
 * Reads a workspace's PayoutState from JSON, writes it back as a tree or directly as text, and
 * works out the difference between two states. Reading goes member by member, each with its own
 * reader, so one bad member does not cost the others. payoutStateToJson, payoutStateToText and
 * payoutStateChange have to agree on member names and on when a member is left out; a new member
 * needs a line in all three and in payoutStateFromJson.
 */
#include "workspace/records/payout_state.h"

#include "engine/common/json_clean.h"
#include "engine/platform/season_config_json.h"
#include "engine/season/season_json.h"
#include "workspace/records/json_field.h"

namespace moasem {
namespace {

bool isCurrentVersion(const Json& value) {
  // A missing or non-numeric `v` counts as not current, so such a state is read as the older
  // format.
  auto v = jsonFiniteNumber(jsonField(value, "v"));
  return v && *v == kPayoutStateVersion;
}

}  // namespace

PayoutState payoutStateFromJson(const Json& value) {
  PayoutState s;
  if (!value.is_object()) return s;
  // Decided once from the outer `v` and passed on to the config, the rules, the baseline and the
  // parked profiles, which are written without a version of their own.
  const StateReading reading{!isCurrentVersion(value)};
  s.enabled = cleanTrue(jsonField(value, "enabled"));
  s.config = seasonConfigFromJson(fieldOrNull(value, "config"), {reading.legacy});
  s.rules = bjRulesFromJson(fieldOrNull(value, "rules"), {reading.legacy});
  s.answered = answeredFromJson(fieldOrNull(value, "answered"));
  s.paid = paidMarksFromJson(fieldOrNull(value, "paid"));
  s.finals = seasonFinalsFromJson(fieldOrNull(value, "finals"));
  s.aliases = aliasesFromJson(fieldOrNull(value, "aliases"));
  s.baseline = baselineFromJson(fieldOrNull(value, "baseline"), {reading.legacy});
  s.shareLinks = shareLinksFromJson(fieldOrNull(value, "shareLinks"));
  s.holds = holdMarksFromJson(fieldOrNull(value, "holds"));
  s.profiles = platformProfilesFromJson(fieldOrNull(value, "profiles"), reading);
  s.channels = bjChannelMapFromJson(fieldOrNull(value, "channels"));
  return s;
}

PayoutState payoutStateFromText(std::string_view text) { return payoutStateFromJson(parseJsonOrDiscard(text)); }

Json payoutStateToJson(const PayoutState& s) {
  Json out = Json::object();
  // Writes the current version whatever was read, so an older state is converted by reading and
  // saving it.
  out["v"] = kPayoutStateVersion;
  out["enabled"] = s.enabled;
  out["config"] = seasonConfigToJson(s.config);
  out["rules"] = bjRulesToJson(s.rules);
  out["answered"] = textListToJson(s.answered);
  out["paid"] = paidMarksToJson(s.paid);
  out["finals"] = seasonFinalsToJson(s.finals);
  if (!s.aliases.empty()) out["aliases"] = aliasesToJson(s.aliases);
  if (s.baseline) out["baseline"] = baselineToJson(*s.baseline);
  if (!s.shareLinks.empty()) out["shareLinks"] = shareLinksToJson(s.shareLinks);
  if (!s.holds.empty()) out["holds"] = holdMarksToJson(s.holds);
  if (!s.profiles.empty()) out["profiles"] = platformProfilesToJson(s.profiles);
  if (!s.channels.empty()) out["channels"] = bjChannelMapToJson(s.channels);
  return out;
}

// payoutStateToJson's text, written straight out: the config and the rules
// (most of a large state) with no tree built for them.
std::string payoutStateToText(const PayoutState& s) {
  // Must give the text of payoutStateToJson, so the order and the conditions below mirror it
  // member by member.
  return jsonText([&](JsonWriter& w) {
    w.beginObject();
    w.member("v", kPayoutStateVersion);
    w.member("enabled", s.enabled);
    // The key is written first and the next call streams its value; the two have to stay paired.
    w.key("config");
    writeSeasonConfig(w, s.config);
    w.key("rules");
    writeBjRules(w, s.rules);
    w.member("answered", s.answered);
    w.member("paid", paidMarksToJson(s.paid));
    w.member("finals", seasonFinalsToJson(s.finals));
    if (!s.aliases.empty()) w.member("aliases", aliasesToJson(s.aliases));
    if (s.baseline) w.member("baseline", baselineToJson(*s.baseline));
    if (!s.shareLinks.empty()) w.member("shareLinks", shareLinksToJson(s.shareLinks));
    if (!s.holds.empty()) w.member("holds", holdMarksToJson(s.holds));
    if (!s.profiles.empty()) w.member("profiles", platformProfilesToJson(s.profiles));
    if (!s.channels.empty()) w.member("channels", bjChannelMapToJson(s.channels));
    w.endObject();
  });
}

// `v` is not compared. A changed member is sent whole, so one changed paid mark puts all of `paid`
// into `set`; only the rules are split up by name.
Json payoutStateChange(const PayoutState& before, const PayoutState& after) {
  Json set = Json::object();
  // Each member as payoutStateToJson writes it; null for one now left out.
  auto member = [&](const char* key, bool same, bool present, auto write) {
    // `write` runs only for a changed member that is present, so an unset baseline is not
    // dereferenced. Clearing the last hold gives "holds": null.
    if (!same) set[key] = present ? write() : Json(nullptr);
  };
  member("enabled", before.enabled == after.enabled, true, [&] { return Json(after.enabled); });
  member("config", before.config == after.config, true, [&] { return seasonConfigToJson(after.config); });
  member("answered", before.answered == after.answered, true, [&] { return textListToJson(after.answered); });
  member("paid", before.paid == after.paid, true, [&] { return paidMarksToJson(after.paid); });
  member("finals", before.finals == after.finals, true, [&] { return seasonFinalsToJson(after.finals); });
  member("aliases", before.aliases == after.aliases, !after.aliases.empty(), [&] { return aliasesToJson(after.aliases); });
  member("baseline", before.baseline == after.baseline, after.baseline.has_value(), [&] { return baselineToJson(*after.baseline); });
  member("shareLinks", before.shareLinks == after.shareLinks, !after.shareLinks.empty(), [&] { return shareLinksToJson(after.shareLinks); });
  member("holds", before.holds == after.holds, !after.holds.empty(), [&] { return holdMarksToJson(after.holds); });
  member("profiles", before.profiles == after.profiles, !after.profiles.empty(), [&] { return platformProfilesToJson(after.profiles); });
  member("channels", before.channels == after.channels, !after.channels.empty(), [&] { return bjChannelMapToJson(after.channels); });
  Json rules = Json::object();
  // Equal rules skip both loops; `rules` is still there as an empty object.
  if (before.rules == after.rules) return Json{{"set", std::move(set)}, {"rules", std::move(rules)}};
  // With A and B before, and a changed A and a new C after, this loop writes A and C and the next
  // one sets B to null.
  for (const auto& [name, rule] : after.rules) {
    const BjRule* was = before.rules.find(name);
    if (!was || !(*was == rule)) rules[name] = bjRuleToJson(rule);
  }
  for (const auto& [name, rule] : before.rules)
    if (!after.rules.find(name)) rules[name] = nullptr;
  return Json{{"set", std::move(set)}, {"rules", std::move(rules)}};
}

}  // namespace moasem
