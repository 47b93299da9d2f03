#include "engine/payout/payout_json.h"

#include "engine/common/json_clean.h"
#include "engine/platform/season_config_json.h"

namespace moasem {
namespace {

void writeTextList(JsonWriter& w, const std::vector<std::string>& items) {
  w.beginArray();
  for (const auto& item : items) w.value(item);
  w.endArray();
}

void writeSourceTally(JsonWriter& w, const SourceTally& t) {
  w.beginObject().member("amount", t.amount).member("amount2", t.amount2).member("count", t.count).endObject();
}

void writeSourceTallies(JsonWriter& w, const SourceTallies& m) { writeJsonObject(w, m, writeSourceTally); }

void writeSiteTallies(JsonWriter& w, const SiteTallies& m) {
  writeJsonObject(w, m, [](JsonWriter& out, const SiteTally& t) { out.beginObject().member("units", t.units).member("count", t.count).endObject(); });
}

void writeCountUnits(JsonWriter& w, std::int64_t count, std::int64_t units) {
  w.beginObject().member("count", count).member("units", units).endObject();
}

void writeMoneyLines(JsonWriter& w, const std::vector<MoneyLine>& lines) { writeJsonArray(w, lines, writeMoneyLine); }

void writeSourceLine(JsonWriter& w, const SourceLine& l) {
  w.beginObject().member("label", l.label);
  w.key("sources"), writeTextList(w, l.sources);
  w.member("units", l.units).member("count", l.count).member("grossKrw", l.grossKrw);
  w.key("deductPct"), writeNumber(w, l.deductPct);
  w.member("perCountKrw", l.perCountKrw).member("netKrw", l.netKrw).endObject();
}

template <class T>
Json treeOf(void (*write)(JsonWriter&, const T&), const T& record) {
  return Json::parse(jsonText([&](JsonWriter& w) { write(w, record); }));
}

}  // namespace

void writePayoutInputs(JsonWriter& w, const PayoutInputs& in) {
  w.beginObject();
  if (in.revenueUnits) w.member("revenueUnits", *in.revenueUnits);
  if (in.revenueBySource) w.key("revenueBySource"), writeSourceTallies(w, *in.revenueBySource);
  if (in.revenueByGroup) w.key("revenueByGroup"), writeJsonObject(w, *in.revenueByGroup, writeSourceTallies);
  if (in.donorSitesByGroup) w.key("donorSitesByGroup"), writeJsonObject(w, *in.donorSitesByGroup, writeSiteTallies);
  if (in.roundRanks) {
    w.key("roundRanks");
    writeJsonObject(w, *in.roundRanks, [](JsonWriter& out, const OrderedMap<std::string, std::string>& ranks) {
      writeJsonObject(out, ranks, [](JsonWriter& o, const std::string& rank) { o.value(rank); });
    });
  }
  if (in.assigned) {
    w.key("assigned");
    writeJsonObject(w, *in.assigned, [](JsonWriter& out, const AssignedTally& t) { writeCountUnits(out, t.count, t.units); });
  }
  if (in.unownedUnits) w.member("unownedUnits", *in.unownedUnits);
  if (in.appearances) {
    w.key("appearances");
    writeJsonObject(w, *in.appearances, [](JsonWriter& out, std::int64_t n) { out.value(n); });
  }
  if (in.merged) {
    w.key("merged");
    writeJsonObject(w, *in.merged, [](JsonWriter& out, const MergedAlias& m) {
      out.beginObject();
      out.key("names"), writeTextList(out, m.names);
      out.member("count", m.count).member("units", m.units).endObject();
    });
  }
  if (in.excluded) {
    w.key("excluded");
    writeJsonObject(w, *in.excluded, [](JsonWriter& out, const PerformerTally& t) { writeCountUnits(out, t.count, t.units); });
  }
  w.endObject();
}

void writeSettlementRow(JsonWriter& w, const SettlementRow& r) {
  w.beginObject()
      .member("name", r.name)
      .member("isRepresentative", r.isRepresentative)
      .member("isUnassigned", r.isUnassigned)
      .member("isMcOnly", r.isMcOnly)
      .member("ruleSource", r.ruleSource)
      .member("rateFrom", rateFromText(r.rateFrom))
      .member("basis", payBasisText(r.basis))
      .member("basisLabel", r.basisLabel)
      .member("shareBasis", shareBasisText(r.shareBasis))
      .member("quantity", r.quantity)
      .member("grossKrw", r.grossKrw);
  if (r.shareBasis == ShareBasis::net) w.key("sourceLines"), writeJsonArray(w, r.sourceLines, writeSourceLine);
  w.member("donationCount", r.donationCount).member("baseKrw", r.baseKrw);
  w.key("ratePct"), writeNumber(w, r.ratePct);
  w.member("shareKrw", r.shareKrw).member("mcFeeKrw", r.mcFeeKrw).member("mcFeeNote", r.mcFeeNote);
  w.key("supports"), writeMoneyLines(w, r.supports);
  w.member("supportTotal", r.supportTotal);
  w.key("prizes"), writeMoneyLines(w, r.prizes);
  w.member("prizeTotal", r.prizeTotal);
  w.key("deductions"), writeMoneyLines(w, r.deductions);
  w.member("deductionTotal", r.deductionTotal)
      .member("preTaxKrw", r.preTaxKrw)
      .member("taxMode", taxModeText(r.taxMode))
      .member("taxModeLabel", r.taxModeLabel)
      .member("taxableKrw", r.taxableKrw)
      .member("vatKrw", r.vatKrw)
      .member("incomeTax", r.incomeTax)
      .member("localTax", r.localTax)
      .member("netPay", r.netPay)
      .member("agency", r.agency)
      .member("payee", r.payee)
      .member("account", r.account)
      .member("bizNo", r.bizNo)
      .member("note", r.note);
  w.key("autoNotes"), writeTextList(w, r.autoNotes);
  w.member("companyReceiptKrw", r.companyReceiptKrw);
  w.key("codePct"), writeNumber(w, r.codePct);
  w.member("codeFrom", r.codeFrom).member("agencyFeeShareKrw", r.agencyFeeShareKrw).member("agencyFeeBaseKrw", r.agencyFeeBaseKrw);
  w.key("agencyFeePct"), writeNumber(w, r.agencyFeePct);
  w.member("agencyFeeFrom", r.agencyFeeFrom).member("p2pKrw", r.p2pKrw).member("companyShareKrw", r.companyShareKrw);
  w.endObject();
}

void writeRecipient(JsonWriter& w, const Recipient& r) {
  w.beginObject().member("name", r.name).member("kind", r.kind);
  w.key("members"), writeTextList(w, r.members);
  w.member("taxMode", taxModeText(r.taxMode))
      .member("taxModeLabel", r.taxModeLabel)
      .member("account", r.account)
      .member("bizNo", r.bizNo)
      .member("note", r.note)
      .member("preTaxKrw", r.preTaxKrw);
  w.key("agencyFeePct"), writeNumber(w, r.agencyFeePct);
  w.member("agencyFeeBaseKrw", r.agencyFeeBaseKrw).member("agencyFeeP2pKrw", r.agencyFeeP2pKrw);
  w.key("agencyFeeParts");
  writeJsonArray(w, r.agencyFeeParts, [](JsonWriter& out, const auto& p) {
    out.beginObject();
    out.key("pct"), writeNumber(out, p.pct);
    out.key("members"), writeTextList(out, p.members);
    out.member("baseKrw", p.baseKrw).member("p2pKrw", p.p2pKrw).member("feeKrw", p.feeKrw).endObject();
  });
  w.member("agencyFeeKrw", r.agencyFeeKrw).member("vatKrw", r.vatKrw).member("withholdingKrw", r.withholdingKrw).member("transferKrw", r.transferKrw);
  w.key("autoNotes"), writeTextList(w, r.autoNotes);
  w.endObject();
}

void writeSettlementCheck(JsonWriter& w, const SettlementCheck& c) {
  w.beginObject().member("type", c.type).member("name", c.name).member("amount", c.amount).member("note", c.note).endObject();
}

void writeSettlementSummary(JsonWriter& w, const SettlementSummary& s) {
  w.beginObject().member("revenueUnits", s.revenueUnits).member("revenueGrossKrw", s.revenueGrossKrw).member("revenueNetKrw", s.revenueNetKrw);
  w.key("companyNetPct"), writeNumber(w, s.companyNetPct);
  w.member("companyReceiptKrw", s.companyReceiptKrw);
  w.key("codeGroups");
  writeJsonArray(w, s.codeGroups, [](JsonWriter& out, const auto& g) {
    out.beginObject();
    out.key("pct"), writeNumber(out, g.pct);
    out.key("names"), writeTextList(out, g.names);
    out.member("receiptKrw", g.receiptKrw).endObject();
  });
  w.member("payoutPreTaxTotal", s.payoutPreTaxTotal)
      .member("mcFeeTotal", s.mcFeeTotal)
      .member("agencyFeeTotal", s.agencyFeeTotal)
      .member("vatTotal", s.vatTotal)
      .member("withholdingTotal", s.withholdingTotal)
      .member("netTransferTotal", s.netTransferTotal);
  w.key("expenses"), writeMoneyLines(w, s.expenses);
  w.member("expenseTotal", s.expenseTotal)
      .member("unownedKrw", s.unownedKrw)
      .member("prizeTotal", s.prizeTotal)
      .member("companyShareTotal", s.companyShareTotal);
  w.key("p2p");
  if (s.p2p) {
    const P2pSummary& p = *s.p2p;
    w.beginObject().member("units", p.units).member("krw", p.krw).member("count", p.count);
    w.key("sharePct"), writeNumber(w, p.sharePct);
    w.member("on", p.on);
    w.key("codePct"), writeNumber(w, p.codePct);
    w.member("agencyFeeSavedKrw", p.agencyFeeSavedKrw);
    w.key("sites");
    writeJsonArray(w, p.sites, [](JsonWriter& out, const auto& x) {
      out.beginObject()
          .member("site", x.site)
          .member("label", x.label)
          .member("kind", x.kind)
          .member("p2p", x.p2p)
          .member("ruled", x.ruled)
          .member("units", x.units)
          .member("krw", x.krw)
          .member("count", x.count)
          .endObject();
    });
    w.member("unconfirmed", p.unconfirmed).endObject();
  } else {
    w.value(nullptr);
  }
  w.member("profitKrw", s.profitKrw).member("marginPct", s.marginPct);
  w.endObject();
}

void writeSettlementResult(JsonWriter& w, const SettlementResult& result) {
  w.beginObject();
  w.key("config"), writeSeasonConfig(w, result.config);
  w.key("rows"), writeJsonArray(w, result.rows, writeSettlementRow);
  w.key("recipients"), writeJsonArray(w, result.recipients, writeRecipient);
  w.key("checks"), writeJsonArray(w, result.checks, writeSettlementCheck);
  if (result.excluded) w.member("excluded", *result.excluded);
  w.key("summary"), writeSettlementSummary(w, result.summary);
  w.endObject();
}

Json payoutInputsToJson(const PayoutInputs& inputs) { return treeOf(writePayoutInputs, inputs); }
Json settlementRowToJson(const SettlementRow& row) { return treeOf(writeSettlementRow, row); }
Json recipientToJson(const Recipient& recipient) { return treeOf(writeRecipient, recipient); }
Json settlementCheckToJson(const SettlementCheck& check) { return treeOf(writeSettlementCheck, check); }
Json settlementSummaryToJson(const SettlementSummary& summary) { return treeOf(writeSettlementSummary, summary); }
Json settlementResultToJson(const SettlementResult& result) { return treeOf(writeSettlementResult, result); }

}  // namespace moasem
