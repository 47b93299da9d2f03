#include "engine/payout/payout_json.h"

#include "engine/common/json_clean.h"
#include "engine/platform/season_config_json.h"

namespace moasem {
namespace {

Json sourceTallyJson(const SourceTally& t) { return Json{{"amount", t.amount}, {"amount2", t.amount2}, {"count", t.count}}; }
Json sourceTalliesJson(const SourceTallies& m) { return orderedMapToJson(m, sourceTallyJson); }
Json siteTalliesJson(const SiteTallies& m) {
  return orderedMapToJson(m, [](const SiteTally& t) { return Json{{"units", t.units}, {"count", t.count}}; });
}
Json textList(const std::vector<std::string>& items) { return Json(items); }
Json moneyLines(const std::vector<MoneyLine>& lines) {
  Json out = Json::array();
  for (const auto& l : lines) out.push_back(moneyLineToJson(l));
  return out;
}

Json sourceLineJson(const SourceLine& l) {
  return Json{{"label", l.label},         {"sources", textList(l.sources)}, {"units", l.units},
              {"count", l.count},         {"grossKrw", l.grossKrw},         {"deductPct", numberJson(l.deductPct)},
              {"perCountKrw", l.perCountKrw}, {"netKrw", l.netKrw}};
}

}  // namespace

Json payoutInputsToJson(const PayoutInputs& in) {
  Json out = Json::object();
  if (in.revenueUnits) out["revenueUnits"] = *in.revenueUnits;
  if (in.revenueBySource) out["revenueBySource"] = sourceTalliesJson(*in.revenueBySource);
  if (in.revenueByGroup) out["revenueByGroup"] = orderedMapToJson(*in.revenueByGroup, sourceTalliesJson);
  if (in.donorSitesByGroup) out["donorSitesByGroup"] = orderedMapToJson(*in.donorSitesByGroup, siteTalliesJson);
  if (in.roundRanks)
    out["roundRanks"] = orderedMapToJson(*in.roundRanks, [](const OrderedMap<std::string, std::string>& ranks) {
      return orderedMapToJson(ranks, [](const std::string& rank) { return Json(rank); });
    });
  if (in.assigned)
    out["assigned"] = orderedMapToJson(*in.assigned, [](const AssignedTally& t) {
      return Json{{"count", t.count}, {"units", t.units}};
    });
  if (in.unownedUnits) out["unownedUnits"] = *in.unownedUnits;
  if (in.appearances) out["appearances"] = orderedMapToJson(*in.appearances, [](std::int64_t n) { return Json(n); });
  if (in.merged)
    out["merged"] = orderedMapToJson(*in.merged, [](const MergedAlias& m) {
      return Json{{"names", m.names}, {"count", m.count}, {"units", m.units}};
    });
  if (in.excluded)
    out["excluded"] = orderedMapToJson(*in.excluded, [](const PerformerTally& t) {
      return Json{{"count", t.count}, {"units", t.units}};
    });
  return out;
}

Json settlementRowToJson(const SettlementRow& r) {
  Json out = Json::object();
  out["name"] = r.name;
  out["isRepresentative"] = r.isRepresentative;
  out["isUnassigned"] = r.isUnassigned;
  out["isMcOnly"] = r.isMcOnly;
  out["ruleSource"] = r.ruleSource;
  out["rateFrom"] = rateFromText(r.rateFrom);
  out["basis"] = payBasisText(r.basis);
  out["basisLabel"] = r.basisLabel;
  out["shareBasis"] = shareBasisText(r.shareBasis);
  out["quantity"] = r.quantity;
  out["grossKrw"] = r.grossKrw;
  if (r.shareBasis == ShareBasis::net) {
    Json lines = Json::array();
    for (const auto& l : r.sourceLines) lines.push_back(sourceLineJson(l));
    out["sourceLines"] = lines;
  }
  out["donationCount"] = r.donationCount;
  out["baseKrw"] = r.baseKrw;
  out["ratePct"] = numberJson(r.ratePct);
  out["shareKrw"] = r.shareKrw;
  out["mcFeeKrw"] = r.mcFeeKrw;
  out["mcFeeNote"] = r.mcFeeNote;
  out["supports"] = moneyLines(r.supports);
  out["supportTotal"] = r.supportTotal;
  out["prizes"] = moneyLines(r.prizes);
  out["prizeTotal"] = r.prizeTotal;
  out["deductions"] = moneyLines(r.deductions);
  out["deductionTotal"] = r.deductionTotal;
  out["preTaxKrw"] = r.preTaxKrw;
  out["taxMode"] = taxModeText(r.taxMode);
  out["taxModeLabel"] = r.taxModeLabel;
  out["taxableKrw"] = r.taxableKrw;
  out["vatKrw"] = r.vatKrw;
  out["incomeTax"] = r.incomeTax;
  out["localTax"] = r.localTax;
  out["netPay"] = r.netPay;
  out["agency"] = r.agency;
  out["payee"] = r.payee;
  out["account"] = r.account;
  out["bizNo"] = r.bizNo;
  out["note"] = r.note;
  out["autoNotes"] = textList(r.autoNotes);
  out["companyReceiptKrw"] = r.companyReceiptKrw;
  out["codePct"] = numberJson(r.codePct);
  out["codeFrom"] = r.codeFrom;
  out["agencyFeeShareKrw"] = r.agencyFeeShareKrw;
  out["agencyFeeBaseKrw"] = r.agencyFeeBaseKrw;
  out["agencyFeePct"] = numberJson(r.agencyFeePct);
  out["agencyFeeFrom"] = r.agencyFeeFrom;
  out["p2pKrw"] = r.p2pKrw;
  out["companyShareKrw"] = r.companyShareKrw;
  return out;
}

Json recipientToJson(const Recipient& r) {
  Json parts = Json::array();
  for (const auto& p : r.agencyFeeParts)
    parts.push_back(Json{{"pct", numberJson(p.pct)}, {"members", p.members}, {"baseKrw", p.baseKrw},
                         {"p2pKrw", p.p2pKrw}, {"feeKrw", p.feeKrw}});
  Json out = Json::object();
  out["name"] = r.name;
  out["kind"] = r.kind;
  out["members"] = textList(r.members);
  out["taxMode"] = taxModeText(r.taxMode);
  out["taxModeLabel"] = r.taxModeLabel;
  out["account"] = r.account;
  out["bizNo"] = r.bizNo;
  out["note"] = r.note;
  out["preTaxKrw"] = r.preTaxKrw;
  out["agencyFeePct"] = numberJson(r.agencyFeePct);
  out["agencyFeeBaseKrw"] = r.agencyFeeBaseKrw;
  out["agencyFeeP2pKrw"] = r.agencyFeeP2pKrw;
  out["agencyFeeParts"] = parts;
  out["agencyFeeKrw"] = r.agencyFeeKrw;
  out["vatKrw"] = r.vatKrw;
  out["withholdingKrw"] = r.withholdingKrw;
  out["transferKrw"] = r.transferKrw;
  out["autoNotes"] = textList(r.autoNotes);
  return out;
}

Json settlementCheckToJson(const SettlementCheck& c) {
  return Json{{"type", c.type}, {"name", c.name}, {"amount", c.amount}, {"note", c.note}};
}

Json settlementSummaryToJson(const SettlementSummary& s) {
  Json out = Json::object();
  out["revenueUnits"] = s.revenueUnits;
  out["revenueGrossKrw"] = s.revenueGrossKrw;
  out["revenueNetKrw"] = s.revenueNetKrw;
  out["companyNetPct"] = numberJson(s.companyNetPct);
  out["companyReceiptKrw"] = s.companyReceiptKrw;
  Json groups = Json::array();
  for (const auto& g : s.codeGroups)
    groups.push_back(Json{{"pct", numberJson(g.pct)}, {"names", g.names}, {"receiptKrw", g.receiptKrw}});
  out["codeGroups"] = groups;
  out["payoutPreTaxTotal"] = s.payoutPreTaxTotal;
  out["mcFeeTotal"] = s.mcFeeTotal;
  out["agencyFeeTotal"] = s.agencyFeeTotal;
  out["vatTotal"] = s.vatTotal;
  out["withholdingTotal"] = s.withholdingTotal;
  out["netTransferTotal"] = s.netTransferTotal;
  out["expenses"] = moneyLines(s.expenses);
  out["expenseTotal"] = s.expenseTotal;
  out["unownedKrw"] = s.unownedKrw;
  out["prizeTotal"] = s.prizeTotal;
  out["companyShareTotal"] = s.companyShareTotal;
  if (s.p2p) {
    const P2pSummary& p = *s.p2p;
    Json sites = Json::array();
    for (const auto& x : p.sites)
      sites.push_back(Json{{"site", x.site}, {"label", x.label}, {"kind", x.kind}, {"p2p", x.p2p}, {"ruled", x.ruled},
                           {"units", x.units}, {"krw", x.krw}, {"count", x.count}});
    out["p2p"] = Json{{"units", p.units},       {"krw", p.krw},
                      {"count", p.count},       {"sharePct", numberJson(p.sharePct)},
                      {"on", p.on},             {"codePct", numberJson(p.codePct)},
                      {"agencyFeeSavedKrw", p.agencyFeeSavedKrw}, {"sites", sites},
                      {"unconfirmed", p.unconfirmed}};
  } else {
    out["p2p"] = nullptr;
  }
  out["profitKrw"] = s.profitKrw;
  out["marginPct"] = s.marginPct ? Json(*s.marginPct) : Json(nullptr);
  return out;
}

Json settlementResultToJson(const SettlementResult& result) {
  Json out = Json::object();
  out["config"] = seasonConfigToJson(result.config);
  Json rows = Json::array();
  for (const auto& r : result.rows) rows.push_back(settlementRowToJson(r));
  out["rows"] = rows;
  Json recipients = Json::array();
  for (const auto& r : result.recipients) recipients.push_back(recipientToJson(r));
  out["recipients"] = recipients;
  Json checks = Json::array();
  for (const auto& c : result.checks) checks.push_back(settlementCheckToJson(c));
  out["checks"] = checks;
  if (result.excluded) out["excluded"] = *result.excluded;
  out["summary"] = settlementSummaryToJson(result.summary);
  return out;
}

}  // namespace moasem
