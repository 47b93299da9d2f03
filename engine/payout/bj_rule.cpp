/*
 * Reads and writes the saved settlement rules as JSON, cleaning each field on the way in. The
 * reader and the writer use the same keys, so a field added to one has to be added to the other.
 * Merging relies on both: it writes the rule out, lays the patch over it and reads the result
 * back, so a patched value is cleaned like a stored one.
 */
#include "engine/payout/bj_rule.h"

#include "base/text.h"
#include "engine/common/json_clean.h"
#include "engine/platform/season_config_json.h"

namespace moasem {

std::string_view payBasisText(PayBasis basis) { return basis == PayBasis::none ? "none" : "amount"; }

BjRule defaultBjRule(bool representativeOrUnassigned) {
  BjRule rule;
  rule.basis = representativeOrUnassigned ? PayBasis::none : PayBasis::amount;
  return rule;
}

BjRule bjRuleFromJson(const Json& value, BjRuleReading reading) {
  BjRule rule;
  // Only "none" takes the share away; a missing or unknown basis reads as amount.
  rule.basis = cleanText(jsonField(value, "basis")) == "none" ? PayBasis::none : PayBasis::amount;
  rule.ratePct = cleanOptionalPercent(jsonField(value, "ratePct"));
  rule.supports = moneyLinesFromJson(jsonField(value, "supports"));
  rule.deductions = moneyLinesFromJson(jsonField(value, "deductions"));
  if (auto mode = cleanOptionalText(jsonField(value, "taxMode"))) rule.taxMode = taxModeFromText(*mode);
  // Has to come before the withholding test: a legacy "none" is unset here, so an old withholding
  // flag can still make it withholding33. Without legacy, a stored "none" stays and the flag is
  // ignored.
  if (reading.legacy && rule.taxMode == TaxMode::none) rule.taxMode.reset();
  if (!rule.taxMode && cleanTrue(jsonField(value, "withholding"))) rule.taxMode = TaxMode::withholding33;
  rule.account = cleanText(jsonField(value, "account"));
  rule.agency = cleanText(jsonField(value, "agency"));
  rule.bizNo = cleanText(jsonField(value, "bizNo"));
  if (auto note = cleanOptionalText(jsonField(value, "note")); note && !trimView(*note).empty()) rule.note = *note;
  rule.codePct = cleanOptionalPercent(jsonField(value, "codePct"));
  rule.agencyFeePct = cleanOptionalPercent(jsonField(value, "agencyFeePct"));
  return rule;
}

namespace {

Json moneyLinesJson(const std::vector<MoneyLine>& lines) {
  Json out = Json::array();
  for (const auto& line : lines) out.push_back(moneyLineToJson(line));
  return out;
}

}  // namespace

Json bjRuleToJson(const BjRule& rule) {
  Json out = Json::object();
  out["basis"] = payBasisText(rule.basis);
  // An unset rate or tax mode is written as null, whereas an unset note, codePct or agencyFeePct
  // leaves its key out.
  out["ratePct"] = rule.ratePct ? numberJson(*rule.ratePct) : Json(nullptr);
  out["supports"] = moneyLinesJson(rule.supports);
  out["deductions"] = moneyLinesJson(rule.deductions);
  out["taxMode"] = rule.taxMode ? Json(taxModeText(*rule.taxMode)) : Json(nullptr);
  out["account"] = rule.account;
  out["agency"] = rule.agency;
  out["bizNo"] = rule.bizNo;
  if (rule.note) out["note"] = *rule.note;
  if (rule.codePct) out["codePct"] = numberJson(*rule.codePct);
  if (rule.agencyFeePct) out["agencyFeePct"] = numberJson(*rule.agencyFeePct);
  return out;
}

BjRules bjRulesFromJson(const Json& value, BjRuleReading reading) {
  BjRules rules;
  if (!value.is_object()) return rules;
  rules.reserve(value.size());
  for (const auto& [name, item] : value.items())
    if (item.is_object()) rules.set(name, bjRuleFromJson(item, reading));
  return rules;
}

Json bjRulesToJson(const BjRules& rules) {
  return orderedMapToJson(rules, [](const BjRule& r) { return bjRuleToJson(r); });
}

BjRule mergeBjRule(const BjRule& rule, const Json& patch) {
  if (!patch.is_object()) return rule;
  Json merged = bjRuleToJson(rule);
  // A patch value replaces the whole stored one, so a patched supports list takes the place of the
  // old lines instead of adding to them. Keys that bjRuleFromJson does not read are lost in the
  // next step.
  for (const auto& [key, value] : patch.items()) merged[key] = value;
  return bjRuleFromJson(merged);
}

}  // namespace moasem
