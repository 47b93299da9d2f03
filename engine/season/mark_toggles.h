#pragma once
// Changing the marks of one pass: paid, returned and held transfers. Each
// function returns the updated records and leaves everything else as it was;
// `today` is "YYYY-MM-DD". A recipient key that is not among the current
// recipients changes nothing.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

// An older bare-name mark of `name` moved to the key(s) it is attributed to,
// each copy keyed, never overwriting an entry already there.
RecipientMarks withBareMarkMoved(const RecipientMarks& marks, std::string_view name, const std::vector<Recipient>& recipients);

// Removes the mark when the transfer is marked done; otherwise marks the
// current transfer as sent today (with the recipient's account).
PaidMarks togglePaid(const PaidMarks& paid, std::string_view passKey, const std::vector<Recipient>& recipients, std::string_view recipientKey,
                     std::string_view today);

// Nothing without a mark; a returned mark loses its return date, any other
// mark gets today's.
PaidMarks toggleReturned(const PaidMarks& paid, std::string_view passKey, const std::vector<Recipient>& recipients, std::string_view recipientKey,
                         std::string_view today);

// A reason (one of the four hold reasons) holds the transfer from today;
// none releases it. Other reasons change nothing.
HoldMarks setHold(const HoldMarks& holds, std::string_view passKey, std::string_view recipientKey, const std::optional<std::string>& reason,
                  std::string_view today);

}  // namespace moasem
