/*
 * Turns JSON into a CompanyRecord and back, cleaning the values on the way in.
 * companyRecordFromJson hands each part to its own small reader, so a bad entry, date or rate is
 * dropped or corrected without spoiling the rest. companyRecordToJson writes what it is given and
 * applies no limits; cleanCompanyRecord chains the two, which leaves the reader as the one place
 * where the rules are kept.
 */
#include "workspace/records/company_record.h"

#include <algorithm>
#include <cmath>

#include "engine/common/date_text.h"
#include "engine/common/json_clean.h"
#include "workspace/records/record_text.h"

namespace moasem {
namespace {

// Seven days of 24 hours: 7 × 24 = 168.
constexpr double kMaxWeeklyHours = 168;

std::string cleanName(const Json& entry) { return cutToCodePoints(cleanText(jsonField(entry, "name")), kCompanyNameMaxLength); }

// `scale` is 10 to the power of the decimals kept: 37.46 at scale 10 becomes 374.6, then 375, then
// 37.5.
double roundTo(double value, double scale) { return std::round(value * scale) / scale; }

// Entries that are objects with a text id, each read by `read`.
template <class T, class Read>
std::vector<T> entriesWithId(const Json* list, Read read) {
  std::vector<T> out;
  if (list == nullptr || !list->is_array()) return out;
  for (const auto& entry : *list) {
    auto id = cleanOptionalText(jsonField(entry, "id"));
    // An entry without a usable id is skipped; one with an id is kept even if its other fields are
    // missing. Ids are not compared, so repeats stay, in list order.
    if (id) out.push_back(read(*id, entry));
  }
  return out;
}

FixedCost fixedCostFromJson(const std::string& id, const Json& e) { return {id, cleanName(e), roundedNonNegativeWon(jsonField(e, "monthlyKrw"))}; }

StaffMember staffFromJson(const std::string& id, const Json& e) {
  StaffMember s;
  s.id = id;
  s.name = cleanName(e);
  auto kind = cleanText(jsonField(e, "kind"));
  // Anything but the two other exact words, a missing kind included, counts as salary.
  s.kind = kind == "hourly" ? StaffKind::hourly : kind == "freelance" ? StaffKind::freelance : StaffKind::salary;
  s.monthlyKrw = roundedNonNegativeWon(jsonField(e, "monthlyKrw"));
  s.nontaxKrw = roundedNonNegativeWon(jsonField(e, "nontaxKrw"));
  s.hourlyKrw = roundedNonNegativeWon(jsonField(e, "hourlyKrw"));
  auto hours = jsonFiniteNumber(jsonField(e, "weeklyHours")).value_or(0);
  // Clamping comes after rounding, so 168.04 and 200 both end at 168 and a negative figure at 0.
  s.weeklyHours = std::clamp(roundTo(hours, 10), 0.0, kMaxWeeklyHours);
  return s;
}

OtherIncome incomeFromJson(const std::string& id, const Json& e) {
  OtherIncome income;
  income.id = id;
  income.name = cleanName(e);
  income.amountKrw = roundedNonNegativeWon(jsonField(e, "amountKrw"));
  income.every = cleanText(jsonField(e, "every")) == "once" ? IncomeEvery::once : IncomeEvery::month;
  // A date is looked at only for one-time income. One that is not a real calendar date leaves `on`
  // unset, but the income itself stays.
  if (income.every == IncomeEvery::once) {
    auto on = cleanOptionalText(jsonField(e, "on"));
    if (on && isRealCalendarDate(*on)) income.on = std::move(on);
  }
  return income;
}

OrderedMap<std::string, std::string> startsFromJson(const Json* value) {
  OrderedMap<std::string, std::string> starts;
  if (value == nullptr || !value->is_object()) return starts;
  // A key whose date is not text or not a real calendar date gets no entry; the keys themselves
  // are not checked.
  for (const auto& [key, date] : value->items())
    if (date.is_string() && isRealCalendarDate(date.get_ref<const std::string&>())) starts[key] = date.get<std::string>();
  return starts;
}

std::optional<double> injuryPctFromJson(const Json* value) {
  auto pct = jsonFiniteNumber(value);
  if (!pct) return std::nullopt;
  // The cap at 100 comes before scaling; 12.3456 becomes 12345.6, then 12346, then 12.346.
  double rounded = roundTo(std::min(*pct, 100.0), 1000);
  // Tested after rounding, because 0.0004 rounds to 0 and a stored rate has to be above 0.
  if (rounded <= 0) return std::nullopt;
  return rounded;
}

bool isEmpty(const CompanyRecord& r) { return r.fixed.empty() && r.starts.empty() && r.staff.empty() && !r.injuryPct && r.income.empty(); }

}  // namespace

std::string_view staffKindText(StaffKind kind) {
  switch (kind) {
    case StaffKind::salary: return "salary";
    case StaffKind::hourly: return "hourly";
    case StaffKind::freelance: return "freelance";
  }
  return "salary";
}

std::string_view incomeEveryText(IncomeEvery every) { return every == IncomeEvery::once ? "once" : "month"; }

std::optional<CompanyRecord> companyRecordFromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  CompanyRecord r;
  r.fixed = entriesWithId<FixedCost>(jsonField(value, "fixed"), fixedCostFromJson);
  r.starts = startsFromJson(jsonField(value, "starts"));
  r.staff = entriesWithId<StaffMember>(jsonField(value, "staff"), staffFromJson);
  r.injuryPct = injuryPctFromJson(jsonField(value, "injuryPct"));
  r.income = entriesWithId<OtherIncome>(jsonField(value, "income"), incomeFromJson);
  if (isEmpty(r)) return std::nullopt;
  return r;
}

Json companyRecordToJson(const CompanyRecord& r) {
  Json out = Json::object();
  // `fixed` and `starts` are written even when empty; the other three members are left out
  // instead.
  Json fixed = Json::array();
  for (const auto& f : r.fixed) fixed.push_back(Json{{"id", f.id}, {"name", f.name}, {"monthlyKrw", f.monthlyKrw}});
  out["fixed"] = std::move(fixed);
  out["starts"] = orderedMapToJson(r.starts, [](const std::string& d) { return Json(d); });
  if (!r.staff.empty()) {
    Json staff = Json::array();
    for (const auto& s : r.staff)
      staff.push_back(Json{{"id", s.id},
                           {"name", s.name},
                           {"kind", std::string(staffKindText(s.kind))},
                           {"monthlyKrw", s.monthlyKrw},
                           {"nontaxKrw", s.nontaxKrw},
                           {"hourlyKrw", s.hourlyKrw},
                           {"weeklyHours", numberJson(s.weeklyHours)}});
    out["staff"] = std::move(staff);
  }
  if (r.injuryPct) out["injuryPct"] = numberJson(*r.injuryPct);
  if (!r.income.empty()) {
    Json income = Json::array();
    for (const auto& i : r.income) {
      Json entry{{"id", i.id}, {"name", i.name}, {"amountKrw", i.amountKrw}, {"every", std::string(incomeEveryText(i.every))}};
      if (i.on) entry["on"] = *i.on;
      income.push_back(std::move(entry));
    }
    out["income"] = std::move(income);
  }
  return out;
}

std::optional<CompanyRecord> cleanCompanyRecord(const CompanyRecord& record) { return companyRecordFromJson(companyRecordToJson(record)); }

}  // namespace moasem
