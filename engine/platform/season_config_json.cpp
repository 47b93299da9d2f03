/*
 * Converts season settings between SeasonConfig and JSON. seasonConfigFromJson hands each field to
 * a cleaner or list reader, which falls back to a default on bad input. The write functions define
 * the stored form on a JsonWriter stream, and the ToJson functions parse that text back through
 * treeOf, so both outputs agree. mergeSeasonConfig chains the two directions: config to tree,
 * patch on top, then back through the reader.
 */
#include "engine/platform/season_config_json.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "engine/common/date_text.h"
#include "engine/common/json_clean.h"
#include "engine/platform/p2p_sites.h"

namespace moasem {
namespace {

// The whole-number value of a JSON number, else none (2.5 and "3" are not).
std::optional<int> wholeNumber(const Json* value) {
  auto v = jsonFiniteNumber(value);
  // The size limit is tested before the cast, because converting a double outside the range of int
  // is undefined behaviour.
  if (!v || *v != std::trunc(*v) || std::fabs(*v) > 1e6) return std::nullopt;
  return static_cast<int>(*v);
}

// A missing field, a value that is not a string and an unknown text all read as TaxMode::none.
TaxMode cleanTaxMode(const Json* value) {
  if (value != nullptr && value->is_string())
    if (auto mode = taxModeFromText(value->get<std::string>())) return *mode;
  return TaxMode::none;
}

// Works like cleanTaxMode but falls back to gross, which is also the default in the structs.
ShareBasis cleanShareBasis(const Json* value) {
  if (value != nullptr && value->is_string())
    if (auto basis = shareBasisFromText(value->get<std::string>())) return *basis;
  return ShareBasis::gross;
}

// Keeps the key in the output with null for an absent value. It serves feePct and defaultRatePct;
// the other optional fields are left out together with their key.
void writeOptionalPercent(JsonWriter& w, const std::optional<double>& pct) {
  if (pct) writeNumber(w, *pct);
  else w.value(nullptr);
}

// Runs a record's stream writer and parses the resulting text. The round trip costs time, but
// field order and omissions are then defined in one place.
template <class T>
Json treeOf(void (*write)(JsonWriter&, const T&), const T& record) {
  return Json::parse(jsonText([&](JsonWriter& w) { write(w, record); }));
}

}  // namespace

std::vector<SourceFee> sourceFeesFromJson(const Json* value) {
  std::vector<SourceFee> out;
  if (value == nullptr || !value->is_array()) return out;
  for (const auto& item : *value) {
    if (!item.is_object()) continue;
    SourceFee fee;
    fee.id = cleanText(jsonField(item, "id"));
    // The number counts the rules kept so far, not array positions: in [3, {}] the first entry is
    // skipped and the second becomes "fee1".
    if (fee.id.empty()) fee.id = "fee" + std::to_string(out.size() + 1);
    fee.label = cleanText(jsonField(item, "label"));
    fee.keywords = cleanTextList(jsonField(item, "keywords"));
    fee.deductPct = cleanPercent(jsonField(item, "deductPct"), 0);
    // An unreadable amount becomes 0 and a negative one is raised to 0, so a stored rule cannot
    // add money per donation.
    fee.perCountKrw = std::max<std::int64_t>(0, cleanTruncatedInteger(jsonField(item, "perCountKrw")).value_or(0));
    fee.exact = cleanTrue(jsonField(item, "exact"));
    out.push_back(std::move(fee));
  }
  return out;
}

// Entries without a name are kept here, unlike in agenciesFromJson.
std::vector<McFee> mcFeesFromJson(const Json* value) {
  std::vector<McFee> out;
  if (value == nullptr || !value->is_array()) return out;
  for (const auto& item : *value) {
    if (!item.is_object()) continue;
    McFee fee;
    fee.name = cleanText(jsonField(item, "name"));
    fee.pct = cleanPercent(jsonField(item, "pct"), 0);
    fee.basis = cleanShareBasis(jsonField(item, "basis"));
    out.push_back(std::move(fee));
  }
  return out;
}

std::vector<Agency> agenciesFromJson(const Json* value) {
  std::vector<Agency> out;
  if (value == nullptr || !value->is_array()) return out;
  for (const auto& item : *value) {
    if (!item.is_object()) continue;
    Agency agency;
    agency.name = trim(cleanText(jsonField(item, "name")));
    // The name is trimmed first, so one made of blanks also drops the entry. No other list reader
    // here has a required field.
    if (agency.name.empty()) continue;
    // None and 0 stay distinct: 0 is a fee of its own, while none falls back to the season's
    // default agency fee.
    agency.feePct = cleanOptionalPercent(jsonField(item, "feePct"));
    agency.taxMode = cleanTaxMode(jsonField(item, "taxMode"));
    agency.account = cleanText(jsonField(item, "account"));
    agency.bizNo = cleanText(jsonField(item, "bizNo"));
    auto note = cleanOptionalText(jsonField(item, "note"));
    // A blank note counts as absent, so writeAgency leaves the field out the next time.
    if (note && !trimView(*note).empty()) agency.note = std::move(note);
    agency.codePct = cleanOptionalPercent(jsonField(item, "codePct"));
    out.push_back(std::move(agency));
  }
  return out;
}

std::vector<MoneyLine> moneyLinesFromJson(const Json* value) {
  std::vector<MoneyLine> out;
  if (value == nullptr || !value->is_array()) return out;
  for (const auto& item : *value) {
    if (!item.is_object()) continue;
    // An unreadable amount keeps its line with 0, and no lower bound is applied, unlike
    // perCountKrw in the source fees.
    out.push_back({cleanText(jsonField(item, "label")), cleanTruncatedInteger(jsonField(item, "amount")).value_or(0)});
  }
  return out;
}

// A cycle is accepted whole or not at all. A bad day is not clamped to the nearest valid one,
// which would move the pay day without notice.
std::optional<PayCycle> payCycleFromJson(const Json* value) {
  if (value == nullptr || !value->is_object()) return std::nullopt;
  std::string every = cleanText(jsonField(*value, "every"));
  PayCycle cycle;
  if (every == "week") {
    auto weekday = wholeNumber(jsonField(*value, "weekday"));
    if (!weekday || *weekday < 0 || *weekday > 6) return std::nullopt;
    cycle.every = PayCycle::Every::week;
    cycle.weekday = *weekday;
    return cycle;
  }
  if (every == "month") {
    auto day = wholeNumber(jsonField(*value, "day"));
    // 28 is the latest day that every month has, so a monthly date always exists. Day 31 or 0
    // gives no cycle; the end of the month is stored as -1.
    if (!day || !(*day == -1 || (*day >= 1 && *day <= 28))) return std::nullopt;
    cycle.every = PayCycle::Every::month;
    cycle.day = *day;
    return cycle;
  }
  return std::nullopt;
}

// Starts from a defaulted config, which is also the result when the value is not an object, so
// callers get no error signal.
SeasonConfig seasonConfigFromJson(const Json& value, SeasonConfigReading reading) {
  SeasonConfig c;
  if (!value.is_object()) return c;
  c.season = cleanText(jsonField(value, "season"));
  if (const Json* p = jsonField(value, "platform"); p && p->is_string())
    c.platform = platformIdFromText(p->get<std::string>()).value_or(PlatformId::none);
  // A negative unit such as -5 reads as 0, while a missing or unreadable one keeps the default of
  // 100.
  if (auto unit = jsonFiniteNumber(jsonField(value, "unitKrw"))) c.unitKrw = std::clamp(*unit, 0.0, static_cast<double>(kMaxMoneyKrw));
  c.defaultRatePct = cleanOptionalPercent(jsonField(value, "defaultRatePct"));
  // Outside legacy states 0 is a real rate and must survive. The comparison is false for an empty
  // optional, so nothing happens there.
  if (reading.legacy && c.defaultRatePct == 0.0) c.defaultRatePct.reset();
  c.defaultTaxMode = cleanTaxMode(jsonField(value, "defaultTaxMode"));
  c.companyNetPct = cleanPercent(jsonField(value, "companyNetPct"), 100);
  c.shareBasis = cleanShareBasis(jsonField(value, "shareBasis"));
  c.sourceFees = sourceFeesFromJson(jsonField(value, "sourceFees"));
  c.mcFees = mcFeesFromJson(jsonField(value, "mcFees"));
  c.agencies = agenciesFromJson(jsonField(value, "agencies"));
  c.expenses = moneyLinesFromJson(jsonField(value, "expenses"));
  c.rankPrizes = moneyLinesFromJson(jsonField(value, "rankPrizes"));
  // Zero and negative amounts read as absent. The writer depends on this, since it emits the field
  // whenever the optional is set.
  if (auto support = cleanTruncatedInteger(jsonField(value, "roundSupportKrw")); support && *support > 0) c.roundSupportKrw = support;
  c.defaultAgencyFeePct = cleanOptionalPercent(jsonField(value, "defaultAgencyFeePct"));
  c.p2pSeparate = cleanTrue(jsonField(value, "p2pSeparate"));
  c.p2pCodePct = cleanOptionalPercent(jsonField(value, "p2pCodePct"));
  c.p2pSiteRules = cleanP2pSiteRules(jsonField(value, "p2pSiteRules"));
  // Text that names no real day, such as 30 February, leaves the pay date absent.
  if (auto date = cleanOptionalText(jsonField(value, "payDate")); date && isRealCalendarDate(*date)) c.payDate = std::move(date);
  c.payCycle = payCycleFromJson(jsonField(value, "payCycle"));
  return c;
}

void writeSourceFee(JsonWriter& w, const SourceFee& fee) {
  w.beginObject().member("id", fee.id).member("label", fee.label);
  w.key("keywords").beginArray();
  for (const auto& keyword : fee.keywords) w.value(keyword);
  w.endArray();
  // The comma operator keeps a key and its value in one statement; the value has to follow its key
  // directly on the stream.
  w.key("deductPct"), writeNumber(w, fee.deductPct);
  w.member("perCountKrw", fee.perCountKrw);
  if (fee.exact) w.member("exact", true);
  w.endObject();
}

void writeMcFee(JsonWriter& w, const McFee& fee) {
  w.beginObject().member("name", fee.name);
  w.key("pct"), writeNumber(w, fee.pct);
  w.member("basis", shareBasisText(fee.basis)).endObject();
}

// An absent feePct is written as null, while an absent note or codePct loses its key, so the
// reader has to accept both forms as none.
void writeAgency(JsonWriter& w, const Agency& agency) {
  w.beginObject().member("name", agency.name);
  w.key("feePct"), writeOptionalPercent(w, agency.feePct);
  w.member("taxMode", taxModeText(agency.taxMode)).member("account", agency.account).member("bizNo", agency.bizNo);
  if (agency.note) w.member("note", *agency.note);
  if (agency.codePct) w.key("codePct"), writeNumber(w, *agency.codePct);
  w.endObject();
}

void writeMoneyLine(JsonWriter& w, const MoneyLine& line) { w.beginObject().member("label", line.label).member("amount", line.amount).endObject(); }

// Only the field of the chosen period is stored. A weekly cycle that still holds day 15 reads back
// with day 1 and then no longer compares equal to the one written.
void writePayCycle(JsonWriter& w, const PayCycle& cycle) {
  w.beginObject();
  if (cycle.every == PayCycle::Every::week) w.member("every", "week").member("weekday", cycle.weekday);
  else w.member("every", "month").member("day", cycle.day);
  w.endObject();
}

// A new field needs a line here and one in seasonConfigFromJson. With only one of them it is lost
// on saving or loading, and also in mergeSeasonConfig, which passes the whole config through both.
void writeSeasonConfig(JsonWriter& w, const SeasonConfig& c) {
  w.beginObject().member("season", c.season).member("platform", platformIdText(c.platform));
  w.key("unitKrw"), writeNumber(w, c.unitKrw);
  w.key("defaultRatePct"), writeOptionalPercent(w, c.defaultRatePct);
  w.member("defaultTaxMode", taxModeText(c.defaultTaxMode));
  w.key("companyNetPct"), writeNumber(w, c.companyNetPct);
  w.member("shareBasis", shareBasisText(c.shareBasis));
  w.key("sourceFees"), writeJsonArray(w, c.sourceFees, writeSourceFee);
  w.key("mcFees"), writeJsonArray(w, c.mcFees, writeMcFee);
  w.key("agencies"), writeJsonArray(w, c.agencies, writeAgency);
  w.key("expenses"), writeJsonArray(w, c.expenses, writeMoneyLine);
  w.key("rankPrizes"), writeJsonArray(w, c.rankPrizes, writeMoneyLine);
  if (c.roundSupportKrw) w.member("roundSupportKrw", *c.roundSupportKrw);
  if (c.defaultAgencyFeePct) w.key("defaultAgencyFeePct"), writeNumber(w, *c.defaultAgencyFeePct);
  if (c.p2pSeparate) w.member("p2pSeparate", true);
  if (c.p2pCodePct) w.key("p2pCodePct"), writeNumber(w, *c.p2pCodePct);
  if (!c.p2pSiteRules.empty()) w.key("p2pSiteRules"), writeP2pSiteRules(w, c.p2pSiteRules);
  if (c.payDate) w.member("payDate", *c.payDate);
  if (c.payCycle) w.key("payCycle"), writePayCycle(w, *c.payCycle);
  w.endObject();
}

Json sourceFeeToJson(const SourceFee& fee) { return treeOf(writeSourceFee, fee); }
Json mcFeeToJson(const McFee& fee) { return treeOf(writeMcFee, fee); }
Json agencyToJson(const Agency& agency) { return treeOf(writeAgency, agency); }
Json moneyLineToJson(const MoneyLine& line) { return treeOf(writeMoneyLine, line); }
Json payCycleToJson(const PayCycle& cycle) { return treeOf(writePayCycle, cycle); }
Json seasonConfigToJson(const SeasonConfig& config) { return treeOf(writeSeasonConfig, config); }

// The key wins over a platform named inside the value. With a valid key, even a value that is not
// an object yields a config: the defaults under that platform.
std::optional<SeasonConfig> profileConfigFromJson(std::string_view key, const Json& value, SeasonConfigReading reading) {
  auto platform = platformIdFromText(key);
  if (!platform) return std::nullopt;
  SeasonConfig config = seasonConfigFromJson(value, reading);
  config.platform = *platform;
  return config;
}

SeasonConfig mergeSeasonConfig(const SeasonConfig& current, const Json& patch) {
  if (!patch.is_object()) return current;
  Json merged = seasonConfigToJson(current);
  // Top-level fields are replaced whole, with no merging inside them: a patch with "agencies" must
  // carry the full list. A null also overwrites, so {"payCycle": null} removes the pay cycle.
  for (const auto& [key, item] : patch.items()) merged[key] = item;
  // Read without the legacy flag, so a default rate of 0 in the config or the patch stays 0.
  return seasonConfigFromJson(merged);
}

}  // namespace moasem
