#pragma once
// The saved rule of one BJ: pay basis, own rate, supports and deductions,
// tax mode, payee fields, own exchange code and agency fee.

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/json_writer.h"
#include "base/ordered_map.h"
#include "engine/platform/season_config.h"

namespace moasem {

enum class PayBasis { amount, none };  // "amount": a share of the donations; "none": fixed pay only
std::string_view payBasisText(PayBasis basis);

struct BjRule {
  PayBasis basis = PayBasis::amount;
  std::optional<double> ratePct;  // none: the season default
  std::vector<MoneyLine> supports;
  std::vector<MoneyLine> deductions;
  std::optional<TaxMode> taxMode;  // none: the season default
  std::string account;
  std::string agency;
  std::string bizNo;
  std::optional<std::string> note;  // kept only when not blank
  std::optional<double> codePct;
  std::optional<double> agencyFeePct;
  bool operator==(const BjRule&) const = default;
};

// BJ name → rule, in stored order.
using BjRules = OrderedMap<std::string, BjRule>;

struct BjRuleReading {
  // States written by an older format version stored "season default" as "none".
  bool legacy = false;
};

// The rule of a group that has none saved: no share for the representative
// account and for ownerless donations.
BjRule defaultBjRule(bool representativeOrUnassigned);

BjRule bjRuleFromJson(const Json& value, BjRuleReading reading = {});
Json bjRuleToJson(const BjRule& rule);
// Entries that are not objects are dropped.
BjRules bjRulesFromJson(const Json& value, BjRuleReading reading = {});
Json bjRulesToJson(const BjRules& rules);
// The same forms written straight to a stream.
void writeBjRule(JsonWriter& w, const BjRule& rule);
void writeBjRules(JsonWriter& w, const BjRules& rules);

// A partial rule (JSON object) merged over a rule, then cleaned.
BjRule mergeBjRule(const BjRule& rule, const Json& patch);

}  // namespace moasem
