/*
 * Plain data that the settlement steps fill and hand on: side inputs go in, rows hold one group's
 * pay, recipients gather rows into transfers, checks carry remarks, and the summary holds the
 * season's totals. Amounts ending in Krw are whole won, units are donation units before
 * conversion, and Pct fields are percents, not fractions. Types with a defaulted comparison
 * compare every field, so a field added to one joins its equality by itself.
 */
#pragma once
// Inputs and result of the settlement calculation.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/import/import_types.h"
#include "engine/payout/bj_rule.h"
#include "engine/platform/season_config.h"

namespace moasem {

struct AssignedTally {
  std::int64_t count = 0;
  std::int64_t units = 0;
  bool operator==(const AssignedTally&) const = default;
};

using SourceTallies = OrderedMap<std::string, SourceTally>;
using SiteTallies = OrderedMap<std::string, SiteTally>;
// round → BJ name → job title
using RoundRanks = OrderedMap<std::string, OrderedMap<std::string, std::string>>;

// Side inputs built from the import and the working options; all optional.
struct PayoutInputs {
  // When absent, the table groups' unit total is the revenue.
  std::optional<std::int64_t> revenueUnits;
  std::optional<SourceTallies> revenueBySource;
  // Also brings in groups that the table lacks, so that their units and exchange code count.
  std::optional<OrderedMap<std::string, SourceTallies>> revenueByGroup;
  // Read for a table group only when none of its donors names a site.
  std::optional<OrderedMap<std::string, SiteTallies>> donorSitesByGroup;
  std::optional<RoundRanks> roundRanks;
  std::optional<OrderedMap<std::string, AssignedTally>> assigned;
  std::optional<std::int64_t> unownedUnits;
  std::optional<OrderedMap<std::string, std::int64_t>> appearances;
  std::optional<OrderedMap<std::string, MergedAlias>> merged;
  std::optional<OrderedMap<std::string, PerformerTally>> excluded;
};

// One per fee rule on the net basis ("차감 없음" for sources no rule matches).
struct SourceLine {
  std::string label;
  std::vector<std::string> sources;
  std::int64_t units = 0;
  std::int64_t count = 0;
  std::int64_t grossKrw = 0;
  double deductPct = 0;
  std::int64_t perCountKrw = 0;
  // exactLineNet gives the value before rounding: 10,000 gross, 10 percent off and 3 donations at
  // 100 each leave 9,000 − 300 = 8,700.
  std::int64_t netKrw = 0;
  bool operator==(const SourceLine&) const = default;
};

enum class RateFrom { bj, season, unset };
std::string_view rateFromText(RateFrom from);

struct SettlementRow {
  std::string name;
  bool isRepresentative = false;
  bool isUnassigned = false;
  bool isMcOnly = false;
  std::string ruleSource;  // "saved" or "default"
  RateFrom rateFrom = RateFrom::unset;
  PayBasis basis = PayBasis::amount;
  std::string basisLabel;
  ShareBasis shareBasis = ShareBasis::gross;
  std::int64_t quantity = 0;
  std::int64_t grossKrw = 0;
  std::vector<SourceLine> sourceLines;  // net basis only
  std::int64_t donationCount = 0;
  std::int64_t baseKrw = 0;
  double ratePct = 0;
  std::int64_t shareKrw = 0;
  std::int64_t mcFeeKrw = 0;
  std::string mcFeeNote;
  std::vector<MoneyLine> supports;
  std::int64_t supportTotal = 0;
  std::vector<MoneyLine> prizes;
  std::int64_t prizeTotal = 0;
  std::vector<MoneyLine> deductions;
  std::int64_t deductionTotal = 0;
  std::int64_t preTaxKrw = 0;
  TaxMode taxMode = TaxMode::none;
  std::string taxModeLabel;
  std::int64_t taxableKrw = 0;
  std::int64_t vatKrw = 0;
  std::int64_t incomeTax = 0;
  std::int64_t localTax = 0;
  // May be negative when deductions exceed the pay. Zero gives a directly paid BJ no recipient.
  std::int64_t netPay = 0;
  std::string agency;
  // Money goes through an agency when this differs from the name and the rule names a registered
  // agency; otherwise the BJ is paid directly.
  std::string payee;
  std::string account;
  std::string bizNo;
  std::string note;
  std::vector<std::string> autoNotes;
  std::int64_t companyReceiptKrw = 0;
  double codePct = 0;
  std::string codeFrom;  // "bj", "agency", "season"
  std::int64_t agencyFeeShareKrw = 0;
  // The part of baseKrw that earns the agency a fee; the rest is P2P money without one.
  std::int64_t agencyFeeBaseKrw = 0;
  double agencyFeePct = 0;
  std::string agencyFeeFrom;  // "bj", "agency", "season", or empty
  std::int64_t p2pKrw = 0;
  std::int64_t companyShareKrw = 0;
  bool operator==(const SettlementRow&) const = default;
};

// Members of one agency whose fee rates agree to a hundredth of a percent, kept together because
// each rate's fee is rounded on its own.
struct AgencyFeePart {
  double pct = 0;
  std::vector<std::string> members;
  std::int64_t baseKrw = 0;
  std::int64_t p2pKrw = 0;
  std::int64_t feeKrw = 0;
  bool operator==(const AgencyFeePart&) const = default;
};

struct Recipient {
  std::string name;
  std::string kind;  // "individual" or "agency"
  std::vector<std::string> members;
  TaxMode taxMode = TaxMode::none;
  std::string taxModeLabel;
  std::string account;
  std::string bizNo;
  std::string note;
  std::int64_t preTaxKrw = 0;
  // The agency's rate or the season's default; once the fee is settled with a single part, that
  // part's rate. With several parts, only the parts tell the rates used.
  double agencyFeePct = 0;
  std::int64_t agencyFeeBaseKrw = 0;
  std::int64_t agencyFeeP2pKrw = 0;
  std::vector<AgencyFeePart> agencyFeeParts;
  std::int64_t agencyFeeKrw = 0;
  std::int64_t vatKrw = 0;
  std::int64_t withholdingKrw = 0;
  std::int64_t transferKrw = 0;
  std::vector<std::string> autoNotes;
  bool operator==(const Recipient&) const = default;
};

struct SettlementCheck {
  std::string type;
  std::string name;
  // Its meaning follows the type: a transfer, an agency fee or a prize total in the checks on
  // recipients and taxes.
  std::int64_t amount = 0;
  std::string note;
  bool operator==(const SettlementCheck&) const = default;
};

struct CodeGroup {
  double pct = 0;
  std::vector<std::string> names;
  // Leaves out P2P units when those are exchanged apart.
  std::int64_t receiptKrw = 0;
};

struct P2pSiteLine {
  std::string site;
  std::string label;
  std::string kind;  // "kakao", "p2p", "unknown"
  bool p2p = false;
  bool ruled = false;
  std::int64_t units = 0;
  std::int64_t krw = 0;
  std::int64_t count = 0;
};

struct P2pSummary {
  std::int64_t units = 0;
  std::int64_t krw = 0;
  std::int64_t count = 0;
  double sharePct = 0;
  bool on = false;
  double codePct = 0;
  // Stays 0 in the revenue step, as it needs the recipients' settled fees.
  std::int64_t agencyFeeSavedKrw = 0;
  std::vector<P2pSiteLine> sites;
  std::vector<std::string> unconfirmed;  // unknown sites without a user rule
};

struct SettlementSummary {
  std::int64_t revenueUnits = 0;
  std::int64_t revenueGrossKrw = 0;
  std::int64_t revenueNetKrw = 0;
  double companyNetPct = 0;
  std::int64_t companyReceiptKrw = 0;
  std::vector<CodeGroup> codeGroups;
  std::int64_t payoutPreTaxTotal = 0;
  std::int64_t mcFeeTotal = 0;
  std::int64_t agencyFeeTotal = 0;
  std::int64_t vatTotal = 0;
  std::int64_t withholdingTotal = 0;
  std::int64_t netTransferTotal = 0;
  std::vector<MoneyLine> expenses;
  std::int64_t expenseTotal = 0;
  std::int64_t unownedKrw = 0;
  std::int64_t prizeTotal = 0;
  std::int64_t companyShareTotal = 0;
  // Absent when P2P handling does not apply, or when there are only kakao sites that do not count
  // as P2P.
  std::optional<P2pSummary> p2p;
  std::int64_t profitKrw = 0;
  std::optional<double> marginPct;
};

struct SettlementResult {
  SeasonConfig config;
  std::vector<SettlementRow> rows;
  std::vector<Recipient> recipients;
  std::vector<SettlementCheck> checks;
  std::optional<std::vector<std::string>> excluded;  // sorted; only when some were excluded
  SettlementSummary summary;
};

}  // namespace moasem
