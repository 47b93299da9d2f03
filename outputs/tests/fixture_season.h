#pragma once
// A small season for the output tests, run through the real import and
// settlement: two rounds, two agencies, individuals with and without
// accounts, a negative transfer, names that look like formulas or markup.

#include <string>
#include <vector>

#include "engine/import/import_types.h"
#include "engine/payout/payout_types.h"
#include "engine/payout/round_breakdown.h"

namespace moasem::testing {

struct FixtureSeason {
  ImportResult import;
  SeasonConfig config;
  BjRules rules;
  SettlementResult result;
  std::vector<BjRoundBreakdown> rounds;  // per BJ, round by round
};

// Agencies: "별빛 Ent." (3.3% withholding, members 나래 and 다솜, 다솜 only
// in round 2) and "가나" (VAT, member 라온, MC fee). Individuals: 가람 (3.3%,
// 국민 account), 마루 (no account), 바다 (deduction larger than the share),
// "=1+2" and "<img src=x onerror=alert`1`>" (names that look like a formula
// and like markup; the import drops parenthesised parts of a name, hence the
// backticks). One donation has no streamer.
const FixtureSeason& fixtureSeason();

// The season's import from CSV texts, one file per round (file names give
// the rounds), settled under `config` and `rules`.
FixtureSeason settleFixture(const std::vector<DonationFile>& files, const SeasonConfig& config, const BjRules& rules);

// The fixture's result with every text taken from data made hostile: a
// broadcaster named kHostileName, the agency "A&B <엔터>", markup in memos
// and account texts.
inline const std::string kHostileName = "<img src=x onerror=alert(1)>";
SettlementResult hostileSettlement();

const Recipient& recipientByName(const SettlementResult& result, const std::string& name);
const SettlementRow& rowByName(const SettlementResult& result, const std::string& name);

}  // namespace moasem::testing
