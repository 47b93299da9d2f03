// The "고급 분석" tab's operations: the confirmed seasons of every workspace
// (the open one from the session, the others from their stored states), the
// company's costs, the comparison with the last season and this file's
// donations.
#include <cmath>

#include "engine/analysis/donation_share.h"
#include "engine/analysis/operating_profit.h"
#include "engine/analysis/season_rows.h"
#include "engine/analysis/staff_cost.h"
#include "engine/platform/display_unit.h"
#include "engine/platform/platform_presets.h"
#include "engine/platform/season_enums.h"
#include "engine/season/season_comparison.h"
#include "engine/season/season_finals.h"
#include "session/operation_handlers.h"
#include "session/screen_calls.h"
#include "workspace/records/company_record.h"
#include "workspace/records/payout_state.h"
#include "workspace/records/workspace_meta.h"
#include "workspace/records/workspace_operations.h"

namespace moasem::session {
namespace {

// Rates are held as whole tenths: 125 goes out as 12.5. A missing rate is null, which keeps it
// apart from a real 0.
Json tenthsJson(const std::optional<std::int64_t>& tenths) { return tenths ? Json(static_cast<double>(*tenths) / 10) : Json(nullptr); }

Json summaryJson(const FinalSummary& s) {
  return Json{{"platform", s.platform},
              {"revenueGrossKrw", s.revenueGrossKrw},
              {"companyReceiptKrw", s.companyReceiptKrw},
              {"payoutKrw", s.payoutKrw},
              {"agencyFeeKrw", s.agencyFeeKrw},
              {"expenseKrw", s.expenseKrw},
              {"profitKrw", s.profitKrw},
              {"bjCount", s.bjCount}};
}

// An id that names no known platform gives an empty label, not an error.
std::string platformLabelOf(const std::string& id) {
  auto platform = platformIdFromText(id);
  return platform ? platformLabel(*platform) : std::string();
}

// A season without a summary still gets its row, with a null summary and empty texts, so the list
// shows that it exists.
Json seasonJson(const SeasonRow& row) {
  return Json{{"workspaceId", row.workspaceId},
              {"workspace", row.workspace},
              {"season", row.season},
              {"on", row.on},
              {"platformLabel", row.summary ? platformLabelOf(row.summary->platform) : std::string()},
              {"summary", row.summary ? summaryJson(*row.summary) : Json(nullptr)},
              {"margin", tenthsJson(row.marginTenths)},
              {"marginDelta", tenthsJson(row.marginDeltaTenths)},
              {"compact", row.summary ? compactWonText(row.summary->profitKrw) : std::string()}};
}

Json channelJson(const ChannelTotal& c) {
  return Json{{"workspaceId", c.workspaceId},
              {"workspace", c.workspace},
              {"channels", c.channels},
              {"seasons", c.seasons},
              {"revenueGrossKrw", c.revenueGrossKrw},
              {"companyReceiptKrw", c.companyReceiptKrw},
              {"profitKrw", c.profitKrw},
              {"margin", tenthsJson(c.marginTenths)}};
}

// Salary leaves the switch for the last return, which also serves a value outside the enum. Having
// no default lets the compiler warn when a new kind is not handled.
PayKind payKindOf(StaffKind kind) {
  switch (kind) {
    case StaffKind::hourly: return PayKind::hourly;
    case StaffKind::freelance: return PayKind::freelance;
    case StaffKind::salary: break;
  }
  return PayKind::salary;
}

// The values are matched by position, so their order has to follow the fields of StaffPay.
StaffPay payOf(const StaffMember& m) { return {payKindOf(m.kind), m.monthlyKrw, m.nontaxKrw, m.hourlyKrw, m.weeklyHours}; }

// Without a company record the costs stay at their defaults, so the operating profit can be worked
// out either way.
CompanyCosts costsOf(const std::optional<CompanyRecord>& record) {
  CompanyCosts costs;
  if (!record) return costs;
  for (const FixedCost& f : record->fixed) costs.fixedMonthlyKrw.push_back(f.monthlyKrw);
  for (const StaffMember& m : record->staff) costs.staff.push_back(payOf(m));
  // An injury rate that was not entered counts as 0.
  costs.injuryPct = record->injuryPct.value_or(0);
  // The flag is true for income that comes every month; other income is passed as not monthly.
  for (const OtherIncome& i : record->income) costs.income.push_back({i.amountKrw, i.every == IncomeEvery::month});
  costs.starts = record->starts;
  return costs;
}

// The id is handed in separately because the cost is worked out from pay alone, which does not say
// whose it is.
Json staffCostJson(const std::string& id, const StaffCost& c) {
  return Json{{"id", id},
              {"wageKrw", c.wageKrw},
              {"paidRestKrw", c.paidRestKrw},
              {"insured", c.insured},
              {"pensionKrw", c.pensionKrw},
              {"healthKrw", c.healthKrw},
              {"careKrw", c.careKrw},
              {"employmentKrw", c.employmentKrw},
              {"injuryKrw", c.injuryKrw},
              {"severanceKrw", c.severanceKrw},
              {"costKrw", c.costKrw},
              {"notes", c.notes}};
}

// Seasons listed as missing carry their workspace's name when there are several, as "Main Spring"
// where a single workspace would show "Spring".
Json operatingJson(const OperatingProfit& p, bool severalWorkspaces) {
  Json firsts = Json::array();
  for (const FirstSeason& f : p.firstSeasons)
    firsts.push_back(
        Json{{"workspaceId", f.workspaceId}, {"workspace", f.workspace}, {"season", f.season}, {"on", f.on}, {"key", f.key}, {"start", f.start}});
  Json missing = Json::array();
  for (const SeasonRow& r : p.missing) missing.push_back(severalWorkspaces ? r.workspace + " " + r.season : r.season);
  return Json{{"coveredDays", p.coveredDays},
              {"months", static_cast<double>(p.monthsTenths) / 10},
              {"staffMonthlyKrw", p.staffMonthlyKrw},
              {"monthlyFixedKrw", p.monthlyFixedKrw},
              {"fixedKrw", p.fixedKrw},
              {"profitKrw", p.profitKrw},
              {"monthlyIncomeKrw", p.monthlyIncomeKrw},
              {"onceIncomeKrw", p.onceIncomeKrw},
              {"incomeKrw", p.incomeKrw},
              {"operatingKrw", p.operatingKrw},
              {"firstSeasons", std::move(firsts)},
              {"missing", std::move(missing)}};
}

// Null says there is no figure on that side, while 0 is a figure of its own; the screen can tell
// them apart.
Json optionalNumber(const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(nullptr); }
Json optionalRate(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

// The `on` value comes from the stored final, the rest from the comparison made with it.
Json comparisonJson(const SeasonFinal& final, const SeasonComparison& c) {
  Json rows = Json::array();
  for (const SeasonCompareRow& r : c.rows)
    rows.push_back(Json{{"name", r.name},
                        {"before", optionalNumber(r.before)},
                        {"after", optionalNumber(r.after)},
                        {"diff", optionalNumber(r.diff)},
                        {"rateBefore", optionalRate(r.rateBefore)},
                        {"rateAfter", optionalRate(r.rateAfter)}});
  return Json{{"season", c.season}, {"on", final.on},   {"rows", std::move(rows)}, {"up", c.up},
              {"down", c.down},     {"added", c.added}, {"gone", c.gone},          {"diffTotal", c.diffTotal}};
}

// Shares are held in tenths of a percent and divided here: 333 goes out as 33.3. The bar ratio is
// passed on as it is.
Json donationsJson(const DonationShare& d) {
  Json groups = Json::array();
  for (const GroupShare& g : d.groups)
    groups.push_back(Json{{"name", g.name},
                          {"units", g.units},
                          {"krw", g.wonKrw},
                          {"sharePct", static_cast<double>(g.shareTenths) / 10},
                          {"barRatio", g.barRatio},
                          {"donors", g.donors},
                          {"topDonor", g.topDonor},
                          {"topDonorPct", static_cast<double>(g.topDonorTenths) / 10},
                          {"leansOnOne", g.leansOnOne}});
  return Json{{"totalUnits", d.totalUnits},
              {"donors", d.donors},
              {"top10Pct", static_cast<double>(d.top10Tenths) / 10},
              {"multiGroupDonors", d.multiGroupDonors},
              {"groups", std::move(groups)},
              {"outsideUnits", d.outsideUnits},
              {"outsideKrw", d.outsideKrw}};
}

// Every workspace's finals in list order: the open one as the session holds it.
std::vector<WorkspaceFinals> finalsOfEveryWorkspace(const WorkspaceMeta& meta, const PayoutState& open) {
  std::vector<WorkspaceFinals> out;
  for (const WorkspaceEntry& entry : meta.list) {
    // The open workspace is taken from the session's state, not from text in `meta`. An entry that
    // is neither open nor among the stored states is skipped.
    if (entry.id == meta.active) {
      out.push_back({entry.id, entry.name, open.finals});
    } else if (const std::string* text = meta.others.find(entry.id)) {
      out.push_back({entry.id, entry.name, payoutStateFromText(*text).finals});
    }
  }
  return out;
}

}  // namespace

Json analysisOperation(OperationCall& c) {
  Session& s = needSession(c);
  const WorkspaceMeta meta = workspaceMetaFromText(textField(c.args, "meta"));
  std::vector<WorkspaceFinals> workspaces = finalsOfEveryWorkspace(meta, s.state());
  // Each step feeds the next: finals become season rows, rows become totals per workspace, and
  // those add up to the company total. The operating profit below starts from the same rows.
  std::vector<SeasonRow> rows = seasonRows(workspaces);
  std::vector<ChannelTotal> channels = channelTotals(rows);

  Json out = Json::object();
  Json seasons = Json::array();
  for (const SeasonRow& row : rows) seasons.push_back(seasonJson(row));
  out["seasons"] = std::move(seasons);
  Json channelList = Json::array();
  for (const ChannelTotal& ch : channels) channelList.push_back(channelJson(ch));
  out["channels"] = std::move(channelList);
  // The company total has the same shape as one workspace's total, so it shares that JSON.
  out["total"] = channelJson(companyTotal(channels));

  const CompanyCosts costs = costsOf(meta.company);
  out["company"] = meta.company ? companyRecordToJson(*meta.company) : Json(nullptr);
  Json staff = Json::array();
  // Each cost is worked out with the injury rate already settled in `costs`, so the staff list and
  // the operating profit rest on one rate. Without a record the list is empty, not null.
  if (meta.company)
    for (const StaffMember& m : meta.company->staff) staff.push_back(staffCostJson(m.id, staffCost(payOf(m), costs.injuryPct)));
  out["staffCosts"] = std::move(staff);
  out["operating"] = operatingJson(operatingProfit(rows, costs), channels.size() > 1);

  const SettlementResult* result = s.settlement();
  // The null test also covers the uses of `result` below, which are reached when this is true.
  const bool comparable = s.state().enabled && result != nullptr;
  out["comparable"] = comparable;
  // Stays null when no earlier season is found. `comparable` true with a null comparison therefore
  // means the settlement is there but has nothing to be compared with.
  out["comparison"] = nullptr;
  if (comparable)
    if (const SeasonFinal* last = comparisonFinal(s.state().finals, result->config.season, platformIdText(result->config.platform)))
      out["comparison"] = comparisonJson(*last, compareWithFinal(*last, result->rows));

  // Null when nothing has been computed. Donations and issue counts are then null and the top
  // donors an empty list, while the seasons and company figures above are still answered.
  const ImportResult* computed = s.computed();
  // Used for the donation amounts and for the label, which is sent even without a computed result.
  const double unit = shownUnitKrw(s);
  out["donations"] = computed ? donationsJson(donationShare(computed->result, unit)) : Json(nullptr);
  Json top = Json::array();
  if (computed)
    for (const TopDonor& d : topDonors(computed->result))
      top.push_back(Json{{"donor", d.donor}, {"group", d.group}, {"units", d.units}, {"sharePct", d.sharePct}});
  out["topDonors"] = std::move(top);
  out["amountLabel"] = amountLabels(unit).amount;
  if (computed) {
    IssueCounts counts = issueCounts(computed->result.issues);
    out["issueCounts"] =
        Json{{"negative", counts.negative}, {"corrected", counts.corrected}, {"unassigned", counts.unassigned}, {"duplicate", counts.duplicate}};
  } else {
    out["issueCounts"] = nullptr;
  }
  return out;
}

// Works on the texts in the arguments and hands back new ones; the session is neither read nor
// changed, so keeping the result is up to the caller.
Json setCompanyRecordOperation(OperationCall& c) {
  OpenWorkspaces ws;
  ws.meta = workspaceMetaFromText(textField(c.args, "meta"));
  ws.open = payoutStateFromText(textField(c.args, "open"));
  const Json& company = field(c.args, "company");
  // Copied before the change, because `changed` compares the record as it was with the record as
  // it ends up.
  const std::optional<CompanyRecord> before = ws.meta.company;
  // Anything but a JSON object, such as null, passes on no record instead of an empty one.
  setCompanyRecord(ws.meta, company.is_object() ? companyRecordFromJson(company) : std::nullopt);
  // The open state is not altered here, but it goes back as text beside `meta`, so the caller gets
  // both halves of what it sent.
  return Json{{"meta", workspaceMetaToText(ws.meta)},
              {"open", payoutStateToText(ws.open)},
              {"active", ws.meta.active},
              {"list", workspaceListToJson(ws.meta.list)},
              {"changed", ws.meta.company != before}};
}

}  // namespace moasem::session
