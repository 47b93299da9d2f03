/*
 * Writes payout inputs and settlement results as JSON, either straight to a writer or as a tree.
 * Rows and recipients are driven by member tables: writeMembers walks a table to write a whole
 * record, and writeMemberChanges walks the same table to write what differs between two records.
 * The order of a table is therefore the key order of the output. The remaining records are written
 * by hand, member by member.
 */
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

// Takes bare numbers because assigned and excluded tallies are different types that must come out
// in the same shape.
void writeCountUnits(JsonWriter& w, std::int64_t count, std::int64_t units) {
  w.beginObject().member("count", count).member("units", units).endObject();
}

void writeMoneyLines(JsonWriter& w, const std::vector<MoneyLine>& lines) { writeJsonArray(w, lines, writeMoneyLine); }

// Each key call must be followed by exactly one value before the next member; the comma operator
// keeps such a pair together in one statement.
void writeSourceLine(JsonWriter& w, const SourceLine& l) {
  w.beginObject().member("label", l.label);
  w.key("sources"), writeTextList(w, l.sources);
  w.member("units", l.units).member("count", l.count).member("grossKrw", l.grossKrw);
  w.key("deductPct"), writeNumber(w, l.deductPct);
  w.member("perCountKrw", l.perCountKrw).member("netKrw", l.netKrw).endObject();
}

// Writes the record to text and parses that text back, so a tree has the same shape as the
// streamed output by construction. The price is a full write and a full parse per call.
template <class T>
Json treeOf(void (*write)(JsonWriter&, const T&), const T& record) {
  return Json::parse(jsonText([&](JsonWriter& w) { write(w, record); }));
}

}  // namespace

// An input that is not set gets no key, while one that is set but empty gets an empty object, and
// unowned units of 0 are still written. A reader can thus tell "none" from "not supplied".
void writePayoutInputs(JsonWriter& w, const PayoutInputs& in) {
  w.beginObject();
  if (in.revenueUnits) w.member("revenueUnits", *in.revenueUnits);
  // The comma puts the key and its value under the same if. Split into two statements, the value
  // would be written even when the key is not.
  if (in.revenueBySource) w.key("revenueBySource"), writeSourceTallies(w, *in.revenueBySource);
  if (in.revenueByGroup) w.key("revenueByGroup"), writeJsonObject(w, *in.revenueByGroup, writeSourceTallies);
  if (in.donorSitesByGroup) w.key("donorSitesByGroup"), writeJsonObject(w, *in.donorSitesByGroup, writeSiteTallies);
  // Two levels deep: round, then name, then the rank as text.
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

namespace {

// The members of a row and of a recipient, in the order they are written:
// the full record and its changes (writeSettlementRowChanges) come from the
// same list, so they cannot disagree.
template <class T>
struct Member {
  // Also the text listed under "drop" when the member disappears.
  const char* key;
  // These are plain function pointers, so the lambdas in the tables cannot capture anything; all
  // they need must come from the record.
  bool (*present)(const T&);  // null: always written
  // Compares the fields themselves, not the JSON they produce.
  bool (*same)(const T&, const T&);
  void (*write)(JsonWriter&, const T&);
};

// The field name is turned into the JSON key, so renaming a struct field changes the output that
// readers see. The trailing argument is code run with `w` as the writer and `r` as the record, and
// the field's type needs an operator==.
#define MOASEM_MEMBER(T, field, ...)                                                                                            \
  Member<T> {                                                                                                                   \
#field, nullptr, [](const T& a, const T& b) { return a.field == b.field; }, [](JsonWriter & w, const T& r) { __VA_ARGS__; } \
  }
// For fields the writer takes as they are; enums, percentages and lists of records pass their own
// writing code to MOASEM_MEMBER.
#define MOASEM_PLAIN(T, field) MOASEM_MEMBER(T, field, w.value(r.field))

// A field of SettlementRow that has no entry here appears neither in the full record nor in the
// changes, so a new field needs a line in this table. Only sourceLines has a presence test: it is
// written just for rows whose share basis is net.
const Member<SettlementRow> kRowMembers[] = {
    MOASEM_PLAIN(SettlementRow, name),
    MOASEM_PLAIN(SettlementRow, isRepresentative),
    MOASEM_PLAIN(SettlementRow, isUnassigned),
    MOASEM_PLAIN(SettlementRow, isMcOnly),
    MOASEM_PLAIN(SettlementRow, ruleSource),
    MOASEM_MEMBER(SettlementRow, rateFrom, w.value(rateFromText(r.rateFrom))),
    MOASEM_MEMBER(SettlementRow, basis, w.value(payBasisText(r.basis))),
    MOASEM_PLAIN(SettlementRow, basisLabel),
    MOASEM_MEMBER(SettlementRow, shareBasis, w.value(shareBasisText(r.shareBasis))),
    MOASEM_PLAIN(SettlementRow, quantity),
    MOASEM_PLAIN(SettlementRow, grossKrw),
    Member<SettlementRow>{"sourceLines", [](const SettlementRow& r) { return r.shareBasis == ShareBasis::net; },
                          [](const SettlementRow& a, const SettlementRow& b) { return a.sourceLines == b.sourceLines; },
                          [](JsonWriter& w, const SettlementRow& r) { writeJsonArray(w, r.sourceLines, writeSourceLine); }},
    MOASEM_PLAIN(SettlementRow, donationCount),
    MOASEM_PLAIN(SettlementRow, baseKrw),
    MOASEM_MEMBER(SettlementRow, ratePct, writeNumber(w, r.ratePct)),
    MOASEM_PLAIN(SettlementRow, shareKrw),
    MOASEM_PLAIN(SettlementRow, mcFeeKrw),
    MOASEM_PLAIN(SettlementRow, mcFeeNote),
    MOASEM_MEMBER(SettlementRow, supports, writeMoneyLines(w, r.supports)),
    MOASEM_PLAIN(SettlementRow, supportTotal),
    MOASEM_MEMBER(SettlementRow, prizes, writeMoneyLines(w, r.prizes)),
    MOASEM_PLAIN(SettlementRow, prizeTotal),
    MOASEM_MEMBER(SettlementRow, deductions, writeMoneyLines(w, r.deductions)),
    MOASEM_PLAIN(SettlementRow, deductionTotal),
    MOASEM_PLAIN(SettlementRow, preTaxKrw),
    MOASEM_MEMBER(SettlementRow, taxMode, w.value(taxModeText(r.taxMode))),
    MOASEM_PLAIN(SettlementRow, taxModeLabel),
    MOASEM_PLAIN(SettlementRow, taxableKrw),
    MOASEM_PLAIN(SettlementRow, vatKrw),
    MOASEM_PLAIN(SettlementRow, incomeTax),
    MOASEM_PLAIN(SettlementRow, localTax),
    MOASEM_PLAIN(SettlementRow, netPay),
    MOASEM_PLAIN(SettlementRow, agency),
    MOASEM_PLAIN(SettlementRow, payee),
    MOASEM_PLAIN(SettlementRow, account),
    MOASEM_PLAIN(SettlementRow, bizNo),
    MOASEM_PLAIN(SettlementRow, note),
    MOASEM_MEMBER(SettlementRow, autoNotes, writeTextList(w, r.autoNotes)),
    MOASEM_PLAIN(SettlementRow, companyReceiptKrw),
    MOASEM_MEMBER(SettlementRow, codePct, writeNumber(w, r.codePct)),
    MOASEM_PLAIN(SettlementRow, codeFrom),
    MOASEM_PLAIN(SettlementRow, agencyFeeShareKrw),
    MOASEM_PLAIN(SettlementRow, agencyFeeBaseKrw),
    MOASEM_MEMBER(SettlementRow, agencyFeePct, writeNumber(w, r.agencyFeePct)),
    MOASEM_PLAIN(SettlementRow, agencyFeeFrom),
    MOASEM_PLAIN(SettlementRow, p2pKrw),
    MOASEM_PLAIN(SettlementRow, companyShareKrw),
};

// Defined ahead of the recipient table because an entry there calls it. Each part is one fee
// percent with the members it applies to.
void writeAgencyFeeParts(JsonWriter& w, const std::vector<AgencyFeePart>& parts) {
  writeJsonArray(w, parts, [](JsonWriter& out, const auto& p) {
    out.beginObject();
    out.key("pct"), writeNumber(out, p.pct);
    out.key("members"), writeTextList(out, p.members);
    out.member("baseKrw", p.baseKrw).member("p2pKrw", p.p2pKrw).member("feeKrw", p.feeKrw).endObject();
  });
}

// No entry here has a presence test, so the changes of a recipient never contain "drop".
const Member<Recipient> kRecipientMembers[] = {
    MOASEM_PLAIN(Recipient, name),
    MOASEM_PLAIN(Recipient, kind),
    MOASEM_MEMBER(Recipient, members, writeTextList(w, r.members)),
    MOASEM_MEMBER(Recipient, taxMode, w.value(taxModeText(r.taxMode))),
    MOASEM_PLAIN(Recipient, taxModeLabel),
    MOASEM_PLAIN(Recipient, account),
    MOASEM_PLAIN(Recipient, bizNo),
    MOASEM_PLAIN(Recipient, note),
    MOASEM_PLAIN(Recipient, preTaxKrw),
    MOASEM_MEMBER(Recipient, agencyFeePct, writeNumber(w, r.agencyFeePct)),
    MOASEM_PLAIN(Recipient, agencyFeeBaseKrw),
    MOASEM_PLAIN(Recipient, agencyFeeP2pKrw),
    MOASEM_MEMBER(Recipient, agencyFeeParts, writeAgencyFeeParts(w, r.agencyFeeParts)),
    MOASEM_PLAIN(Recipient, agencyFeeKrw),
    MOASEM_PLAIN(Recipient, vatKrw),
    MOASEM_PLAIN(Recipient, withholdingKrw),
    MOASEM_PLAIN(Recipient, transferKrw),
    MOASEM_MEMBER(Recipient, autoNotes, writeTextList(w, r.autoNotes)),
};

#undef MOASEM_PLAIN
#undef MOASEM_MEMBER

// N is deduced from the table, so a new entry is picked up without a count to maintain.
template <class T, std::size_t N>
void writeMembers(JsonWriter& w, const Member<T> (&members)[N], const T& record) {
  w.beginObject();
  for (const auto& m : members) {
    if (m.present && !m.present(record)) continue;
    w.key(m.key);
    m.write(w, record);
  }
  w.endObject();
}

// Writes "set" with the members that are new or different, and "drop" with the keys only the
// earlier record had. It opens no object of its own: the caller must have one open and must close
// it. "set" is written even when nothing changed, as an empty object, while "drop" appears only
// when it has keys. A row whose share basis moves away from net gets shareBasis under "set" and
// sourceLines under "drop".
template <class T, std::size_t N>
void writeMemberChanges(JsonWriter& w, const Member<T> (&members)[N], const T& before, const T& after) {
  w.key("set").beginObject();
  bool dropped = false;
  for (const auto& m : members) {
    const bool now = !m.present || m.present(after);
    const bool was = !m.present || m.present(before);
    // Absent from the later record, so there is nothing to write; it counts as dropped only if the
    // earlier record had it.
    if (!now) {
      dropped = dropped || was;
      continue;
    }
    // A member that has just become present is written even if both fields compare equal. When a
    // row turns net with sourceLines empty before and after, the reader has no such key yet and
    // must receive the empty list.
    if (was && m.same(before, after)) continue;
    w.key(m.key);
    m.write(w, after);
  }
  w.endObject();
  if (!dropped) return;
  w.key("drop").beginArray();
  // The dropped keys need a second pass because the writer emits as it goes: the array cannot be
  // started while "set" is still open.
  for (const auto& m : members)
    if (m.present && m.present(before) && !m.present(after)) w.value(m.key);
  w.endArray();
}

}  // namespace

void writeSettlementRow(JsonWriter& w, const SettlementRow& r) { writeMembers(w, kRowMembers, r); }

void writeRecipient(JsonWriter& w, const Recipient& r) { writeMembers(w, kRecipientMembers, r); }

// If only netPay differs, the output is "set" with that one member. The name is left out unless it
// changed, so the caller has to say which row the changes belong to.
void writeSettlementRowChanges(JsonWriter& w, const SettlementRow& before, const SettlementRow& after) {
  writeMemberChanges(w, kRowMembers, before, after);
}

void writeRecipientChanges(JsonWriter& w, const Recipient& before, const Recipient& after) {
  writeMemberChanges(w, kRecipientMembers, before, after);
}

// type is a fixed Korean word such as 출처없음 or 집계제외, while note is a finished sentence for display.
void writeSettlementCheck(JsonWriter& w, const SettlementCheck& c) {
  w.beginObject().member("type", c.type).member("name", c.name).member("amount", c.amount).member("note", c.note).endObject();
}

// Key order follows the order of the calls, so a member moved here moves in the output too.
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
  // Unlike the optional inputs, this key is always written, with null when the settlement has no
  // P2P summary.
  w.key("p2p");
  if (s.p2p) {
    const P2pSummary& p = *s.p2p;
    // This object stays open across the site list and is closed only after "unconfirmed", so
    // members added in between belong to the P2P summary.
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
  // When the company receipt is not positive, summarize leaves marginPct at its initial value, and
  // that is what goes out.
  w.member("profitKrw", s.profitKrw).member("marginPct", s.marginPct);
  w.endObject();
}

// The config is written along with the results, so the output carries the settings it was computed
// from.
void writeSettlementResult(JsonWriter& w, const SettlementResult& result) {
  w.beginObject();
  w.key("config"), writeSeasonConfig(w, result.config);
  w.key("rows"), writeJsonArray(w, result.rows, writeSettlementRow);
  w.key("recipients"), writeJsonArray(w, result.recipients, writeRecipient);
  w.key("checks"), writeJsonArray(w, result.checks, writeSettlementCheck);
  // Missing when no performer was excluded, since computeSettlement then leaves the list unset.
  if (result.excluded) w.member("excluded", *result.excluded);
  w.key("summary"), writeSettlementSummary(w, result.summary);
  w.endObject();
}

// The tree forms cover whole records only; changes between records exist just in streamed form.
Json payoutInputsToJson(const PayoutInputs& inputs) { return treeOf(writePayoutInputs, inputs); }
Json settlementRowToJson(const SettlementRow& row) { return treeOf(writeSettlementRow, row); }
Json recipientToJson(const Recipient& recipient) { return treeOf(writeRecipient, recipient); }
Json settlementCheckToJson(const SettlementCheck& check) { return treeOf(writeSettlementCheck, check); }
Json settlementSummaryToJson(const SettlementSummary& summary) { return treeOf(writeSettlementSummary, summary); }
Json settlementResultToJson(const SettlementResult& result) { return treeOf(writeSettlementResult, result); }

}  // namespace moasem
