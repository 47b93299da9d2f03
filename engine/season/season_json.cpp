/*
 * Converts marks, holds, closed seasons and baselines to JSON and back through paired readers and
 * writers. Marks and holds share the two-level templates nestedFromJson and nestedToJson, which
 * take the entry converter as an argument. A single-entry reader returns nullopt when a required
 * field fails, and the map reader around it then leaves out that entry alone. A field added to a
 * writer must be added to its reader as well, or it is lost on the next load.
 */
#include "engine/season/season_json.h"

#include "base/text.h"
#include "engine/common/code_points.h"
#include "engine/common/json_clean.h"
#include "engine/platform/season_config_json.h"

namespace moasem {

namespace {

// Reads pass key, then recipient key, and calls readEntry on each inner value. A root that is not
// an object gives an empty map, an inner value that is not an object drops that pass, and a
// nullopt from readEntry drops just that recipient.
template <class Inner, class ReadEntry>
OrderedMap<std::string, OrderedMap<std::string, Inner>> nestedFromJson(const Json& value, ReadEntry readEntry) {
  OrderedMap<std::string, OrderedMap<std::string, Inner>> out;
  if (!value.is_object()) return out;
  for (const auto& [passKey, inner] : value.items()) {
    if (!inner.is_object()) continue;
    // Creates the pass before its entries are read, so a pass whose entries are all rejected
    // remains as an empty map.
    auto& entries = out[passKey];
    for (const auto& [recipientKey, entry] : inner.items())
      if (auto read = readEntry(entry)) entries[recipientKey] = std::move(*read);
  }
  return out;
}

// Both levels start from Json::object() so that an empty map is written as an empty object. A null
// in its place would make nestedFromJson drop the pass on reading.
template <class Inner, class WriteEntry>
Json nestedToJson(const OrderedMap<std::string, OrderedMap<std::string, Inner>>& map, WriteEntry writeEntry) {
  Json out = Json::object();
  for (const auto& [passKey, inner] : map) {
    Json entries = Json::object();
    for (const auto& [recipientKey, entry] : inner) entries[recipientKey] = writeEntry(entry);
    out[passKey] = std::move(entries);
  }
  return out;
}

std::optional<FinalRow> finalRowFromJson(const Json& value) {
  auto rate = jsonFiniteNumber(jsonField(value, "ratePct"));
  auto netPay = cleanTruncatedInteger(jsonField(value, "netPay"));
  auto payee = cleanOptionalText(jsonField(value, "payee"));
  auto modeText = cleanOptionalText(jsonField(value, "taxMode"));
  // No defaults are filled in here: a row lacking one of the four fields, or with a tax mode that
  // taxModeFromText does not know, is left out of the final.
  if (!rate || !netPay || !payee || !modeText) return std::nullopt;
  auto mode = taxModeFromText(*modeText);
  if (!mode) return std::nullopt;
  return FinalRow{*rate, *mode, *payee, *netPay};
}

Json finalRowToJson(const FinalRow& row) {
  Json out = Json::object();
  out["ratePct"] = numberJson(row.ratePct);
  out["taxMode"] = std::string(taxModeText(row.taxMode));
  out["payee"] = row.payee;
  out["netPay"] = row.netPay;
  return out;
}

// Blank names are removed, and a list with nothing left becomes nullopt, so a list of blanks reads
// the same as a missing field.
std::optional<std::vector<std::string>> excludedFromJson(const Json* value) {
  std::vector<std::string> names;
  for (auto& name : cleanTextList(value))
    if (!trimView(name).empty()) names.push_back(std::move(name));
  if (names.empty()) return std::nullopt;
  return names;
}

}  // namespace

// One unreadable figure rejects the whole summary, while an unreadable platform does not.
// seasonFinalFromJson keeps a final whose summary was rejected, and comparisonFinal then treats it
// as one written without a summary.
std::optional<FinalSummary> finalSummaryFromJson(const Json* value) {
  if (value == nullptr || !value->is_object()) return std::nullopt;
  FinalSummary s;
  s.platform = cleanText(jsonField(*value, "platform"));
  // Pairs a JSON name with a pointer to member, so that one loop can read, check and store the
  // figures. A new figure needs an entry in this table and a line in finalSummaryToJson.
  struct Field {
    const char* name;
    std::int64_t FinalSummary::*member;
  };
  static constexpr Field fields[] = {
      {"revenueGrossKrw", &FinalSummary::revenueGrossKrw},
      {"companyReceiptKrw", &FinalSummary::companyReceiptKrw},
      {"payoutKrw", &FinalSummary::payoutKrw},
      {"agencyFeeKrw", &FinalSummary::agencyFeeKrw},
      {"expenseKrw", &FinalSummary::expenseKrw},
      {"profitKrw", &FinalSummary::profitKrw},
      {"bjCount", &FinalSummary::bjCount},
  };
  for (const auto& f : fields) {
    auto v = cleanTruncatedInteger(jsonField(*value, f.name));
    if (!v) return std::nullopt;
    s.*f.member = *v;
  }
  return s;
}

Json finalSummaryToJson(const FinalSummary& s) {
  Json out = Json::object();
  out["platform"] = s.platform;
  out["revenueGrossKrw"] = s.revenueGrossKrw;
  out["companyReceiptKrw"] = s.companyReceiptKrw;
  out["payoutKrw"] = s.payoutKrw;
  out["agencyFeeKrw"] = s.agencyFeeKrw;
  out["expenseKrw"] = s.expenseKrw;
  out["profitKrw"] = s.profitKrw;
  out["bjCount"] = s.bjCount;
  return out;
}

std::optional<PaidMark> paidMarkFromJson(const Json& value) {
  auto amount = cleanTruncatedInteger(jsonField(value, "amount"));
  auto on = cleanOptionalText(jsonField(value, "on"));
  if (!amount || !on) return std::nullopt;
  PaidMark mark;
  mark.amount = *amount;
  mark.on = std::move(*on);
  mark.keyed = cleanTrue(jsonField(value, "keyed"));
  mark.returned = cleanOptionalText(jsonField(value, "returned"));
  auto account = cleanOptionalText(jsonField(value, "account"));
  // An account text over the limit is dropped whole, not cut, and the mark itself stays. The
  // length is taken in code points, not bytes: 200 Hangul syllables pass although they fill 600
  // bytes in UTF-8.
  if (account && codePointLength(*account) <= kMarkAccountMaxLength) mark.account = std::move(account);
  return mark;
}

Json paidMarkToJson(const PaidMark& mark) {
  Json out = Json::object();
  out["amount"] = mark.amount;
  out["on"] = mark.on;
  // Leaving the field out stands for false, which is what paidMarkFromJson makes of a missing
  // `keyed`.
  if (mark.keyed) out["keyed"] = true;
  if (mark.returned) out["returned"] = *mark.returned;
  if (mark.account) out["account"] = *mark.account;
  return out;
}

// PaidMark has to be spelled out because Inner appears only in the template's return type;
// nestedToJson can deduce it from the map it is given.
PaidMarks paidMarksFromJson(const Json& value) { return nestedFromJson<PaidMark>(value, paidMarkFromJson); }
Json paidMarksToJson(const PaidMarks& marks) { return nestedToJson(marks, paidMarkToJson); }

std::optional<HoldMark> holdMarkFromJson(const Json& value) {
  auto reason = cleanOptionalText(jsonField(value, "reason"));
  auto on = cleanOptionalText(jsonField(value, "on"));
  // The reason must equal one of the constants in full. Rewording a constant would therefore drop
  // the holds already stored under its former text.
  if (!reason || !on || !isHoldReason(*reason)) return std::nullopt;
  return HoldMark{std::move(*reason), std::move(*on)};
}

Json holdMarkToJson(const HoldMark& hold) {
  Json out = Json::object();
  out["reason"] = hold.reason;
  out["on"] = hold.on;
  return out;
}

HoldMarks holdMarksFromJson(const Json& value) { return nestedFromJson<HoldMark>(value, holdMarkFromJson); }
Json holdMarksToJson(const HoldMarks& holds) { return nestedToJson(holds, holdMarkToJson); }

std::optional<SeasonFinal> seasonFinalFromJson(std::string_view key, const Json& value) {
  auto on = cleanOptionalText(jsonField(value, "on"));
  const Json* rows = jsonField(value, "rows");
  const Json* transfers = jsonField(value, "transfers");
  // Both maps must be present as objects but may be empty. A bad row or amount inside them is
  // skipped further down without rejecting the final.
  if (!on || rows == nullptr || !rows->is_object() || transfers == nullptr || !transfers->is_object()) return std::nullopt;
  SeasonFinal final;
  auto season = cleanText(jsonField(value, "season"));
  // When the key stands in for a blank season, finalCoverage finds key and season equal and takes
  // the final as covering the whole season.
  final.season = trimView(season).empty() ? std::string(key) : season;
  final.on = std::move(*on);
  for (const auto& [name, row] : rows->items())
    if (auto read = finalRowFromJson(row)) final.rows[name] = std::move(*read);
  for (const auto& [name, amount] : transfers->items())
    if (auto krw = cleanTruncatedInteger(&amount)) final.transfers[name] = *krw;
  // A missing total reads as 0; it is not added up from the transfers.
  final.transferTotal = cleanTruncatedInteger(jsonField(value, "transferTotal")).value_or(0);
  final.keyed = cleanTrue(jsonField(value, "keyed"));
  final.summary = finalSummaryFromJson(jsonField(value, "summary"));
  final.excluded = excludedFromJson(jsonField(value, "excluded"));
  return final;
}

Json seasonFinalToJson(const SeasonFinal& final) {
  Json out = Json::object();
  out["season"] = final.season;
  out["on"] = final.on;
  out["rows"] = orderedMapToJson(final.rows, finalRowToJson);
  out["transfers"] = orderedMapToJson(final.transfers, [](std::int64_t krw) { return Json(krw); });
  out["transferTotal"] = final.transferTotal;
  if (final.keyed) out["keyed"] = true;
  if (final.summary) out["summary"] = finalSummaryToJson(*final.summary);
  if (final.excluded) out["excluded"] = *final.excluded;
  return out;
}

// Each map key is passed down as the fallback season name, and a root that is not an object gives
// an empty map.
SeasonFinals seasonFinalsFromJson(const Json& value) {
  SeasonFinals out;
  if (!value.is_object()) return out;
  for (const auto& [key, entry] : value.items())
    if (auto final = seasonFinalFromJson(key, entry)) out[key] = std::move(*final);
  return out;
}

Json seasonFinalsToJson(const SeasonFinals& finals) { return orderedMapToJson(finals, seasonFinalToJson); }

std::optional<Baseline> baselineFromJson(const Json& value, BaselineReading reading) {
  auto on = cleanOptionalText(jsonField(value, "on"));
  const Json* config = jsonField(value, "config");
  if (!on || config == nullptr || !config->is_object()) return std::nullopt;
  Baseline baseline;
  baseline.on = std::move(*on);
  // The same legacy flag goes to the config here and to the rules below, so both halves of a
  // baseline are read by one format.
  baseline.config = seasonConfigFromJson(*config, SeasonConfigReading{reading.legacy});
  const Json* rules = jsonField(value, "rules");
  if (rules != nullptr) baseline.rules = bjRulesFromJson(*rules, BjRuleReading{reading.legacy});
  return baseline;
}

Json baselineToJson(const Baseline& baseline) {
  Json out = Json::object();
  out["on"] = baseline.on;
  out["config"] = seasonConfigToJson(baseline.config);
  // Written even when there are no rules, unlike the optional fields of the other records.
  out["rules"] = bjRulesToJson(baseline.rules);
  return out;
}

}  // namespace moasem
