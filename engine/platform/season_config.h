#pragma once
// The season settings of one platform: unit value, exchange code, payout
// basis, per-source fees, MC fees, agencies, fixed extras, P2P handling and
// the pay day. Reading and writing them is season_config_json.h.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/platform/season_enums.h"

namespace moasem {

struct SourceFee {
  std::string id;
  std::string label;
  std::vector<std::string> keywords;  // none at all: the catch-all rule
  double deductPct = 0;
  std::int64_t perCountKrw = 0;  // won deducted per donation
  bool exact = false;            // matches only a source equal to a keyword
  bool operator==(const SourceFee&) const = default;
};

struct McFee {
  std::string name;
  double pct = 0;
  ShareBasis basis = ShareBasis::gross;  // net: taken after source fees
  bool operator==(const McFee&) const = default;
};

struct Agency {
  std::string name;
  std::optional<double> feePct;  // none: the season's default agency fee
  TaxMode taxMode = TaxMode::none;
  std::string account;
  std::string bizNo;
  std::optional<std::string> note;
  std::optional<double> codePct;  // the agency's own exchange code
  bool operator==(const Agency&) const = default;
};

struct MoneyLine {
  std::string label;
  std::int64_t amount = 0;
  bool operator==(const MoneyLine&) const = default;
};

// Repeating pay day: weekly on `weekday` (0 = Sunday) or monthly on `day`
// (1–28, or −1 for the last day of the month).
struct PayCycle {
  enum class Every { week, month };
  Every every = Every::month;
  int weekday = 0;
  int day = 1;
  bool operator==(const PayCycle&) const = default;
};

enum class SiteRule { p2p, normal };
// Site code → the user's classification of it.
using P2pSiteRules = OrderedMap<std::string, SiteRule>;

inline constexpr double kDefaultP2pCodePct = 60;

struct SeasonConfig {
  std::string season;
  PlatformId platform = PlatformId::none;
  double unitKrw = 100;
  std::optional<double> defaultRatePct;
  TaxMode defaultTaxMode = TaxMode::none;
  double companyNetPct = 100;
  ShareBasis shareBasis = ShareBasis::gross;
  std::vector<SourceFee> sourceFees;
  std::vector<McFee> mcFees;
  std::vector<Agency> agencies;
  std::vector<MoneyLine> expenses;
  std::vector<MoneyLine> rankPrizes;
  std::optional<std::int64_t> roundSupportKrw;  // only when > 0
  std::optional<double> defaultAgencyFeePct;
  bool p2pSeparate = false;
  std::optional<double> p2pCodePct;  // none reads as kDefaultP2pCodePct
  P2pSiteRules p2pSiteRules;         // empty: absent
  std::optional<std::string> payDate;
  std::optional<PayCycle> payCycle;
  bool operator==(const SeasonConfig&) const = default;
};

// "이번 시즌" for a season without a name.
std::string seasonDisplayName(const SeasonConfig& config);

}  // namespace moasem
