#pragma once
// The round ledger ("회차_장부.xlsx"): each round's web and bank-account
// donations per streamer with a running contribution ranking, and the
// contribution and score of every streamer round by round.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/import/import_types.h"
#include "engine/payout/payout_types.h"
#include "outputs/workbooks/workbook_inputs.h"

namespace moasem {

struct RoundLedgerOptions {
  std::string title;
  std::vector<DonationRow> rows;                    // with their round in the preserved "회차" column
  RoundRanks ranks;                                 // round → streamer → job title
  OrderedMap<std::string, std::string> roundDates;  // round → "YYYY-MM-DD"
  std::optional<ContributionMode> contribution;     // none: the mode is not known
  std::int64_t unitKrw = 1;
  std::optional<std::vector<std::string>> accountKeywords;  // none: "계좌", "입금", "무통장", "account", "bank"
  std::string font = workbooks::kDefaultFontName;
  std::string watermark;
};

// True when the source names a bank-account donation (NFC, lower case,
// containing one of the keywords).
bool isAccountDonation(std::string_view source, const std::vector<std::string>& keywords);
const std::vector<std::string>& defaultAccountKeywords();

xlsx::Workbook buildRoundLedgerWorkbook(const RoundLedgerOptions& options);

}  // namespace moasem
