/*
 * Finds the newest keyed mark with an account for each recipient key across the passes, then
 * reports the current recipients whose account no longer matches it once separators are removed.
 */
#include "engine/season/changed_accounts.h"

#include "engine/common/code_points.h"
#include "engine/season/paid_marks_key.h"

namespace moasem {

std::string comparableAccount(std::string_view account) {
  std::string out;
  // "110-234 567" and "110.234.567" both become "110234567"; letters stay, so a different bank
  // name in the text still counts as a change.
  for (char32_t c : decodeCodePoints(account))
    if (!isWhiteSpaceCodePoint(c) && c != U'-' && c != U'\u2013' && c != U'.') appendCodePoint(out, c);
  return out;
}

std::vector<ChangedAccount> changedAccounts(const PaidMarks& paid, const std::vector<Recipient>& recipients, const RecipientHolds* holdsToSkip) {
  OrderedMap<std::string, const PaidMark*> latest;
  for (const auto& [passKey, marks] : paid) {
    for (const auto& [key, mark] : marks) {
      if (!mark.keyed || !mark.account) continue;
      const PaidMark** seen = latest.find(key);
      // Dates are "YYYY-MM-DD" texts, so comparing them as strings gives date order.
      if (seen == nullptr) latest.set(key, &mark);
      else if (mark.on > (*seen)->on) *seen = &mark;
    }
  }

  std::vector<ChangedAccount> out;
  for (const auto& r : recipients) {
    if (r.transferKrw <= 0) continue;
    std::string key = recipientKey(r);
    if (holdsToSkip != nullptr && holdsToSkip->contains(key)) continue;
    const PaidMark* const* mark = latest.find(key);
    if (mark == nullptr) continue;
    // The account is present here because marks without one were skipped above.
    if (comparableAccount(*(*mark)->account) == comparableAccount(r.account)) continue;
    out.push_back({key, r.name, *(*mark)->account, r.account, (*mark)->on, (*mark)->returned});
  }
  return out;
}

}  // namespace moasem
