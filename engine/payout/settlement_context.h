#pragma once
// What every step of one settlement computation reads: the inputs and the
// values derived once from the season settings.

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/payout/payout_rounding.h"
#include "engine/payout/payout_types.h"
#include "engine/payout/source_lines.h"
#include "engine/payout/tax_rule.h"
#include "engine/payout/text_memo.h"

namespace moasem {

struct SettlementContext {
  const SeasonConfig& config;
  const BjRules& rules;
  const PayoutInputs& inputs;
  bool hasSourceRules = false;
  std::int64_t seasonCodeBp = 0;
  bool p2pApplies = false;       // 팬더티비 on the gross basis
  bool p2pFeeExclusion = false;  // P2P donations carry no agency fee
  bool p2pReceiptSplit = false;  // P2P donations are exchanged at their own code
  std::int64_t p2pCodeBp = 0;
  const TaxRule* taxRule = nullptr;
  OrderedMap<std::string, const Agency*> agencies;  // trimmed name → first entry
  std::set<std::string> excluded;
  struct RankRound {
    const std::string* round;
    const OrderedMap<std::string, std::string>* ranks;
  };
  std::vector<RankRound> rankRounds;                   // rounds of roundRanks in round order
  OrderedMap<std::string, std::int64_t> prizeByTitle;  // trimmed title → prize of its first line
  std::string seasonRateNote;                          // "지급률 시즌 기본 {rate}%", the same for every row that uses it

  mutable FeeRuleCache feeRules;
  // Texts most rows share, made once: the round-support label per number of
  // rounds, and the payment note per agency.
  mutable std::vector<std::string> roundSupportLabels;
  mutable std::unordered_map<const Agency*, std::string> agencyNotes;

  SettlementContext(const SeasonConfig& config, const BjRules& rules, const PayoutInputs& inputs);

  std::int64_t won(std::int64_t units) const;
  // "회차당 지원금 {amount}원 × {n}회"
  std::string roundSupportLabel(std::int64_t n) const;
  // "엔터로 지급 ({agency})"
  const std::string& agencyPaymentNote(const Agency& agency) const;
  // The registered agency of that (trimmed) name, or nullptr.
  const Agency* agencyNamed(std::string_view name) const;
  bool isExcluded(const std::string& name) const { return excluded.count(name) != 0; }
  // The saved rule, else the default one; `saved` tells which.
  const BjRule& ruleOf(const std::string& name, bool representativeOrUnassigned, bool* saved = nullptr) const;
};

struct ExchangeCode {
  std::int64_t bp = 0;
  std::string from;  // "bj", "agency", "season"
};
ExchangeCode exchangeCodeOf(const SettlementContext& ctx, const BjRule& rule);

// A group whose donations bring the company money: the table's groups and
// those left out of the table but present in the side inputs.
struct ReceiptGroup {
  std::string name;
  bool inTable = false;
  std::int64_t units = 0;
  const SourceTallies* sources = nullptr;
  std::shared_ptr<SourceTallies> ownSources;  // when the group brings no per-source figures
  // Site tallies given by the side inputs: groups outside the table, and table
  // groups whose donors name no site.
  const SiteTallies* sites = nullptr;
  std::int64_t p2pUnits = 0;     // only where P2P handling applies
  const BjRule* rule = nullptr;  // the saved rule, else the default one
  bool savedRule = false;
  ExchangeCode code;
  // With source rules: the group's net lines, worked out once for its receipt
  // and, on the net basis, handed over to its row.
  std::optional<NetLines> netLines;
  Wide exactNet = 0;
};

// The receipt groups in order (the table's first, in table order), found by
// name without a node per entry.
class ReceiptGroups {
 public:
  void reserve(std::size_t n) { items_.reserve(n); }
  // The group of that name, added at the end when new; `added` tells which.
  ReceiptGroup& obtain(const std::string& name, bool* added = nullptr) {
    const std::size_t* at = index_.find(name);
    if (added) *added = at == nullptr;
    if (at) return items_[*at];
    index_.add(name, items_.size());
    items_.emplace_back().name = name;
    return items_.back();
  }
  ReceiptGroup* find(std::string_view name) {
    const std::size_t* at = index_.find(name);
    return at ? &items_[*at] : nullptr;
  }
  const ReceiptGroup* find(std::string_view name) const {
    const std::size_t* at = index_.find(name);
    return at ? &items_[*at] : nullptr;
  }
  std::vector<ReceiptGroup>::iterator begin() { return items_.begin(); }
  std::vector<ReceiptGroup>::iterator end() { return items_.end(); }
  std::vector<ReceiptGroup>::const_iterator begin() const { return items_.begin(); }
  std::vector<ReceiptGroup>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<ReceiptGroup> items_;
  TextMemo<std::size_t> index_;
};

// Receipt of one BJ's donations at its code, P2P units at their own code
// where they are split off.
std::int64_t receiptOfGroup(const SettlementContext& ctx, const ReceiptGroup& group);

}  // namespace moasem
