/*
 * Compares a closed season with the current settlement in two ways. Transfers are matched by
 * recipient key, after the entries of an un-keyed final have been moved to the keys used now, and
 * the differing amounts come out sorted. Conditions are matched by BJ name, and the changes of one
 * BJ are joined into one line of text.
 */
#include "engine/season/final_differences.h"

#include "base/text.h"
#include "engine/common/percent_text.h"
#include "engine/payout/payout_labels.h"
#include "engine/payout/payout_rounding.h"
#include "engine/season/paid_marks_key.h"

namespace moasem {

namespace {

bool paysPerson(const std::vector<Recipient>& recipients, std::string_view name) {
  for (const auto& r : recipients)
    if (r.kind != "agency" && r.name == name) return true;
  return false;
}

OrderedMap<std::string, std::int64_t> transfersBefore(const SeasonFinal& final, const std::vector<Recipient>& recipients) {
  OrderedMap<std::string, std::int64_t> before = final.transfers;
  if (final.keyed) return before;
  for (const auto& r : recipients) {
    // A bare name that a person is paid under now stays with that person, since the old entry
    // can't tell the two apart.
    if (r.kind != "agency" || paysPerson(recipients, r.name)) continue;
    const std::int64_t* bare = before.find(r.name);
    if (bare == nullptr) continue;
    // Copied before the erase, which takes away the entry `bare` points to.
    std::int64_t amount = *bare;
    before.erase(r.name);
    std::string key = agencyRecipientKey(r.name);
    // An amount already stored under the agency key wins, and the bare one is then dropped.
    if (!before.contains(key)) before.set(key, amount);
  }
  return before;
}

// A BJ who is their own payee shows as "개인" instead of their name.
std::string payeeLabel(const std::string& payee, const std::string& name) { return payee == name ? "개인" : payee; }

}  // namespace

std::vector<TransferDifference> transferDifferences(const SeasonFinal& final, const std::vector<Recipient>& recipients) {
  OrderedMap<std::string, std::int64_t> before = transfersBefore(final, recipients);
  OrderedMap<std::string, std::int64_t> after;
  for (const auto& r : recipients) after.set(recipientKey(r), r.transferKrw);

  std::vector<std::string> keys;
  // The union of both key sets, so payees that vanished and payees that are new are both looked
  // at.
  for (const auto& [key, krw] : before) keys.push_back(key);
  for (const auto& [key, krw] : after)
    if (!before.contains(key)) keys.push_back(key);
  sortByCollation(keys, [](const std::string& k) { return k; });

  std::vector<TransferDifference> out;
  for (const auto& key : keys) {
    // An absent payee stays distinct from one paid 0: missing before and 0 now is reported as a
    // difference.
    std::optional<std::int64_t> b, a;
    if (const auto* v = before.find(key)) b = *v;
    if (const auto* v = after.find(key)) a = *v;
    if (a != b) out.push_back({key, b, a});
  }
  return out;
}

bool changedSinceClose(const SeasonFinal& final, const std::vector<Recipient>& recipients) { return !transferDifferences(final, recipients).empty(); }

std::vector<ChangeLogEntry> changeLog(const SeasonFinal& final, const std::vector<SettlementRow>& rows) {
  std::vector<ChangeLogEntry> out;
  for (const auto& row : rows) {
    if (row.isUnassigned) continue;
    const FinalRow* was = final.rows.find(row.name);
    // A BJ the final has no row for has nothing to compare with and gets no entry.
    if (was == nullptr) continue;
    std::vector<std::string> parts;
    // Rates compare in basis points rather than as raw doubles.
    if (basisPoints(was->ratePct) != basisPoints(row.ratePct))
      parts.push_back("지급률 " + percentText(was->ratePct) + " → " + percentText(row.ratePct));
    std::string payeeBefore = payeeLabel(was->payee, row.name);
    std::string payeeAfter = payeeLabel(row.payee, row.name);
    if (payeeBefore != payeeAfter) parts.push_back("받는 곳 " + payeeBefore + " → " + payeeAfter);
    if (was->taxMode != row.taxMode)
      parts.push_back("세금 " + std::string(taxModeLabel(was->taxMode)) + " → " + std::string(taxModeLabel(row.taxMode)));
    if (parts.empty()) continue;
    std::string what = parts.front();
    // Several changes of one BJ share a single entry, joined in the order rate, payee, tax mode.
    for (std::size_t i = 1; i < parts.size(); ++i) what.append(kKeySeparator).append(parts[i]);
    out.push_back({row.name, std::move(what)});
  }
  return out;
}

}  // namespace moasem
