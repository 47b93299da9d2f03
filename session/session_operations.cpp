// The operations of one session (operations.h): each reads its arguments,
// changes or reads the session, and writes its answer.
#include "base/json.h"
#include "base/json_writer.h"
#include "base/text.h"
#include "base/user_error.h"
#include "engine/common/safe_file_name.h"
#include "engine/import/import_json.h"
#include "engine/import/usability_check.h"
#include "engine/payout/bj_rule.h"
#include "engine/payout/payout_json.h"
#include "engine/payout/round_breakdown.h"
#include "engine/platform/season_config_json.h"
#include "outputs/package/export_titles.h"
#include "outputs/pages/statement_pages.h"
#include "session/answers.h"
#include "session/operation_handlers.h"
#include "session/season_records.h"
#include "workspace/records/payout_state.h"

namespace moasem::session {
namespace {

// Carries out what a client asks of one session: most handlers copy the working options or the
// payout state, edit the copy and hand it back through a setter that recomputes, then answer with
// the session's new text. Because the edit happens on a copy, an argument that throws while being
// read leaves the session as it was. Reading handlers take the computed import or settlement
// through needComputed and needSettlement first, and the page and breakdown code relies on that
// check.
bool isNoShareGroup(const Session& s, const std::string& name) {
  if (const ImportResult* computed = s.computed())
    for (const auto& group : computed->result.groups)
      if (group.name == name) return group.isRepresentative || group.isUnassigned;
  return false;
}

// Patches applied as any saved state is read back: whole fields through the
// stored form (rare), the season settings through theirs, rules merged one
// by one (a keystroke in a rate field touches one rule only).
PayoutState changedState(const Session& s, const Json& change) {
  // The three patches apply in turn to one copy, each seeing what the earlier ones did: a config
  // sent whole in "set" is the one that "config" then edits field by field.
  PayoutState out = s.state();
  if (change.contains("set")) {
    const Json& set = change["set"];
    if (!set.is_object()) badArgument("set must be an object");
    Json state = payoutStateToJson(out);
    // Replaces top-level fields without merging inside them: a "set" with rules for one name drops
    // the rules of every other name. Fields not listed keep their stored value.
    for (auto it = set.begin(); it != set.end(); ++it) state[it.key()] = it.value();
    out = payoutStateFromJson(state);
  }
  if (change.contains("config")) {
    const Json& patch = change["config"];
    if (!patch.is_object()) badArgument("config must be an object");
    Json config = seasonConfigToJson(out.config);
    // Same shallow rule as above: an agencies list sent here replaces the whole list, so one
    // changed agency must come with the others.
    for (auto it = patch.begin(); it != patch.end(); ++it) config[it.key()] = it.value();
    out.config = seasonConfigFromJson(config);
  }
  if (change.contains("rules")) {
    const Json& rules = change["rules"];
    if (!rules.is_object()) badArgument("rules must be an object");
    for (auto it = rules.begin(); it != rules.end(); ++it) {
      // A null takes the stored rule away, so the name falls back to having none; it is not merged
      // as an empty patch.
      if (it.value().is_null()) {
        out.rules.erase(it.key());
        continue;
      }
      const BjRule* current = out.rules.find(it.key());
      // The patch needs a full rule to land on. A name without one starts from the default, which
      // differs for the representative and unassigned groups; with no computed import no group can
      // be looked up, and the ordinary default is used.
      BjRule base = current ? *current : defaultBjRule(isNoShareGroup(s, it.key()));
      out.rules.set(it.key(), mergeBjRule(base, it.value()));
    }
  }
  return out;
}

// needComputed is called for its check alone. With an import computed, a missing settlement means
// that the payout is off, which is what the message tells the user.
const SettlementResult& needSettlement(OperationCall& c) {
  needComputed(c);
  const SettlementResult* result = c.session->settlement();
  if (!result) throw SessionError(kComputeFailed, "정산을 켜야 만들 수 있어요");
  return *result;
}

// Dereferences the computed import and the settlement unchecked, so call it only after
// needSettlement has passed.
std::vector<BjRoundBreakdown> roundsOf(const Session& s) {
  const ImportResult& computed = *s.computed();
  return roundBreakdown(roundSummariesOf(computed, s.working().includeRepresentative, s.working().includeUnassigned), s.state().rules,
                        s.state().config, *s.settlement());
}

}  // namespace

Json acceptFilesOperation(OperationCall& c) {
  Session& s = needSession(c);
  // Read outside the try, so only a UserError from reading and merging the files gets the
  // file-unreadable code, not a failure in picking them from the arguments.
  std::vector<DonationFile> files = pickedFiles(c, field(c.args, "files"));
  try {
    s.acceptFiles(std::move(files));
  } catch (const UserError& e) {
    throw SessionError(kFileUnreadable, e.what());
  }
  return answerAsText(c, importAnswerText(s));
}

Json forgetFileOperation(OperationCall& c) {
  needSession(c).forgetFile();
  return answerAsText(c, importAnswerText(*c.session));
}

// A partial update: a key that is absent keeps its current value. Every field is read before the
// one setter call, so several changes cost one recompute.
Json setImportOptionsOperation(OperationCall& c) {
  Session& s = needSession(c);
  WorkingOptions options = s.working();
  const Json& a = c.args;
  if (a.contains("includeRepresentative")) options.includeRepresentative = a["includeRepresentative"].get<bool>();
  if (a.contains("includeUnassigned")) options.includeUnassigned = a["includeUnassigned"].get<bool>();
  // Null and a list differ: null drops the choice, so that all rounds count, while a list replaces
  // the former choice whole.
  if (a.contains("rounds")) options.rounds = a["rounds"].is_null() ? std::nullopt : std::optional(textList(a["rounds"], "rounds"));
  if (a.contains("exclude")) options.exclude = textList(a["exclude"], "exclude");
  if (a.contains("platform")) options.platform = textField(a, "platform");
  computing([&] { s.setWorkingOptions(std::move(options)); });
  return answerAsText(c, importAnswerText(s));
}

Json setMappingOperation(OperationCall& c) {
  Session& s = needSession(c);
  WorkingOptions options = s.working();
  const Json& mapping = field(c.args, "mapping");
  // Null gives up the manual columns and returns to automatic recognition.
  options.mapping = mapping.is_null() ? std::nullopt : std::optional(mappingOf(mapping));
  computing([&] { s.setWorkingOptions(std::move(options)); });
  return answerAsText(c, importAnswerText(s));
}

Json assignDonationOperation(OperationCall& c) {
  Session& s = needSession(c);
  WorkingOptions options = s.working();
  std::string key = textField(c.args, "key");
  // Copied into a string at once, since a trimmed view does not own its characters. A name of
  // blanks only becomes empty and takes the assignment back below.
  std::string name(trimView(textField(c.args, "name")));
  if (name.empty()) options.assign.erase(key);
  else options.assign.set(key, name);
  computing([&] { s.setWorkingOptions(std::move(options)); });
  return answerAsText(c, importAnswerText(s));
}

Json setRankOperation(OperationCall& c) {
  Session& s = needSession(c);
  WorkingOptions options = s.working();
  std::string round = textField(c.args, "round");
  std::string name = textField(c.args, "name");
  std::string rank(trimView(textField(c.args, "rank")));
  // Null when the round has no manual ranks yet. A blank rank then has nothing to remove, and no
  // empty entry is made for the round.
  auto* ranks = options.manualRanks.find(round);
  if (!rank.empty()) {
    if (!ranks) {
      options.manualRanks.set(round, {});
      // Looked up again because the earlier pointer was null; the rank must be written into the
      // entry held by the map.
      ranks = options.manualRanks.find(round);
    }
    ranks->set(name, rank);
  } else if (ranks) {
    ranks->erase(name);
  }
  computing([&] { s.setWorkingOptions(std::move(options)); });
  return answerAsText(c, settlementAnswerText(s, false));
}

Json setPayoutStateOperation(OperationCall& c) {
  Session& s = needSession(c);
  // The whole state is replaced by the text; unlike changePayoutState, nothing is taken over from
  // the current one.
  PayoutState state = payoutStateFromText(textField(c.args, "state"));
  computing([&] { s.setPayoutState(std::move(state)); });
  return answerAsText(c, settlementAnswerText(s, false));
}

Json changePayoutStateOperation(OperationCall& c) {
  Session& s = needSession(c);
  PayoutState state = changedState(s, c.args);
  computing([&] { s.setPayoutState(std::move(state)); });
  return answerAsText(c, settlementAnswerText(s, true));
}

Json settleOperation(OperationCall& c) { return answerAsText(c, settlementAnswerText(needSession(c), false)); }

Json settlementInFullOperation(OperationCall& c) {
  Session& s = needSession(c);
  // Forgets what the reader holds, so the next answer has no earlier result or state to be a
  // change of. The revision is kept so that numbering goes on: after 7 the record is 7 with
  // nothing held, not 0.
  s.answered() = AnsweredSettlement{s.answered().revision, nullptr, 0, nullptr};
  return answerAsText(c, settlementAnswerText(s, true));
}

Json previewPayoutOperation(OperationCall& c) {
  Session& s = needSession(c);
  // Only rules and config are passed on, so a "set" in the arguments has no effect on a preview.
  // The patched state is local and the session keeps its own.
  Json change = Json::object();
  if (c.args.contains("rules")) change["rules"] = c.args["rules"];
  if (c.args.contains("config")) change["config"] = c.args["config"];
  PayoutState state = changedState(s, change);
  std::optional<SettlementResult> result;
  computing([&] { result = s.preview(state.rules, state.config); });
  std::string out;
  JsonWriter w(out);
  w.beginObject().key("result");
  if (result) writeSettlementResult(w, *result);
  else w.value(nullptr);
  w.endObject();
  // The writer fills out by reference, so it is flushed before out is moved into the answer.
  w.flush();
  return answerAsText(c, std::move(out));
}

Json rowsOperation(OperationCall& c) {
  std::optional<std::string> group;
  // Absent and null both leave the group empty, so the page is asked for without naming a group.
  if (c.args.contains("group") && !c.args["group"].is_null()) group = textField(c.args, "group");
  return rowsPageJson(needComputed(c), group, numberField(c.args, "offset"), numberField(c.args, "limit"));
}

Json donorsOperation(OperationCall& c) {
  return donorsPageJson(needComputed(c), textField(c.args, "group"), numberField(c.args, "offset"), numberField(c.args, "limit"));
}

Json issuesOperation(OperationCall& c) { return issuesPageJson(needComputed(c), numberField(c.args, "offset"), numberField(c.args, "limit")); }

Json skippedRowsOperation(OperationCall& c) { return skippedPageJson(needComputed(c), numberField(c.args, "offset"), numberField(c.args, "limit")); }

Json unassignedOperation(OperationCall& c) {
  return unassignedPageJson(needComputed(c), numberField(c.args, "offset"), numberField(c.args, "limit"));
}

Json usabilityOperation(OperationCall& c) {
  Session& s = needSession(c);
  Json answer = nullptr;
  if (s.merged() && s.computed())
    if (auto found = importUsabilityProblem(s.merged()->text, *s.computed()))
      answer = Json{{"problem", *found}, {"message", usabilityFailureText(*found)}};
  // Both keys are present in either case, with null when no problem was found or no file is
  // computed, so a screen reads the same two fields.
  if (answer.is_null()) return Json{{"problem", nullptr}, {"message", nullptr}};
  return answer;
}

Json seasonRecordsOperation(OperationCall& c) { return seasonRecordsJson(needSession(c)); }

Json statementPageOperation(OperationCall& c) {
  // Must come first: the page context below dereferences the merged import, the computed import
  // and the settlement without checking them.
  const SettlementResult& result = needSettlement(c);
  Session& s = *c.session;
  std::string name = textField(c.args, "recipient");
  bool broadcaster = c.args.value("broadcaster", false);
  PageContext context{exportTitle(s.merged()->name, s.state().config), s.today(), roundsOf(s), s.computed()->roundDates};
  // A confirmation page is asked by recipient key: an agency and a person of
  // the same name each get their own.
  const Recipient* recipient = broadcaster ? nullptr : statementRecipient(result, name);
  std::string html;
  try {
    html = broadcaster ? buildBjPage(result, name, context) : buildSharePage(result, name, context);
  } catch (const UserError& e) {
    throw SessionError(kComputeFailed, e.what());
  }
  // The request carries a recipient key, so the file is named after the recipient found for it. A
  // broadcaster page, or a key that finds nobody, uses the text as sent; the suffix tells the two
  // kinds of page apart.
  std::string fileName = safeFileNamePart(recipient ? recipient->name : name) + (broadcaster ? "_BJ정산서.html" : "_정산서.html");
  return Json{{"fileName", fileName}, {"html", std::move(html)}};
}

// crossCheck: cross_check_calls.cpp

Json exportPackageOperation(OperationCall&) {
  // Built as a job (Engine::startExport) so that it can report progress and stop.
  throw SessionError(kInternal, "exportPackage runs as a job");
}

}  // namespace moasem::session
