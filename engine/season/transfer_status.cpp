/*
 * Sorts the recipients by what their marks and holds say: paid, changed, returned or held. Each
 * function that takes the list walks it in order and skips transfers of zero or less, so results
 * keep recipient order. The list view uses statusCounts for its progress line, and holdChecks
 * words its notes through holdCheckNote.
 */
#include "engine/season/transfer_status.h"

#include "engine/common/won_text.h"
#include "engine/season/mark_reading.h"
#include "engine/season/paid_marks_key.h"

namespace moasem {

StatusCounts statusCounts(const RecipientMarks& marks, const std::vector<Recipient>& recipients, const RecipientHolds* holds) {
  StatusCounts counts;
  for (const auto& r : recipients) {
    if (r.transferKrw <= 0) continue;
    if (holds && holds->contains(recipientKey(r))) continue;
    ++counts.total;
    switch (transferStatusFor(marks, r, recipients)) {
      // Done skips the addition below the switch; the other statuses fall out to it. With 100
      // done, 200 changed and 300 returned, total is 3, remainingKrw 500 and returnedKrw 300. A
      // changed transfer adds its full present amount, not the difference.
      case TransferStatus::done: ++counts.done; continue;
      case TransferStatus::changed: ++counts.changed; break;
      case TransferStatus::returned:
        ++counts.returned;
        counts.returnedKrw += r.transferKrw;
        break;
      case TransferStatus::none: break;
    }
    counts.remainingKrw += r.transferKrw;
  }
  return counts;
}

// Holds are not looked at here, so a recipient that is both returned and held is still listed.
std::vector<std::string> returnedRecipientKeys(const RecipientMarks& marks, const std::vector<Recipient>& recipients) {
  std::vector<std::string> keys;
  for (const auto& r : recipients)
    if (r.transferKrw > 0 && transferStatusFor(marks, r, recipients) == TransferStatus::returned) keys.push_back(recipientKey(r));
  return keys;
}

std::vector<AlreadyPaidNote> alreadyPaidNotes(const RecipientMarks& marks, const std::vector<Recipient>& recipients) {
  std::vector<AlreadyPaidNote> notes;
  for (const auto& r : recipients) {
    if (r.transferKrw <= 0) continue;
    auto mark = markForRecipient(marks, r, recipients);
    TransferStatus status = transferStatusOf(mark, r.transferKrw);
    // A returned transfer does not count as paid. Past this line the mark is read directly, which
    // needs both remaining statuses to come with one.
    if (status != TransferStatus::done && status != TransferStatus::changed) continue;
    notes.push_back({recipientKey(r), mark->on, mark->amount, status == TransferStatus::changed});
  }
  return notes;
}

std::vector<std::string> heldRecipientKeys(const RecipientHolds& holds, const std::vector<Recipient>& recipients) {
  std::vector<std::string> keys;
  for (const auto& r : recipients) {
    std::string key = recipientKey(r);
    if (r.transferKrw > 0 && holds.contains(key)) keys.push_back(std::move(key));
  }
  return keys;
}

std::string holdCheckNote(std::int64_t transferKrw, std::string_view reason) {
  return wonText(transferKrw) + "을 보류했어요 (" + std::string(reason) + "). 은행 대량이체 파일에서 뺐어요";
}

std::vector<SettlementCheck> holdChecks(const RecipientHolds& holds, const std::vector<Recipient>& recipients) {
  std::vector<SettlementCheck> checks;
  for (const auto& r : recipients) {
    if (r.transferKrw <= 0) continue;
    const HoldMark* hold = holds.find(recipientKey(r));
    if (hold == nullptr) continue;
    checks.push_back({"지급보류", r.name, r.transferKrw, holdCheckNote(r.transferKrw, hold->reason)});
  }
  return checks;
}

}  // namespace moasem
