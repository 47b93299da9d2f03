/*
 * Carries out the settlement screen's operations on one session. The calls that change something
 * copy the session's payout state, edit the copy and hand it back through install, so bad
 * arguments are rejected before the session is touched. Installing makes the session compute
 * again, and a UserError from that reaches the caller as a SessionError. The remaining calls only
 * read and build JSON.
 */
#include "session/screen_calls.h"

#include "base/user_error.h"
#include "engine/import/file_name_rules.h"
#include "engine/import/import_messages.h"
#include "engine/payout/payout_rounding.h"
#include "engine/platform/display_unit.h"
#include "engine/platform/platform_choice.h"
#include "engine/platform/platform_preset_json.h"
#include "engine/platform/season_enums.h"
#include "engine/platform/source_fees.h"
#include "engine/platform/source_listing.h"
#include "engine/season/season_rollover.h"
#include "session/answers.h"
#include "session/session_error.h"

namespace moasem::session {
namespace {

// Returns a reference into args, valid only while args lives. The key is tested first because the
// const operator[] needs it to exist.
const Json& field(const Json& args, const char* key) {
  if (!args.contains(key)) throw SessionError(kInternal, std::string("bad arguments: missing ") + key);
  return args[key];
}

std::string textField(const Json& args, const char* key) {
  const Json& v = field(args, key);
  if (!v.is_string()) throw SessionError(kInternal, std::string("bad arguments: ") + key + " must be text");
  return v.get<std::string>();
}

// Translates UserError only; other exceptions pass through unchanged.
template <class F>
void computing(F&& change) {
  try {
    change();
  } catch (const UserError& e) {
    throw SessionError(kComputeFailed, e.what());
  }
}

void install(Session& session, PayoutState state) {
  computing([&] { session.setPayoutState(std::move(state)); });
}

// With several merged files the first one's name decides; without a file the result is empty.
std::string fileSeasonOf(const Session& session) {
  const MergedImport* merged = session.merged();
  return merged && !merged->files.empty() ? seasonNameFromFileName(merged->files.front().name) : std::string();
}

std::string amountHeaderOf(const ImportResult& import) {
  for (const auto& [header, role] : import.mapping)
    if (role == ColumnRole::amount) return header;
  return std::string();
}

}  // namespace

// Works without a computed import too: the config is then passed with no reported unit and an
// empty header.
double shownUnitKrw(const Session& session) {
  const ImportResult* computed = session.computed();
  return displayUnitKrw(session.state().config, computed ? computed->unitKrw : std::nullopt, computed ? amountHeaderOf(*computed) : std::string());
}

Json platformPresetsCall(const Json&) { return Json{{"presets", platformPresetsToJson()}}; }

Json choosePlatformCall(Session& session, const Json& args) {
  auto id = platformIdFromText(textField(args, "platform"));
  // none is refused like an unknown text, so this call cannot take a chosen platform away.
  if (!id || *id == PlatformId::none) throw SessionError(kInternal, "bad arguments: unknown platform");
  PayoutState state = session.state();
  PlatformSwitch result = choosePlatform(state, *id);
  // Exclusions are cleared before the new state goes in, so the import for the new platform no
  // longer leaves those performers out. If this step throws, the old platform is still in place.
  if (result.clearExcludedPerformers && !session.working().exclude.empty()) {
    WorkingOptions options = session.working();
    options.exclude.clear();
    computing([&] { session.setWorkingOptions(std::move(options)); });
  }
  install(session, std::move(state));
  // The import answer in full (its settlement included), as every other import answer.
  return Json{
      {"changed", result.changed}, {"state", payoutStateToText(session.state())}, {"imported", parseJsonOrDiscard(importAnswerText(session))}};
}

void applyDefaultRateCall(Session& session, const Json& args) {
  PayoutState state = session.state();
  std::vector<std::string> names;
  const Json& list = field(args, "names");
  // Only a value that is not a list is an error; entries that are not text are skipped.
  if (!list.is_array()) throw SessionError(kInternal, "bad arguments: names must be a list");
  for (const Json& n : list)
    if (n.is_string()) names.push_back(n.get<std::string>());
  state.rules = withSeasonDefaultRate(state.rules, names);
  install(session, std::move(state));
}

void setSourceDeductionCall(Session& session, const Json& args) {
  PayoutState state = session.state();
  // The key must be present, but a value that is not a number, such as null, counts as 0.
  const Json& pct = field(args, "pct");
  state.config.sourceFees =
      setSourceDeduction(std::move(state.config.sourceFees), textField(args, "source"), pct.is_number() ? pct.get<double>() : 0);
  install(session, std::move(state));
}

// carryOver is null both when no file is loaded and when there is nothing to suggest.
Json carryOverCall(Session& session, const Json&) {
  if (!session.hasFile()) return Json{{"carryOver", nullptr}};
  const PayoutState& state = session.state();
  auto suggestion = rolloverSuggestion(state.enabled, state.config, state.rules, fileSeasonOf(session));
  if (!suggestion) return Json{{"carryOver", nullptr}};
  return Json{{"carryOver", Json{{"season", state.config.season}, {"lines", suggestion->lineCount}, {"fileSeason", suggestion->newSeason}}}};
}

void clearForNewSeasonCall(Session& session, const Json&) {
  PayoutState state = session.state();
  ClearedSeason cleared = clearForNewSeason(state.config, state.rules, fileSeasonOf(session));
  // Both parts go into the copy before the single install, so no settlement is computed with only
  // one of them cleared.
  state.config = std::move(cleared.config);
  state.rules = std::move(cleared.rules);
  install(session, std::move(state));
}

Json screenFactsCall(Session& session, const Json&) {
  // Read outside the import test because the unit is answered even when both lists stay empty.
  const double unit = shownUnitKrw(session);
  Json sources = Json::array();
  Json unassigned = Json::array();
  if (const ImportResult* computed = session.computed()) {
    for (const SourceWithRule& s : listSourcesWithRules(computed->sourceTotals, session.state().config.sourceFees))
      sources.push_back(Json{{"source", s.source},
                             {"units", s.units},
                             {"krw", wonOfUnits(s.units, unit)},
                             {"count", s.count},
                             {"ruleIndex", s.ruleIndex ? Json(*s.ruleIndex) : Json(nullptr)}});
    for (const UnassignedDonation& u : computed->unassigned)
      unassigned.push_back(Json{{"key", u.key}, {"krw", wonOfUnits(u.amount, unit)}, {"bankDeposit", looksLikeUnmatchedAccountTransfer(u)}});
  }
  // A whole unit is sent as an integer and a fractional one unchanged: 100.0 becomes 100, while
  // 0.5 stays 0.5 because its truncation, 0, differs.
  Json shown = unit == static_cast<double>(static_cast<std::int64_t>(unit)) ? Json(static_cast<std::int64_t>(unit)) : Json(unit);
  return Json{{"sources", std::move(sources)}, {"unassignedWon", std::move(unassigned)}, {"displayUnitKrw", std::move(shown)}};
}

}  // namespace moasem::session
