// Operations the settlement screen needs on the workspace state beyond the
// import and the calculation: the platform presets, the platform switch, the
// rule and config patches, the new-season clearing and the per-source fee
// edit. Each takes the saved PayoutState as JSON and answers it changed, so
// that every rule stays in C++.

#include "engine/wasm/screen_ops.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/import/compute_import.h"
#include "engine/import/file_name_rules.h"
#include "engine/import/import_json.h"
#include "engine/import/import_options_json.h"
#include "engine/import/usability_check.h"
#include "engine/payout/bj_rule.h"
#include "engine/payout/compute_settlement.h"
#include "engine/payout/payout_inputs_builder.h"
#include "engine/payout/payout_json.h"
#include "engine/payout/payout_rounding.h"
#include "engine/platform/platform_choice.h"
#include "engine/platform/display_unit.h"
#include "engine/platform/platform_preset_json.h"
#include "engine/platform/season_config_json.h"
#include "engine/platform/season_enums.h"
#include "engine/platform/source_fees.h"
#include "engine/platform/source_listing.h"
#include "engine/season/season_rollover.h"
#include "engine/wasm/import_records_from_json.h"
#include "workspace/records/payout_state.h"
#include "workspace/records/platform_profile.h"

namespace moasem {

namespace {

using ScreenOp = Json (*)(const Json& args);

const Json& arg(const Json& args, const char* key) {
  if (!args.contains(key)) throw std::invalid_argument(std::string("missing argument ") + key);
  return args[key];
}

// Gives the operation its own copy of the state. Nothing is stored here, so a change counts only
// if the caller keeps the answer.
PayoutState stateArg(const Json& args) { return payoutStateFromJson(arg(args, "state")); }

std::string textArg(const Json& args, const char* key) {
  const Json& v = arg(args, key);
  if (!v.is_string()) throw std::invalid_argument(std::string(key) + " must be text");
  return v.get<std::string>();
}

// Writes whole values as JSON integers: 100.0 becomes 100, while 0.5 casts to 0, differs and stays
// 0.5.
Json numberOrInt(double v) {
  if (v == static_cast<double>(static_cast<std::int64_t>(v))) return Json(static_cast<std::int64_t>(v));
  return Json(v);
}

Json presets(const Json&) { return platformPresetsToJson(); }

// {config?: patch, rules?: {name: patch or null}, noShare?: [names whose
// default rule pays no share], enabled?, answered?}
Json changeState(const Json& args) {
  PayoutState state = stateArg(args);
  // The config is a patch laid over the saved one. A value that is not an object is ignored here,
  // as are wrongly typed rules, enabled and answered below.
  if (args.contains("config") && args["config"].is_object()) state.config = mergeSeasonConfig(state.config, args["config"]);
  if (args.contains("rules") && args["rules"].is_object()) {
    std::vector<std::string> noShare;
    if (args.contains("noShare") && args["noShare"].is_array())
      for (const Json& n : args["noShare"])
        if (n.is_string()) noShare.push_back(n.get<std::string>());
    for (auto it = args["rules"].begin(); it != args["rules"].end(); ++it) {
      const std::string& name = it.key();
      if (it.value().is_null()) {
        // A null patch deletes the saved rule instead of merging into it.
        state.rules.erase(name);
        continue;
      }
      const BjRule* saved = state.rules.find(name);
      bool none = std::find(noShare.begin(), noShare.end(), name) != noShare.end();
      // The patch goes over the saved rule, or over a default when the name has none. So noShare
      // matters at the first edit of a name; at the next one the saved rule is found and noShare
      // has no effect. The rule is copied before set() changes the container that saved points
      // into.
      BjRule base = saved ? *saved : defaultBjRule(none);
      state.rules.set(name, mergeBjRule(base, it.value()));
    }
  }
  if (args.contains("enabled") && args["enabled"].is_boolean()) state.enabled = args["enabled"].get<bool>();
  // Replaces the whole list, unlike config and rules, which are merged; the caller must send
  // earlier answers along.
  if (args.contains("answered") && args["answered"].is_array()) state.answered = answeredFromJson(args["answered"]);
  // Passes the patched state through the same reader a saved one goes through, so the answer is
  // what a later load would give.
  return payoutStateToJson(payoutStateFromJson(payoutStateToJson(state)));
}

Json choosePlatformOp(const Json& args) {
  PayoutState state = stateArg(args);
  auto id = platformIdFromText(textArg(args, "platform"));
  if (!id) throw std::invalid_argument("unknown platform");
  PlatformSwitch result = choosePlatform(state, *id);
  // Written out after choosePlatform has run on the state, so a switch it makes is included. The
  // other fields tell the screen what happened.
  return Json{{"state", payoutStateToJson(state)},
              {"changed", result.changed},
              {"from", std::string(platformIdText(result.from))},
              {"clearExcludedPerformers", result.clearExcludedPerformers}};
}

// Only proposes and changes nothing; clearSeason does the clearing. The suggestion key is there in
// both cases, null when there is nothing to propose.
Json rollover(const Json& args) {
  PayoutState state = stateArg(args);
  auto suggestion = rolloverSuggestion(state.enabled, state.config, state.rules, textArg(args, "fileSeason"));
  if (!suggestion) return Json{{"suggestion", nullptr}};
  return Json{{"suggestion",
               Json{{"season", state.config.season},
                    {"lines", suggestion->lineCount},
                    {"fileSeason", suggestion->newSeason}}}};
}

Json clearSeason(const Json& args) {
  PayoutState state = stateArg(args);
  ClearedSeason cleared = clearForNewSeason(state.config, state.rules, textArg(args, "fileSeason"));
  // Just the config and the rules are replaced; the rest of the state goes back as it came. Both
  // are assigned after the clearing has read them.
  state.config = std::move(cleared.config);
  state.rules = std::move(cleared.rules);
  return payoutStateToJson(state);
}

Json defaultRate(const Json& args) {
  PayoutState state = stateArg(args);
  state.rules = withSeasonDefaultRate(state.rules, arg(args, "names").get<std::vector<std::string>>());
  return payoutStateToJson(state);
}

Json sourceDeduction(const Json& args) {
  PayoutState state = stateArg(args);
  const Json& pct = arg(args, "pct");
  // The fees are moved out, edited and assigned back. A pct that is present but not a number, such
  // as null, counts as 0, while a missing one throws.
  state.config.sourceFees =
      setSourceDeduction(std::move(state.config.sourceFees), textArg(args, "source"), pct.is_number() ? pct.get<double>() : 0);
  return payoutStateToJson(state);
}

Json seasonOfName(const Json& args) { return Json{{"season", seasonNameFromFileName(textArg(args, "name"))}}; }

// Reads {round: {name: rank text}} leniently: wrong shapes are skipped, not reported. {"1": {"a":
// "2", "b": 3}, "2": null} gives round "1" with just a. A null pointer, used when the argument is
// missing, gives no ranks.
RoundRanks roundRanksFromJson(const Json* value) {
  RoundRanks ranks;
  if (!value || !value->is_object()) return ranks;
  for (auto round = value->begin(); round != value->end(); ++round) {
    if (!round.value().is_object()) continue;
    OrderedMap<std::string, std::string> byName;
    for (auto name = round.value().begin(); name != round.value().end(); ++name)
      if (name.value().is_string()) byName.set(name.key(), name.value().get<std::string>());
    ranks.set(round.key(), std::move(byName));
  }
  return ranks;
}

// Takes the first header with the amount role in mapping order, or an empty string when no column
// has it.
std::string amountHeaderOf(const ImportResult& import) {
  for (const auto& [header, role] : import.mapping)
    if (role == ColumnRole::amount) return header;
  return std::string();
}

// The import of the merged text under the working options, its side inputs,
// the usability check, the sources with their fee rules and, while the
// payout is on, the settlement.
Json settleText(const Json& args) {
  PayoutState state = stateArg(args);
  std::string text = textArg(args, "text");
  ImportOptions options = importOptionsFromJson(args.contains("options") ? args["options"] : Json::object());
  // Aliases come from the state, replacing any in the options, so the import and the payout inputs
  // below merge names alike.
  options.aliases = state.aliases;
  // The config's platform fills in only when the options name none, the payout is on and a
  // platform is chosen. With the payout off, an empty platform stays empty.
  if (options.platform.empty() && state.enabled && state.config.platform != PlatformId::none)
    options.platform = std::string(platformIdText(state.config.platform));
  std::optional<ColumnMapping> mapping;
  if (args.contains("mapping") && !args["mapping"].is_null()) mapping = columnMappingFromJson(args["mapping"]);

  ImportResult import = computeImport(text, options, mapping);
  PayoutWorkingOptions working;
  // Uses the same rounds as the import above, so the payout inputs follow the same selection.
  working.selectedRounds = options.rounds;
  working.aliases = state.aliases;
  working.manualRanks = roundRanksFromJson(args.contains("manualRanks") ? &args["manualRanks"] : nullptr);
  PayoutInputs inputs = buildPayoutInputs(import, working);

  Json out = Json::object();
  // A problem is reported but doesn't stop the work: the sources, the settlement and the import
  // are still answered.
  auto problem = importUsabilityProblem(text, import);
  out["problem"] = problem ? Json(*problem) : Json(nullptr);
  Json sources = Json::array();
  // The won amount uses the same unit value as displayUnitKrw below, so amounts the screen
  // converts itself agree with it. A null ruleIndex means the source has no rule index.
  for (const SourceWithRule& s : listSourcesWithRules(import.sourceTotals, state.config.sourceFees))
    sources.push_back(Json{{"source", s.source},
                           {"units", s.units},
                           {"krw", wonOfUnits(s.units, displayUnitKrw(state.config, import.unitKrw, amountHeaderOf(import)))},
                           {"count", s.count},
                           {"ruleIndex", s.ruleIndex ? Json(*s.ruleIndex) : Json(nullptr)}});
  out["sources"] = std::move(sources);
  // The key stays in the answer with null while the payout is off, and computeSettlement is not
  // run then.
  out["result"] = state.enabled ? settlementResultToJson(computeSettlement(import.result, state.rules, state.config, inputs))
                                : Json(nullptr);
  out["displayUnitKrw"] = numberOrInt(displayUnitKrw(state.config, import.unitKrw, amountHeaderOf(import)));
  Json importJson = toJson(import);
  // Leaves the rows out of the answer, which would otherwise grow with every donation. This edits
  // the JSON copy, not the import itself.
  importJson.erase("rows");
  out["import"] = std::move(importJson);
  return out;
}

// Plain function pointers are enough because the operations capture nothing; each name maps to one
// that takes the arguments and answers JSON.
const std::map<std::string, ScreenOp, std::less<>>& table() {
  static const std::map<std::string, ScreenOp, std::less<>> ops = {
      {"platformPresets", presets},     {"changeState", changeState},        {"choosePlatform", choosePlatformOp},
      {"rollover", rollover},           {"clearForNewSeason", clearSeason},  {"applyDefaultRate", defaultRate},
      {"setSourceDeduction", sourceDeduction}, {"seasonFromFileName", seasonOfName}, {"settleText", settleText},
  };
  return ops;
}

}  // namespace

// nullopt means the name is not known here, which lets the caller tell that apart from an
// operation's answer. Exceptions from a known operation pass through unchanged.
std::optional<Json> runScreenOp(std::string_view op, const Json& args) {
  auto found = table().find(op);
  if (found == table().end()) return std::nullopt;
  return found->second(args);
}

}  // namespace moasem
