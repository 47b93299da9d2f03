#pragma once
// Which mark of a pass belongs to a recipient, and what it says about the
// transfer now. Marks written by older versions keyed agencies by their bare
// name; such a mark is attributed by its amount to the agency, the person of
// the same name, or both.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

enum class MarkOwner { person, agency, both };

// Attribution of a bare-name mark of `amount` under `name` among the current
// recipients.
MarkOwner bareMarkOwner(std::string_view name, std::int64_t amount, const std::vector<Recipient>& recipients);

// The mark that applies to `recipient`, if any.
std::optional<PaidMark> markForRecipient(const RecipientMarks& marks, const Recipient& recipient, const std::vector<Recipient>& recipients);

TransferStatus transferStatusOf(const std::optional<PaidMark>& mark, std::int64_t transferKrw);
TransferStatus transferStatusFor(const RecipientMarks& marks, const Recipient& recipient, const std::vector<Recipient>& recipients);

}  // namespace moasem
