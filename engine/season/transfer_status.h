#pragma once
// What the marks of the current pass say about the transfers now: counts for
// the transfer list, the recipients to send again, the ones already paid, and
// the held ones. Only recipients with a positive transfer are considered.

#include <string>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

// Held recipients (when holds are given) are left out of every count; bare-name
// marks are still attributed among every recipient, held ones included.
StatusCounts statusCounts(const RecipientMarks& marks, const std::vector<Recipient>& recipients, const RecipientHolds* holds = nullptr);

// Recipient keys whose transfer came back (the re-transfer bank file holds only these).
std::vector<std::string> returnedRecipientKeys(const RecipientMarks& marks, const std::vector<Recipient>& recipients);

// Recipients marked "done" or "changed".
std::vector<AlreadyPaidNote> alreadyPaidNotes(const RecipientMarks& marks, const std::vector<Recipient>& recipients);

// Held recipient keys (the bank bulk-transfer file leaves these out).
std::vector<std::string> heldRecipientKeys(const RecipientHolds& holds, const std::vector<Recipient>& recipients);

// "{won}을 보류했어요 ({reason}). 은행 대량이체 파일에서 뺐어요"
std::string holdCheckNote(std::int64_t transferKrw, std::string_view reason);
// One "지급보류" check per held recipient, in recipient order.
std::vector<SettlementCheck> holdChecks(const RecipientHolds& holds, const std::vector<Recipient>& recipients);

}  // namespace moasem
