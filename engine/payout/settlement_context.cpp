/*
 * Derives once, from the settings and side inputs, the values that the steps of a settlement
 * share, and answers their lookups of agencies, rules and exchange codes. The constructor fills
 * the flags and maps; the const methods then read them, two of them also filling text caches on
 * first use. Because those caches change behind const, one context should not be used from several
 * threads at once. Receipts are worked out last, from a group whose code and units are already
 * set.
 */
#include "engine/payout/settlement_context.h"

#include <algorithm>

#include "base/text.h"
#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "engine/payout/round_label.h"
#include "engine/payout/source_lines.h"
#include "engine/platform/p2p_sites.h"

namespace moasem {

// The three arguments are held by reference, and the agency and rank maps point into them, so they
// must outlive the context and stay unchanged.
SettlementContext::SettlementContext(const SeasonConfig& config, const BjRules& rules, const PayoutInputs& inputs)
    : config(config), rules(rules), inputs(inputs), feeRules(config.sourceFees) {
  hasSourceRules = !config.sourceFees.empty();
  seasonCodeBp = basisPoints(config.companyNetPct);
  p2pApplies = p2pHandlingApplies(config);
  p2pFeeExclusion = p2pApplies && config.p2pSeparate;
  // With source rules the receipt comes from exact net amounts, so the split by P2P code is left
  // off.
  p2pReceiptSplit = p2pFeeExclusion && !hasSourceRules;
  p2pCodeBp = basisPoints(config.p2pCodePct.value_or(kDefaultP2pCodePct));
  taxRule = &taxRuleFor(config.payDate);
  for (const auto& agency : config.agencies) {
    std::string name = trim(agency.name);
    if (!name.empty() && !agencies.contains(name)) agencies.set(name, &agency);
  }
  if (inputs.excluded)
    for (const auto& [name, tally] : *inputs.excluded) excluded.insert(name);
  if (inputs.roundRanks) {
    std::vector<std::string> rounds;
    for (const auto& [round, ranks] : *inputs.roundRanks) rounds.push_back(round);
    for (const auto& round : inRoundOrder(std::move(rounds))) {
      const auto* ranks = inputs.roundRanks->find(round);
      // Finds the map's own entry by address, so that the stored key pointer refers to the map and
      // not to the local list of rounds, which ends with this block.
      for (const auto& [key, value] : *inputs.roundRanks)
        if (&value == ranks) rankRounds.push_back({&key, ranks});
    }
  }
  if (config.defaultRatePct) seasonRateNote = "지급률 시즌 기본 " + percentText(static_cast<double>(basisPoints(*config.defaultRatePct)) / 100);

  for (const auto& line : config.rankPrizes) {
    std::string title = trim(line.label);
    if (!title.empty() && !prizeByTitle.contains(title)) prizeByTitle.set(title, line.amount);
  }
}

std::int64_t SettlementContext::won(std::int64_t units) const { return wonOfUnits(units, config.unitKrw); }

std::string SettlementContext::roundSupportLabel(std::int64_t n) const {
  // Bounds the cache, which is indexed by n: asking for 3 grows it to four slots, while a negative
  // n or one from 1000 up gets a fresh text. An empty slot means not made yet.
  constexpr std::int64_t kMostKept = 1000;
  auto label = [&] { return "회차당 지원금 " + groupedDigits(config.roundSupportKrw.value_or(0)) + "원 × " + std::to_string(n) + "회"; };
  if (n < 0 || n >= kMostKept) return label();
  auto at = static_cast<std::size_t>(n);
  if (roundSupportLabels.size() <= at) roundSupportLabels.resize(at + 1);
  if (roundSupportLabels[at].empty()) roundSupportLabels[at] = label();
  return roundSupportLabels[at];
}

const std::string& SettlementContext::agencyPaymentNote(const Agency& agency) const {
  // Keyed by the agency's address. The returned reference survives later insertions, because
  // unordered_map does not move its elements.
  auto [found, added] = agencyNotes.try_emplace(&agency);
  if (added) found->second = "엔터로 지급 (" + trim(agency.name) + ")";
  return found->second;
}

const Agency* SettlementContext::agencyNamed(std::string_view name) const {
  std::string key = trim(name);
  if (key.empty()) return nullptr;
  auto found = agencies.find(key);
  return found ? *found : nullptr;
}

const BjRule& SettlementContext::ruleOf(const std::string& name, bool representativeOrUnassigned, bool* saved) const {
  // Static, so that the reference returned for a name without a saved rule stays valid after the
  // call.
  static const BjRule sharePay = defaultBjRule(false);
  static const BjRule fixedPay = defaultBjRule(true);
  const BjRule* rule = rules.find(name);
  if (saved) *saved = rule != nullptr;
  return rule ? *rule : representativeOrUnassigned ? fixedPay : sharePay;
}

ExchangeCode exchangeCodeOf(const SettlementContext& ctx, const BjRule& rule) {
  // Only the gross basis looks at individual codes: the BJ's own, then the agency's, then the
  // season's. A code set to 0 still counts as set.
  if (ctx.config.shareBasis == ShareBasis::gross) {
    if (rule.codePct) return {basisPoints(*rule.codePct), "bj"};
    if (const Agency* agency = ctx.agencyNamed(rule.agency); agency && agency->codePct) return {basisPoints(*agency->codePct), "agency"};
  }
  return {ctx.seasonCodeBp, "season"};
}

std::int64_t receiptOfGroup(const SettlementContext& ctx, const ReceiptGroup& group) {
  if (!ctx.p2pReceiptSplit) {
    // The code is applied to the exact net before the single half-up rounding, so no won is
    // rounded beforehand.
    if (ctx.hasSourceRules) return halfUpDivide(group.exactNet * group.code.bp, kFullBpSquared);
    return ceilShare(ctx.won(group.units), group.code.bp);
  }
  // The P2P code can lower the group's code but not raise it: with 5000 and 7000 basis points,
  // 5000 is used.
  std::int64_t p2pBp = std::min(group.code.bp, ctx.p2pCodeBp);
  // units includes the P2P ones, so 100 units with 30 of P2P are exchanged as 70 and 30. Each part
  // is rounded by itself, so the sum may differ from one call on the whole.
  return ceilShare(ctx.won(group.units - group.p2pUnits), group.code.bp) + ceilShare(ctx.won(group.p2pUnits), p2pBp);
}

}  // namespace moasem
