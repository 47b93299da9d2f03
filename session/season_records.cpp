/*
 * Builds one JSON answer by setting what is remembered about earlier payments and closed seasons
 * against the session's present settlement. The pass key selects the marks, the holds and the
 * current final; the settlement supplies the recipients they are matched with. The session is only
 * read. Each key is written whatever the state, and a part whose input is absent becomes null,
 * false or an empty list, so a reader can rely on the shape.
 */
#include "session/season_records.h"

#include "engine/payout/payout_json.h"
#include "engine/season/baseline.h"
#include "engine/season/changed_accounts.h"
#include "engine/season/final_differences.h"
#include "engine/season/mark_reading.h"
#include "engine/season/paid_marks_key.h"
#include "engine/season/season_checks.h"
#include "engine/season/season_comparison.h"
#include "engine/season/season_finals.h"
#include "engine/season/season_json.h"
#include "engine/season/transfer_status.h"

namespace moasem::session {
namespace {

// An absent number becomes null rather than 0, so "no amount" stays distinct from an amount of 0.
template <class T>
Json optionalNumber(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}
Json optionalText(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

Json countsJson(const StatusCounts& c) {
  return Json{{"total", c.total},
              {"done", c.done},
              {"changed", c.changed},
              {"returned", c.returned},
              {"returnedKrw", c.returnedKrw},
              {"remainingKrw", c.remainingKrw}};
}

// Either side of a row may be null, since before, after and the rates are each optional.
Json comparisonJson(const SeasonComparison& comparison) {
  Json rows = Json::array();
  for (const auto& r : comparison.rows)
    rows.push_back(Json{{"name", r.name},
                        {"before", optionalNumber(r.before)},
                        {"after", optionalNumber(r.after)},
                        {"diff", optionalNumber(r.diff)},
                        {"rateBefore", optionalNumber(r.rateBefore)},
                        {"rateAfter", optionalNumber(r.rateAfter)}});
  return Json{{"season", comparison.season},      {"rows", std::move(rows)},   {"up", comparison.up},
              {"down", comparison.down},          {"added", comparison.added}, {"gone", comparison.gone},
              {"diffTotal", comparison.diffTotal}};
}

// Passes the computed differences on as they are; nothing is summed or sorted here.
Json deltaJson(const BaselineDelta& d) {
  Json transfers = Json::array();
  for (const auto& t : d.transfers) transfers.push_back(Json{{"key", t.key}, {"diffKrw", t.diffKrw}});
  Json gone = Json::array();
  for (const auto& g : d.gone) gone.push_back(Json{{"key", g.key}, {"baselineKrw", g.baselineKrw}});
  Json bjs = Json::array();
  for (const auto& b : d.bjs) bjs.push_back(Json{{"name", b.name}, {"diffKrw", b.diffKrw}});
  return Json{{"companyReceiptKrw", d.companyReceiptKrw},
              {"payoutPreTaxTotal", d.payoutPreTaxTotal},
              {"agencyFeeTotal", d.agencyFeeTotal},
              {"expenseTotal", d.expenseTotal},
              {"profitKrw", d.profitKrw},
              {"netTransferTotal", d.netTransferTotal},
              {"transfers", std::move(transfers)},
              {"gone", std::move(gone)},
              {"bjs", std::move(bjs)}};
}

}  // namespace

Json seasonRecordsJson(const Session& session) {
  const PayoutState& state = session.state();
  const SettlementResult* result = session.settlement();
  const std::string pass = session.passKey();
  // Empty defaults for a pass without marks or holds. They are locals of the whole function
  // because the pointers below may refer to them to its end, and the later code dereferences those
  // pointers without a test.
  const RecipientMarks noMarks;
  const RecipientHolds noHolds;
  const RecipientMarks* marks = state.paid.find(pass);
  const RecipientHolds* holds = state.holds.find(pass);
  if (!marks) marks = &noMarks;
  if (!holds) holds = &noHolds;
  // A named vector lets the reference below bind to either list without copying the recipients.
  const std::vector<Recipient> noRecipients;
  const std::vector<Recipient>& recipients = result ? result->recipients : noRecipients;

  Json out = Json::object();
  out["passKey"] = pass;
  Json statuses = Json::array();
  for (const auto& recipient : recipients) {
    const std::string key = recipientKey(recipient);
    // The mark lookup is given the full recipient list besides the recipient, whereas the hold is
    // found by key alone.
    auto mark = markForRecipient(*marks, recipient, recipients);
    const HoldMark* hold = holds->find(key);
    statuses.push_back(Json{{"key", key},
                            {"name", recipient.name},
                            {"kind", recipient.kind},
                            {"transferKrw", recipient.transferKrw},
                            {"status", std::string(transferStatusText(transferStatusOf(mark, recipient.transferKrw)))},
                            {"mark", mark ? paidMarkToJson(*mark) : Json(nullptr)},
                            {"hold", hold ? holdMarkToJson(*hold) : Json(nullptr)}});
  }
  out["statuses"] = std::move(statuses);
  out["counts"] = countsJson(statusCounts(*marks, recipients));
  out["returned"] = returnedRecipientKeys(*marks, recipients);
  Json changed = Json::array();
  // Takes the whole paid store, not just this pass's marks as the calls around it do.
  for (const auto& c : changedAccounts(state.paid, recipients, holds))
    changed.push_back(Json{{"key", c.key}, {"name", c.name}, {"was", c.was}, {"now", c.now}, {"on", c.on}, {"returned", optionalText(c.returned)}});
  out["changedAccounts"] = std::move(changed);
  Json notes = Json::array();
  for (const auto& n : alreadyPaidNotes(*marks, recipients))
    notes.push_back(Json{{"key", n.key}, {"on", n.on}, {"was", n.was}, {"changed", n.changed}});
  out["paidNotes"] = std::move(notes);

  // The current final is found by pass key; the last final further down is found by the config's
  // season.
  const SeasonFinal* current = currentFinal(state.finals, pass);
  out["currentFinal"] = current ? seasonFinalToJson(*current) : Json(nullptr);
  // Needs both a final and a settlement. False therefore also covers "never closed" and "nothing
  // computed", which currentFinal helps to tell apart.
  out["changedSinceClose"] = current && result ? changedSinceClose(*current, recipients) : false;
  // Both lists are created before the test, so they are answered as empty lists rather than null
  // when there is nothing to compare.
  Json differences = Json::array();
  Json changeLogJson = Json::array();
  if (current && result) {
    for (const auto& d : transferDifferences(*current, recipients))
      differences.push_back(Json{{"name", d.name}, {"before", optionalNumber(d.before)}, {"after", optionalNumber(d.after)}});
    // The log is drawn from the settlement's rows, while the transfer differences above come from
    // its recipients.
    for (const auto& entry : changeLog(*current, result->rows)) changeLogJson.push_back(Json{{"name", entry.name}, {"what", entry.what}});
  }
  out["transferDifferences"] = std::move(differences);
  out["changeLog"] = std::move(changeLogJson);
  const SeasonFinal* last = lastFinal(state.finals, state.config.season);
  out["lastFinal"] = last ? seasonFinalToJson(*last) : Json(nullptr);
  std::optional<SeasonComparison> comparison;
  // Without a settlement no comparison is made, and the answer holds null.
  if (result) comparison = compareWithLastSeason(state.finals, *result);
  out["comparison"] = comparison ? comparisonJson(*comparison) : Json(nullptr);

  // sameConditions has three values: null without a baseline, otherwise true or false.
  // baselineDelta stays null unless the conditions differ.
  out["sameConditions"] = nullptr;
  out["baselineDelta"] = nullptr;
  const ImportResult* computed = session.computed();
  if (state.baseline) {
    // Without a computed import the list is empty, and the conditions are still compared.
    const std::vector<std::string> noShare = computed ? noShareGroupNames(computed->result) : std::vector<std::string>{};
    const bool same = sameConditions(*state.baseline, state.config, state.rules, noShare);
    out["sameConditions"] = same;
    // The delta also needs the settlement and the import, so sameConditions can be false while
    // baselineDelta is null.
    if (!same && result && computed)
      out["baselineDelta"] = deltaJson(computeBaselineDelta(*result, *state.baseline, computed->result, session.inputs()));
  }
  Json checks = Json::array();
  // An empty checks list can mean that no check had anything to say or that there was no
  // settlement to check.
  if (result && computed) {
    SeasonCheckInputs inputs;
    inputs.unread = computed->unread;
    // The count is taken from the import for the selected rounds; the amount next to it comes from
    // the settlement's summary.
    inputs.unownedCount = unownedDonationCount(*computed, session.working().rounds);
    inputs.unownedKrw = result->summary.unownedKrw;
    for (const auto& check : seasonChecks(*result, *holds, inputs)) checks.push_back(settlementCheckToJson(check));
  }
  out["checks"] = std::move(checks);
  return out;
}

}  // namespace moasem::session
