/*
 * Applies one user action to the marks or holds of a pass and hands back a new record, leaving the
 * input untouched. The paid and returned toggles look up the recipient, copy the marks of the
 * pass, move an older bare-name mark to its proper key, change the entry and store the pass again.
 */
#include "engine/season/mark_toggles.h"

#include "base/text.h"
#include "engine/common/code_points.h"
#include "engine/season/mark_reading.h"
#include "engine/season/paid_marks_key.h"

namespace moasem {

namespace {

PaidMarks withPassMarks(const PaidMarks& paid, std::string_view passKey, RecipientMarks marks) {
  PaidMarks out = paid;
  std::string key(passKey);
  // A pass left without marks is removed rather than kept as an empty entry.
  if (marks.empty()) out.erase(key);
  else out.set(key, std::move(marks));
  return out;
}

RecipientMarks passMarks(const PaidMarks& paid, std::string_view passKey) {
  const RecipientMarks* marks = paid.find(std::string(passKey));
  return marks == nullptr ? RecipientMarks{} : *marks;
}

std::optional<std::string> markAccount(const Recipient& recipient) {
  std::string account = trim(recipient.account);
  // The limit counts code points, not bytes. A blank or overlong account is left off the mark, and
  // changedAccounts then passes over that mark.
  if (account.empty() || codePointLength(account) > kMarkAccountMaxLength) return std::nullopt;
  return account;
}

}  // namespace

RecipientMarks withBareMarkMoved(const RecipientMarks& marks, std::string_view name, const std::vector<Recipient>& recipients) {
  std::string bareKey(name);
  const PaidMark* bare = marks.find(bareKey);
  // A keyed mark under a bare name already belongs to the person, so a repeated call changes
  // nothing.
  if (bare == nullptr || bare->keyed) return marks;
  PaidMark copy = *bare;
  copy.keyed = true;
  MarkOwner owner = bareMarkOwner(name, bare->amount, recipients);

  RecipientMarks out = marks;
  if (owner != MarkOwner::person) {
    std::string agencyKey = agencyRecipientKey(name);
    if (!out.contains(agencyKey)) out.set(agencyKey, copy);
  }
  // The person and "both" cases keep the bare key, now with a keyed copy. In the agency case the
  // bare entry goes, even when the agency already had a mark of its own.
  if (owner == MarkOwner::agency) out.erase(bareKey);
  else out.set(bareKey, copy);
  return out;
}

PaidMarks togglePaid(const PaidMarks& paid, std::string_view passKey, const std::vector<Recipient>& recipients, std::string_view key,
                     std::string_view today) {
  const Recipient* recipient = findRecipientByKey(recipients, key);
  if (recipient == nullptr) return paid;
  // The move comes before the status check. Otherwise, removing an agency's mark would leave the
  // bare one in place, and the transfer would still read as done.
  RecipientMarks marks = withBareMarkMoved(passMarks(paid, passKey), recipient->name, recipients);
  if (transferStatusFor(marks, *recipient, recipients) == TransferStatus::done) {
    marks.erase(std::string(key));
  } else {
    // A changed or returned mark is replaced outright, so it takes today's amount, date and
    // account and loses its return date.
    marks.set(std::string(key), PaidMark{recipient->transferKrw, std::string(today), true, std::nullopt, markAccount(*recipient)});
  }
  return withPassMarks(paid, passKey, std::move(marks));
}

PaidMarks toggleReturned(const PaidMarks& paid, std::string_view passKey, const std::vector<Recipient>& recipients, std::string_view key,
                         std::string_view today) {
  const Recipient* recipient = findRecipientByKey(recipients, key);
  if (recipient == nullptr) return paid;
  RecipientMarks marks = passMarks(paid, passKey);
  if (!markForRecipient(marks, *recipient, recipients)) return paid;
  // Moving an older bare-name mark first keeps the copy of the other owner
  // of the name when it was attributed to both.
  marks = withBareMarkMoved(marks, recipient->name, recipients);
  // Still present after the move: a mark that applied to this recipient either stays at its key or
  // is copied there.
  PaidMark mark = *markForRecipient(marks, *recipient, recipients);
  // The amount, sent date and account of the mark stay as they were.
  if (mark.returned) mark.returned.reset();
  else mark.returned = std::string(today);
  mark.keyed = true;
  marks.set(std::string(key), std::move(mark));
  return withPassMarks(paid, passKey, std::move(marks));
}

HoldMarks setHold(const HoldMarks& holds, std::string_view passKey, std::string_view key, const std::optional<std::string>& reason,
                  std::string_view today) {
  if (reason && !isHoldReason(*reason)) return holds;
  HoldMarks out = holds;
  std::string pass(passKey);
  RecipientHolds entries = out.find(pass) == nullptr ? RecipientHolds{} : *out.find(pass);
  // Holding again replaces the earlier reason and starts the date anew.
  if (reason) entries.set(std::string(key), HoldMark{*reason, std::string(today)});
  else entries.erase(std::string(key));
  if (entries.empty()) out.erase(pass);
  else out.set(pass, std::move(entries));
  return out;
}

}  // namespace moasem
