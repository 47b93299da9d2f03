/*
 * Decides whether two sets of settlement conditions are equal by turning both into a canonical
 * JSON text, restores a saved set, and measures in money what a change of conditions did. The
 * comparison strips fields that don't count as conditions, sorts object keys and compares the
 * dumped strings. Reverting copies the saved settings and lays the current account details over
 * them; the fields it carries over are ones the comparison ignores, so a reverted state compares
 * equal to its baseline under the same no-share names. The money side subtracts two settlement
 * results, the second one recomputed from the saved conditions.
 */
#include "engine/season/baseline.h"

#include <algorithm>

#include "base/text.h"
#include "engine/payout/compute_settlement.h"
#include "engine/platform/season_config_json.h"
#include "engine/season/paid_marks_key.h"

namespace moasem {

namespace {

bool contains(const std::vector<std::string>& names, std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); }

// Arrays keep their order, which can carry meaning (the first matching fee rule wins), while
// objects are rebuilt in byte order of their keys at each depth. Two configs whose keys were
// filled in a different order thus give the same text.
Json withSortedKeys(const Json& value) {
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& item : value) out.push_back(withSortedKeys(item));
    return out;
  }
  if (!value.is_object()) return value;
  std::vector<std::string> keys;
  for (const auto& [key, item] : value.items()) keys.push_back(key);
  std::stable_sort(keys.begin(), keys.end());
  Json out = Json::object();
  for (const auto& key : keys) out[key] = withSortedKeys(value.at(key));
  return out;
}

void eraseAccountDetails(Json& object) {
  object.erase("account");
  object.erase("bizNo");
  object.erase("note");
}

BjRule withoutAccountDetails(BjRule rule) {
  rule.account.clear();
  rule.bizNo.clear();
  rule.note.reset();
  return rule;
}

// A note counts as soon as it is set, even with empty text; an account or business number made of
// white space alone doesn't.
bool hasAccountDetails(const BjRule& rule) { return !trimView(rule.account).empty() || !trimView(rule.bizNo).empty() || rule.note.has_value(); }

void copyAccountDetails(BjRule& to, const BjRule& from) {
  to.account = from.account;
  to.bizNo = from.bizNo;
  to.note = from.note;
}

void copyAccountDetails(Agency& to, const Agency& from) {
  to.account = from.account;
  to.bizNo = from.bizNo;
  to.note = from.note;
}

Json configFingerprint(const SeasonConfig& config) {
  Json out = seasonConfigToJson(config);
  out.erase("season");
  out.erase("payDate");
  out.erase("payCycle");
  // With p2pSeparate off, the other p2p settings are dropped, so editing them leaves the
  // fingerprint alone. With it on, a code percentage equal to the default is dropped.
  if (!config.p2pSeparate) {
    out.erase("p2pSeparate");
    out.erase("p2pCodePct");
    out.erase("p2pSiteRules");
  } else if (config.p2pCodePct && *config.p2pCodePct == kDefaultP2pCodePct) {
    out.erase("p2pCodePct");
  }
  if (auto agencies = out.find("agencies"); agencies != out.end() && agencies->is_array())
    for (auto& agency : *agencies) eraseAccountDetails(agency);
  return out;
}

Json rulesFingerprint(const BjRules& rules, const std::vector<std::string>& noShareNames) {
  Json out = Json::object();
  for (const auto& [name, rule] : rules) {
    BjRule bare = withoutAccountDetails(rule);
    // Details are cleared before this test, so a rule that differs from the default by an account
    // number alone is left out, just as if the BJ had no stored rule.
    if (bare == defaultBjRule(contains(noShareNames, name))) continue;
    Json json = bjRuleToJson(bare);
    eraseAccountDetails(json);
    out[name] = std::move(json);
  }
  return out;
}

}  // namespace

Baseline makeBaseline(const SeasonConfig& config, const BjRules& rules, std::string_view today) {
  return Baseline{std::string(today), config, rules};
}

std::vector<std::string> noShareGroupNames(const DonationSummary& summary) {
  std::vector<std::string> names;
  for (const auto& g : summary.groups)
    if (g.isRepresentative || g.isUnassigned) names.push_back(g.name);
  return names;
}

std::string conditionsFingerprint(const SeasonConfig& config, const BjRules& rules, const std::vector<std::string>& noShareNames) {
  Json both = Json::object();
  both["config"] = configFingerprint(config);
  both["rules"] = rulesFingerprint(rules, noShareNames);
  return dumpJson(withSortedKeys(both));
}

bool sameConditions(const Baseline& baseline, const SeasonConfig& config, const BjRules& rules, const std::vector<std::string>& noShareNames) {
  // Both sides need the same noShareNames: it picks the default rule, so with different lists a
  // rule left out on one side could appear on the other.
  return conditionsFingerprint(baseline.config, baseline.rules, noShareNames) == conditionsFingerprint(config, rules, noShareNames);
}

RevertedSettings revertToBaseline(const Baseline& baseline, const SeasonConfig& config, const BjRules& rules,
                                  const std::vector<std::string>& noShareNames) {
  RevertedSettings out{baseline.config, baseline.rules};
  out.config.season = config.season;
  out.config.payDate = config.payDate;
  out.config.payCycle = config.payCycle;

  std::vector<std::string> baselineAgencyNames;
  for (const auto& a : baseline.config.agencies) baselineAgencyNames.push_back(trim(a.name));
  for (std::size_t i = 0; i < out.config.agencies.size(); ++i) {
    Agency& agency = out.config.agencies[i];
    const Agency* source = nullptr;
    for (const auto& now : config.agencies)
      if (trim(now.name) == trim(agency.name)) {
        source = &now;
        break;
      }
    // Fallback for a renamed agency: the one now at the same position lends its details, but not
    // if the baseline knows its name. With baseline A, B and now A, C, B takes C's account. With
    // baseline A, B and now just B, A finds B at its position, which belongs to another baseline
    // agency, so A keeps its saved details.
    if (source == nullptr && i < config.agencies.size() && !contains(baselineAgencyNames, trim(config.agencies[i].name)))
      source = &config.agencies[i];
    if (source != nullptr) copyAccountDetails(agency, *source);
  }

  // The current details win even when blank, so an account cleared since the save stays cleared.
  for (auto& [name, rule] : out.rules)
    if (const BjRule* now = rules.find(name)) copyAccountDetails(rule, *now);
  for (const auto& [name, now] : rules) {
    // A BJ the baseline has no rule for gets one here just to hold the account details. Its terms
    // are the default ones, which the fingerprint leaves out, so the result still matches the
    // baseline.
    if (out.rules.contains(name) || !hasAccountDetails(now)) continue;
    BjRule kept = defaultBjRule(contains(noShareNames, name));
    copyAccountDetails(kept, now);
    out.rules.set(name, std::move(kept));
  }
  return out;
}

BaselineDelta baselineDelta(const SettlementResult& current, const SettlementResult& underBaseline) {
  const auto& now = current.summary;
  const auto& was = underBaseline.summary;
  BaselineDelta delta;
  delta.companyReceiptKrw = now.companyReceiptKrw - was.companyReceiptKrw;
  delta.payoutPreTaxTotal = now.payoutPreTaxTotal - was.payoutPreTaxTotal;
  delta.agencyFeeTotal = now.agencyFeeTotal - was.agencyFeeTotal;
  delta.expenseTotal = now.expenseTotal - was.expenseTotal;
  delta.profitKrw = now.profitKrw - was.profitKrw;
  delta.netTransferTotal = now.netTransferTotal - was.netTransferTotal;

  OrderedMap<std::string, std::int64_t> transfers;
  // Baseline amounts go in negated, so the merge below is a plain sum: 500 now and 300 under the
  // baseline give 500 - 300 = 200.
  for (const auto& r : underBaseline.recipients) transfers[recipientKey(r)] -= r.transferKrw;
  OrderedMap<std::string, std::int64_t> nowTransfers;
  for (const auto& r : current.recipients) nowTransfers.set(recipientKey(r), r.transferKrw);
  // A payee missing from the current result is listed as gone with its old amount, and also in
  // transfers as a negative difference: 300 before gives gone 300 and transfer -300. One still
  // present with a transfer of 0 isn't gone.
  for (const auto& r : underBaseline.recipients) {
    std::string key = recipientKey(r);
    if (!nowTransfers.contains(key) && r.transferKrw != 0) delta.gone.push_back({key, r.transferKrw});
  }
  OrderedMap<std::string, std::int64_t> merged;
  for (const auto& [key, krw] : nowTransfers) merged[key] += krw;
  for (const auto& [key, krw] : transfers) merged[key] += krw;
  for (const auto& [key, diff] : merged)
    if (diff != 0) delta.transfers.push_back({key, diff});

  OrderedMap<std::string, std::int64_t> bjs;
  // Rows sharing a name add up, and a name found on one side alone contributes its full net pay,
  // negative when it comes from the baseline.
  for (const auto& row : current.rows) bjs[row.name] += row.netPay;
  for (const auto& row : underBaseline.rows) bjs[row.name] -= row.netPay;
  for (const auto& [name, diff] : bjs)
    if (diff != 0) delta.bjs.push_back({name, diff});
  return delta;
}

BaselineDelta computeBaselineDelta(const SettlementResult& current, const Baseline& baseline, const DonationSummary& summary,
                                   const PayoutInputs& inputs) {
  // `current` must come from the same summary and inputs, or the delta would mix their changes
  // with those of the conditions.
  return baselineDelta(current, computeSettlement(summary, baseline.rules, baseline.config, inputs));
}

}  // namespace moasem
