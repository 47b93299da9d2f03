#pragma once
// The records that carry a workspace's memory between passes and seasons:
// transfer marks, holds, closed seasons, the saved baseline of conditions,
// and the views derived from them (status counts, differences, change log).
// Stored forms are season_json.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/payout/bj_rule.h"
#include "engine/platform/season_config.h"

namespace moasem {

// ---------------------------------------------------------------- stored ---

// A transfer marked as sent.
struct PaidMark {
  std::int64_t amount = 0;              // won marked as sent
  std::string on;                       // "YYYY-MM-DD" of the mark
  bool keyed = false;                   // written under a recipient key (false: an older bare-name mark)
  std::optional<std::string> returned;  // date the transfer came back
  std::optional<std::string> account;   // account text the money went to, at most 200 characters
  bool operator==(const PaidMark&) const = default;
};

inline constexpr std::size_t kMarkAccountMaxLength = 200;

// recipient key → mark
using RecipientMarks = OrderedMap<std::string, PaidMark>;
// paid-marks key → recipient key → mark
using PaidMarks = OrderedMap<std::string, RecipientMarks>;

inline constexpr std::string_view kHoldReasonAccountCheck = "계좌 확인 중";
inline constexpr std::string_view kHoldReasonHolderDiffers = "예금주 다름";
inline constexpr std::string_view kHoldReasonNoTaxInfo = "세금 정보 없음";
inline constexpr std::string_view kHoldReasonOther = "기타";
// True for the four reasons above.
bool isHoldReason(std::string_view reason);

struct HoldMark {
  std::string reason;  // one of the hold reasons
  std::string on;      // date
  bool operator==(const HoldMark&) const = default;
};

using RecipientHolds = OrderedMap<std::string, HoldMark>;
// paid-marks key → recipient key → hold
using HoldMarks = OrderedMap<std::string, RecipientHolds>;

// One BJ row of a closed season.
struct FinalRow {
  double ratePct = 0;
  TaxMode taxMode = TaxMode::none;
  std::string payee;
  std::int64_t netPay = 0;
  bool operator==(const FinalRow&) const = default;
};

struct FinalSummary {
  std::string platform;  // "" when none
  std::int64_t revenueGrossKrw = 0;
  std::int64_t companyReceiptKrw = 0;
  std::int64_t payoutKrw = 0;  // pre-tax total
  std::int64_t agencyFeeKrw = 0;
  std::int64_t expenseKrw = 0;
  std::int64_t profitKrw = 0;
  std::int64_t bjCount = 0;  // rows neither unassigned nor representative with non-zero pre-tax pay
  bool operator==(const FinalSummary&) const = default;
};

// The snapshot of a closed season, stored under its paid-marks key.
struct SeasonFinal {
  std::string season;
  std::string on;                                   // date closed
  OrderedMap<std::string, FinalRow> rows;           // BJ name → row
  OrderedMap<std::string, std::int64_t> transfers;  // recipient key → transferKrw
  std::int64_t transferTotal = 0;                   // netTransferTotal
  bool keyed = false;                               // transfers under recipient keys
  std::optional<FinalSummary> summary;
  std::optional<std::vector<std::string>> excluded;  // only when some were excluded
  bool operator==(const SeasonFinal&) const = default;
};

// paid-marks key → final
using SeasonFinals = OrderedMap<std::string, SeasonFinal>;

// The settings saved as the comparison point for a change of conditions.
struct Baseline {
  std::string on;  // date set
  SeasonConfig config;
  BjRules rules;
  bool operator==(const Baseline&) const = default;
};

// --------------------------------------------------------------- derived ---

enum class TransferStatus { none, returned, done, changed };
std::string_view transferStatusText(TransferStatus status);  // "none", "returned", "done", "changed"

// Over recipients with a positive transfer.
struct StatusCounts {
  std::int64_t total = 0;
  std::int64_t done = 0;
  std::int64_t changed = 0;
  std::int64_t returned = 0;
  std::int64_t returnedKrw = 0;
  std::int64_t remainingKrw = 0;  // transfers of those not done
  bool operator==(const StatusCounts&) const = default;
};

// A recipient whose latest marked account differs from its account now.
struct ChangedAccount {
  std::string key;  // recipient key
  std::string name;
  std::string was;
  std::string now;
  std::string on;                       // date of the mark that carried `was`
  std::optional<std::string> returned;  // that mark's return date
  bool operator==(const ChangedAccount&) const = default;
};

// A recipient already marked in this pass.
struct AlreadyPaidNote {
  std::string key;
  std::string on;
  std::int64_t was = 0;  // marked amount
  bool changed = false;  // the transfer differs from the marked amount
  bool operator==(const AlreadyPaidNote&) const = default;
};

struct TransferDifference {
  std::string name;  // recipient key
  std::optional<std::int64_t> before;
  std::optional<std::int64_t> after;
  bool operator==(const TransferDifference&) const = default;
};

struct ChangeLogEntry {
  std::string name;
  std::string what;  // "지급률 30% → 35% · 세금 …"
  bool operator==(const ChangeLogEntry&) const = default;
};

struct SeasonCompareRow {
  std::string name;
  std::optional<std::int64_t> before;  // the final's netPay
  std::optional<std::int64_t> after;   // the current netPay
  std::optional<std::int64_t> diff;    // after − before when both exist
  std::optional<double> rateBefore;
  std::optional<double> rateAfter;
  bool operator==(const SeasonCompareRow&) const = default;
};

struct SeasonComparison {
  std::string season;  // the last season's name
  std::vector<SeasonCompareRow> rows;
  std::int64_t up = 0;
  std::int64_t down = 0;
  std::int64_t added = 0;
  std::int64_t gone = 0;
  std::int64_t diffTotal = 0;
  bool operator==(const SeasonComparison&) const = default;
};

struct RecipientDelta {
  std::string key;
  std::int64_t diffKrw = 0;  // current − baseline
  bool operator==(const RecipientDelta&) const = default;
};

struct GoneRecipient {
  std::string key;
  std::int64_t baselineKrw = 0;
  bool operator==(const GoneRecipient&) const = default;
};

struct BjDelta {
  std::string name;
  std::int64_t diffKrw = 0;  // netPay now − under the baseline
  bool operator==(const BjDelta&) const = default;
};

// Current result minus the result under the baseline's conditions.
struct BaselineDelta {
  std::int64_t companyReceiptKrw = 0;
  std::int64_t payoutPreTaxTotal = 0;
  std::int64_t agencyFeeTotal = 0;
  std::int64_t expenseTotal = 0;
  std::int64_t profitKrw = 0;
  std::int64_t netTransferTotal = 0;
  std::vector<RecipientDelta> transfers;  // recipient keys of either side whose transfer differs
  std::vector<GoneRecipient> gone;        // gone now, non-zero under the baseline
  std::vector<BjDelta> bjs;               // BJs of either side whose netPay differs
  bool operator==(const BaselineDelta&) const = default;
};

// "지난 시즌 값이 남아 있어요" and what clearing would do.
struct RolloverSuggestion {
  std::string title;
  std::string message;
  std::int64_t lineCount = 0;
  std::string newSeason;  // season name taken from the file
  bool operator==(const RolloverSuggestion&) const = default;
};

}  // namespace moasem
