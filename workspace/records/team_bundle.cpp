/*
 * Splits a store text into a team text and an owner-only text, and joins them again. Splitting
 * goes through the workspace states, moves expenses and final summaries into an object keyed by
 * workspace id, and writes each emptied state back; merging looks the values up under the same
 * keys. removeOwnerValues and restoreOwnerValues must therefore change together, or a value taken
 * out by one is lost from the merged store.
 */
#include "workspace/records/team_bundle.h"

#include "base/user_error.h"
#include "engine/common/json_clean.h"
#include "engine/platform/season_config_json.h"
#include "engine/season/season_json.h"
#include "workspace/records/json_field.h"
#include "workspace/records/payout_state.h"
#include "workspace/records/workspace_bundle.h"

namespace moasem {
namespace {

Json moneyLinesToJson(const std::vector<MoneyLine>& lines) {
  Json out = Json::array();
  for (const auto& line : lines) out.push_back(moneyLineToJson(line));
  return out;
}

// Empties the owner-only values of one state; answers what was removed, or
// null when nothing was.
Json removeOwnerValues(PayoutState& state) {
  Json removed = Json::object();
  // Expenses sit in three places of a state: the open config, the platform profiles and the
  // baseline. One left uncleared would go out in the team text.
  if (!state.config.expenses.empty()) removed["expenses"] = moneyLinesToJson(state.config.expenses);
  state.config.expenses.clear();
  Json profiles = Json::object();
  for (auto& [platform, profile] : state.profiles) {
    if (!profile.config.expenses.empty()) profiles[platform] = moneyLinesToJson(profile.config.expenses);
    profile.config.expenses.clear();
  }
  if (!profiles.empty()) removed["profiles"] = std::move(profiles);
  if (state.baseline) {
    if (!state.baseline->config.expenses.empty()) removed["baseline"] = moneyLinesToJson(state.baseline->config.expenses);
    state.baseline->config.expenses.clear();
  }
  Json summaries = Json::object();
  for (auto& [key, final] : state.finals) {
    if (final.summary) summaries[key] = finalSummaryToJson(*final.summary);
    // Only the summary is taken out. The final stays under its key, which is where the merge looks
    // for it.
    final.summary.reset();
  }
  if (!summaries.empty()) removed["summaries"] = std::move(summaries);
  return removed.empty() ? Json(nullptr) : removed;
}

// Puts back what removeOwnerValues took out. A value whose profile, baseline or final is not in
// the state is skipped, and nothing is created to hold it; a key absent from `removed` leaves the
// state as it is.
void restoreOwnerValues(PayoutState& state, const Json& removed) {
  if (!removed.is_object()) return;
  if (const Json* expenses = jsonField(removed, "expenses")) state.config.expenses = moneyLinesFromJson(expenses);
  if (const Json* profiles = jsonField(removed, "profiles"); profiles && profiles->is_object())
    for (const auto& [platform, lines] : profiles->items())
      if (PlatformProfile* profile = state.profiles.find(platform)) profile->config.expenses = moneyLinesFromJson(&lines);
  if (const Json* baseline = jsonField(removed, "baseline"); baseline && state.baseline)
    state.baseline->config.expenses = moneyLinesFromJson(baseline);
  if (const Json* summaries = jsonField(removed, "summaries"); summaries && summaries->is_object())
    for (const auto& [key, summary] : summaries->items())
      if (SeasonFinal* final = state.finals.find(key)) final->summary = finalSummaryFromJson(&summary);
}

// 2 marks an owner text with a company record, 1 one without. The number is compared before the
// cast, so 1.5 is refused instead of being cut to 1.
std::optional<int> ownerVersion(const Json& owner) {
  auto v = jsonFiniteNumber(jsonField(owner, "v"));
  if (v && (*v == 1 || *v == 2)) return static_cast<int>(*v);
  return std::nullopt;
}

}  // namespace

TeamTexts splitTeamBundle(std::string_view storeText) {
  WorkspaceBundle bundle;
  // Both of the reader's messages are replaced, so the caller sees the one split message whatever
  // was wrong with the text.
  try {
    bundle = readWorkspaceBundle(storeText);
  } catch (const UserError&) {
    throw UserError(std::string(kTeamSplitMessage));
  }
  // The reader accepts version 1 without an error, so it has to be turned away here.
  if (bundle.version < 2) throw UserError(std::string(kTeamSplitMessage));
  Json states = Json::object();
  for (auto& [id, text] : bundle.states) {
    PayoutState state = payoutStateFromText(text);
    Json removed = removeOwnerValues(state);
    if (!removed.is_null()) states[id] = std::move(removed);
    // `text` refers into the bundle, so this replaces the stored state, also when nothing was
    // removed from it.
    text = payoutStateToText(state);
  }
  Json owner = Json::object();
  owner["v"] = bundle.company ? 2 : 1;
  owner["states"] = std::move(states);
  if (bundle.company) owner["company"] = companyRecordToJson(*bundle.company);
  // Must follow the two uses of the record above. The version written next is derived from the
  // contents: a version 3 bundle leaves as 2, while one with memory notes stays 4.
  bundle.company.reset();
  return TeamTexts{workspaceBundleToText(bundle), dumpJson(owner)};
}

std::string mergeTeamBundle(std::string_view teamText, std::optional<std::string_view> ownerText) {
  WorkspaceBundle bundle = readWorkspaceBundle(teamText);
  // A company record is taken from the owner-only text alone, so one found in the team text is
  // dropped.
  bundle.company.reset();
  Json owner;
  // No owner-only text is a normal case, but one that is present and malformed stops the merge
  // instead of passing for an empty one.
  if (ownerText) {
    owner = parseJsonOrDiscard(*ownerText);
    const Json* states = owner.is_object() ? jsonField(owner, "states") : nullptr;
    if (!owner.is_object() || !ownerVersion(owner) || states == nullptr || !states->is_object())
      throw UserError(std::string(kOwnerPartUnreadableMessage));
  }
  for (auto& [id, text] : bundle.states) {
    PayoutState state = payoutStateFromText(text);
    // A workspace that had nothing to remove has no entry in `states`; restoreOwnerValues returns
    // at once for a value that is not an object.
    if (ownerText) restoreOwnerValues(state, fieldOrNull(owner["states"], id));
    text = payoutStateToText(state);
  }
  if (ownerText && ownerVersion(owner) == 2) bundle.company = companyRecordFromJson(fieldOrNull(owner, "company"));
  return workspaceBundleToText(bundle);
}

}  // namespace moasem
