// The operations of the broadcaster detail and the transfer list
// (transfer_operations.h): the marks of the current pass, the list and the
// explanation the screen shows, the detail of one row, the re-transfer file.
#include "base/text.h"
#include "engine/payout/bj_detail_view.h"
#include "engine/payout/round_breakdown.h"
#include "engine/payout/transfer_explanation.h"
#include "engine/season/baseline.h"
#include "engine/season/changed_accounts.h"
#include "engine/season/mark_toggles.h"
#include "engine/season/paid_marks_key.h"
#include "engine/season/retransfer_texts.h"
#include "engine/season/transfer_list_view.h"
#include "outputs/bank/retransfer.h"
#include "outputs/workbooks/blocks.h"
#include "session/answers.h"
#include "session/operation_handlers.h"
#include "session/screen_calls.h"

namespace moasem::session {
namespace {

// An absent text becomes null, so the key stays in the answer; the record check counts a missing
// field as a problem.
Json optionalText(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }

// Marks and holds are kept per pass, under the session's pass key. Both lookups give null when the
// pass has no entry, and otherwise a pointer into the session's current state, which should not be
// kept once a new state is installed.
const RecipientMarks* passMarks(const Session& s) { return s.state().paid.find(s.passKey()); }
const RecipientHolds* passHolds(const Session& s) { return s.state().holds.find(s.passKey()); }

// The first step of each operation below. It makes sure a computed import exists, then refuses
// with a sentence when the settlement is not turned on. After it, the session's computed result
// and settlement can be dereferenced without another check. The result belongs to the session, so
// the operations that change marks or holds finish reading it before they install the new state.
const SettlementResult& needResult(OperationCall& c) {
  needComputed(c);
  const SettlementResult* result = c.session->settlement();
  if (!result) throw SessionError(kComputeFailed, "정산을 켜야 볼 수 있어요");
  return *result;
}

// Looks up by key and not by name, because a person and an agency may share a name: 별빛 and 엔터 · 별빛
// are two recipients. An unknown key ends the call here, so no mark or hold is stored for a
// recipient outside the current settlement. The dereference relies on badArgument throwing.
const Recipient& needRecipient(const SettlementResult& result, const std::string& key) {
  const Recipient* r = findRecipientByKey(result.recipients, key);
  if (!r) badArgument("no recipient " + key);
  return *r;
}

Json badgeJson(const TransferBadge& b) { return Json{{"text", b.text}, {"tone", b.tone}}; }

// The view has already decided the wording, the status and which actions are offered. A null
// action means the row does not offer it, as with the paid action of a held recipient.
Json rowJson(const TransferListRow& r) {
  Json badges = Json::array();
  for (const auto& b : r.badges) badges.push_back(badgeJson(b));
  return Json{{"key", r.key},
              {"name", r.name},
              {"kind", r.kind},
              {"transferKrw", r.transferKrw},
              {"transferText", r.transferText},
              {"status", r.status},
              {"holdReason", optionalText(r.holdReason)},
              {"badges", std::move(badges)},
              {"line", r.line},
              {"accountNote", optionalText(r.accountNote)},
              {"baselineText", optionalText(r.baselineText)},
              {"returnedAction", optionalText(r.returnedAction)},
              {"holdAction", optionalText(r.holdAction)},
              {"paidAction", optionalText(r.paidAction)}};
}

Json listJson(const TransferListView& v) {
  Json rows = Json::array();
  for (const auto& r : v.rows) rows.push_back(rowJson(r));
  // Stays null when the view has no progress to show, so the client must test it before reading
  // the fields inside.
  Json progress = nullptr;
  if (v.progress)
    progress = Json{{"allDone", v.progress->allDone},
                    {"text", v.progress->text},
                    {"done", v.progress->done},
                    {"total", v.progress->total},
                    {"remainingKrw", v.progress->remainingKrw},
                    {"beforeRemaining", v.progress->beforeRemaining},
                    {"remainingText", v.progress->remainingText},
                    {"afterRemaining", v.progress->afterRemaining},
                    {"retransferLink", v.progress->retransferLink}};
  return Json{{"heading", v.heading},
              {"totalText", v.totalText},
              {"totalKrw", v.totalKrw},
              {"emptyText", optionalText(v.emptyText)},
              {"missingAccounts", optionalText(v.missingAccounts)},
              {"holdNote", optionalText(v.holdNote)},
              {"progress", std::move(progress)},
              {"goneNote", optionalText(v.goneNote)},
              {"returnedCount", v.returnedCount},
              {"rows", std::move(rows)}};
}

Json linesJson(const std::vector<DetailLine>& lines) {
  Json out = Json::array();
  for (const auto& l : lines) out.push_back(Json{{"label", l.label}, {"value", l.value}, {"tone", l.tone}, {"negative", l.negative}});
  return out;
}

// Null when there is no breakdown by round, which includes the case of a single round.
Json roundsJson(const std::optional<DetailRounds>& rounds) {
  if (!rounds) return nullptr;
  Json rows = Json::array();
  for (const auto& r : rounds->rows) rows.push_back(r);
  return Json{{"headers", rounds->headers}, {"rows", std::move(rows)}, {"notes", rounds->notes}};
}

// Splits one row's settlement by round. The computed import and the settlement are dereferenced
// unchecked, so needResult must have run first. Gives nothing when the name has fewer than two
// rounds, or when the breakdown holds no row of that name.
std::optional<BjRoundBreakdown> breakdownFor(const Session& s, const std::string& name) {
  const ImportResult& computed = *s.computed();
  // The row's own donations alone: each round is settled without the others.
  std::vector<RoundSummary> rounds = roundSummariesOf(computed, s.working().includeRepresentative, s.working().includeUnassigned, name);
  if (rounds.size() < 2) return std::nullopt;
  // The breakdown is a temporary that lives until the loop ends; the matching entry is copied out
  // on return.
  for (auto& b : roundBreakdown(rounds, s.state().rules, s.state().config, *s.settlement()))
    if (b.name == name) return b;
  return std::nullopt;
}

// Replaces the paid marks in a copy of the payout state and installs that copy as a whole, so
// rules, config and holds stay as they were. The caller works out the new marks from the old state
// before this runs.
void installMarks(Session& s, PaidMarks paid) {
  PayoutState state = s.state();
  state.paid = std::move(paid);
  computing([&] { s.setPayoutState(std::move(state)); });
}

}  // namespace

Json transferListOperation(OperationCall& c) {
  const SettlementResult& result = needResult(c);
  const Session& s = *c.session;
  TransferListInputs in;
  in.marks = passMarks(s);
  in.holds = passHolds(s);
  // Takes the paid marks of all passes, while the list itself gets only those of the current pass.
  // The holds must already be set in the inputs, since they are passed on from there.
  in.changedAccounts = changedAccounts(s.state().paid, result.recipients, in.holds);
  // Declared outside the block because the inputs keep only a pointer to it, and it must live
  // until the view has been built.
  std::optional<BaselineDelta> delta;
  if (const auto& baseline = s.state().baseline) {
    const ImportResult& computed = *s.computed();
    // A comparison is made only when the conditions differ from the baseline's. Under the same
    // conditions, or without a baseline, the inputs carry no delta.
    if (!sameConditions(*baseline, s.state().config, s.state().rules, noShareGroupNames(computed.result))) {
      delta = computeBaselineDelta(result, *baseline, computed.result, s.inputs());
      in.baseline = &*delta;
    }
  }
  return listJson(transferListView(result, in));
}

// Checks the key, works out new marks from the old ones and installs them. A mark remembers the
// amount and the day: made at 50,000 won, it shows as changed once the transfer is 60,000, and the
// next toggle renews it. The answer is written last so that it describes the new state.
Json togglePaidMarkOperation(OperationCall& c) {
  const SettlementResult& result = needResult(c);
  Session& s = *c.session;
  std::string key = textField(c.args, "recipient");
  needRecipient(result, key);
  installMarks(s, togglePaid(s.state().paid, s.passKey(), result.recipients, key, s.today()));
  return answerAsText(c, settlementAnswerText(s, true));
}

// Takes the same path as the paid toggle, but records that the money came back. That puts the
// recipient into the re-transfer file until a paid toggle marks it as sent again.
Json toggleReturnedMarkOperation(OperationCall& c) {
  const SettlementResult& result = needResult(c);
  Session& s = *c.session;
  std::string key = textField(c.args, "recipient");
  needRecipient(result, key);
  installMarks(s, toggleReturned(s.state().paid, s.passKey(), result.recipients, key, s.today()));
  return answerAsText(c, settlementAnswerText(s, true));
}

Json setHoldOperation(OperationCall& c) {
  const SettlementResult& result = needResult(c);
  Session& s = *c.session;
  std::string key = textField(c.args, "recipient");
  needRecipient(result, key);
  // Read as raw JSON first because null is a valid value here and means lifting the hold. Any
  // other value must be a text that isHoldReason accepts, or the call ends before the state is
  // touched.
  const Json& reasonArg = field(c.args, "reason");
  std::optional<std::string> reason;
  if (!reasonArg.is_null()) {
    reason = textField(c.args, "reason");
    if (!isHoldReason(*reason)) badArgument("unknown hold reason");
  }
  // Holds sit beside the paid marks in the payout state, so installMarks does not fit here. The
  // same copy, change and install steps are done on the holds, and the paid marks are left alone.
  PayoutState state = s.state();
  state.holds = setHold(state.holds, s.passKey(), key, reason, s.today());
  computing([&] { s.setPayoutState(std::move(state)); });
  return answerAsText(c, settlementAnswerText(s, true));
}

Json transferExplanationOperation(OperationCall& c) {
  const SettlementResult& result = needResult(c);
  const Session& s = *c.session;
  std::string key = textField(c.args, "recipient");
  const Recipient& r = needRecipient(result, key);
  // Stays empty when the pass has no holds or none for this recipient; otherwise the explanation
  // is given the stored reason.
  std::optional<std::string> hold;
  if (const RecipientHolds* holds = passHolds(s))
    if (const HoldMark* h = holds->find(key)) hold = h->reason;
  TransferExplanation e = explainTransfer(result, r, hold);
  Json steps = Json::array();
  for (const auto& step : e.steps)
    steps.push_back(Json{{"label", step.label},
                         {"note", step.note},
                         {"value", step.value},
                         {"kind", std::string(stepKindText(step.kind))},
                         {"amountKrw", step.amountKrw}});
  return Json{{"key", key},
              {"name", r.name},
              {"kind", r.kind},
              {"title", e.title},
              {"beside", e.beside},
              {"transferKrw", e.transferKrw},
              {"amountText", e.amountText},
              {"holdText", optionalText(e.holdText)},
              {"reason", e.reason},
              {"steps", std::move(steps)},
              {"onlyNote", optionalText(e.onlyNote)},
              {"footer", e.footer}};
}

// Asks by the name of a settlement row, not by a recipient key. An unknown name is noticed only
// when bjDetail returns nothing; the breakdown made before that is then simply empty.
Json bjDetailOperation(OperationCall& c) {
  const SettlementResult& result = needResult(c);
  const Session& s = *c.session;
  std::string name = textField(c.args, "name");
  const ImportResult& computed = *s.computed();
  std::optional<BjRoundBreakdown> rounds = breakdownFor(s, name);
  BjDetailInputs in;
  in.rule = s.state().rules.find(name);
  // Points at the local breakdown above, which therefore has to outlive the bjDetail call. Null
  // stands for no breakdown.
  in.rounds = rounds ? &*rounds : nullptr;
  in.aliases = &s.state().aliases;
  in.skippedAliases = &computed.skippedAliases;
  in.merged = &computed.merged;
  in.unitKrw = shownUnitKrw(s);
  std::optional<BjDetail> d = bjDetail(result, name, in);
  if (!d) badArgument("no settlement row " + name);
  const auto& rows = result.rows;
  // The position counts from 1 and the index from 0. In a list of three, position 2 gives index 1,
  // with neighbours at 0 and 2. The first row has no previous and the last no next; testing the
  // index before subtracting keeps the unsigned value from wrapping.
  const std::size_t at = static_cast<std::size_t>(d->position - 1);
  return Json{{"name", d->name},
              {"season", trim(s.state().config.season)},
              {"position", d->position},
              {"count", d->count},
              {"previous", at > 0 ? Json(rows[at - 1].name) : Json(nullptr)},
              {"next", at + 1 < rows.size() ? Json(rows[at + 1].name) : Json(nullptr)},
              {"representative", d->representative},
              {"unassigned", d->unassigned},
              {"mcOnly", d->mcOnly},
              {"viaAgency", d->viaAgency},
              {"payee", d->payee},
              {"netPay", d->netPay},
              {"netPayText", d->netPayText},
              {"reason", d->reason},
              {"unitWord", d->unitWord},
              {"ratePlaceholder", d->ratePlaceholder},
              {"rateHelp", optionalText(d->rateHelp)},
              {"agencyFeePlaceholder", d->agencyFeePlaceholder},
              {"agencyFeeHelp", d->agencyFeeHelp},
              {"taxModeLabel", d->taxModeLabel},
              {"taxHelp", optionalText(d->taxHelp)},
              {"ownTaxMode", d->ownTaxMode},
              {"ownRateOrTax", d->ownRateOrTax},
              {"calculation", linesJson(d->calculation)},
              {"calculationNote", optionalText(d->calculationNote)},
              {"company", linesJson(d->company)},
              {"rounds", roundsJson(d->rounds)},
              {"skippedAlias", optionalText(d->skippedAlias)},
              {"skippedAliasName", optionalText(d->skippedAliasName)},
              {"samePersonAllowed", d->samePersonAllowed},
              {"samePersonChoices", d->samePersonChoices},
              {"mergedNames",
               [&] {
                 // Built in a lambda called on the spot, so the list can be filled by a loop
                 // inside the initializer.
                 Json out = Json::array();
                 for (const auto& m : d->mergedNames) out.push_back(Json{{"name", m.name}, {"status", m.status}});
                 return out;
               }()},
              {"mergedTotal", optionalText(d->mergedTotal)},
              {"agencyAccount", optionalText(d->agencyAccount)},
              {"autoNotes", optionalText(d->autoNotes)},
              {"bjPage", d->bjPage}};
}

Json retransferFileOperation(OperationCall& c) {
  const SettlementResult& result = needResult(c);
  const Session& s = *c.session;
  // The builder takes references, but a pass without marks or holds gives null pointers. These
  // empty objects stand in for them.
  static const RecipientMarks noMarks;
  static const RecipientHolds noHolds;
  const RecipientMarks* marks = passMarks(s);
  const RecipientHolds* holds = passHolds(s);
  std::vector<ChangedAccount> changes = changedAccounts(s.state().paid, result.recipients, holds);
  std::optional<RetransferFile> file =
      buildRetransferFile(result, marks ? *marks : noMarks, holds ? *holds : noHolds, changes, s.state().config.season, s.merged()->name);
  // With nothing to send again, the answer keeps its three fields but names no file, and no blob
  // is added.
  if (!file) return Json{{"fileName", nullptr}, {"count", 0}, {"message", nullptr}};
  // The workbook travels as a blob beside the JSON answer. It is added only on this path, so an
  // answer with a file name comes with its bytes.
  c.blobs.push_back(workbooks::workbookToBuffer(file->workbook));
  return Json{{"fileName", file->fileName}, {"count", file->count}, {"message", retransferSavedMessage(static_cast<std::int64_t>(file->count))}};
}

}  // namespace moasem::session
