/*
 * Turns one season's donation totals into payout rows, recipients, checks and a summary. Revenue
 * is computed first, MC fees are a share of that revenue, rows are built from both, recipients are
 * built from the rows, and the summary adds everything up at the end. The steps share one context
 * made from the config, rules and inputs, and they append to one check list, so the order of the
 * calls is also the order of the checks. Excluded performers are filtered out before revenue is
 * computed.
 */
#include "engine/payout/compute_settlement.h"

#include <unordered_set>

#include "base/text.h"
#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "engine/payout/bj_row.h"
#include "engine/payout/mc_fees.h"
#include "engine/payout/recipients.h"
#include "engine/payout/revenue_receipt.h"
#include "engine/platform/source_fees.h"

namespace moasem {
namespace {

// The vectors run in parallel: agencies[i] belongs to rows[i], so a push to one needs a push to
// the other.
struct ComputedRows {
  std::vector<SettlementRow> rows;
  std::vector<const Agency*> agencies;  // of each row: the registered agency its rule names
};

// Rows come in three passes: table groups, MC-fee names, then ranked names with a prize. The later
// passes ask isRow first, so a person who qualifies in several ways still gets one row.
ComputedRows computeRows(const SettlementContext& ctx, const std::vector<const GroupTotal*>& groups, RevenueOutcome& revenue,
                         const McFeeOutcome& mcFees, std::vector<SettlementCheck>& checks) {
  ComputedRows out;
  out.rows.reserve(groups.size() + mcFees.byName.size());
  out.agencies.reserve(groups.size() + mcFees.byName.size());
  // The rows beyond the table's groups, by views of names that outlive this
  // function (MC-fee and rank entries); the table's names are its receipt groups.
  std::unordered_set<std::string_view> extraNames;
  // Being among the receipt groups is not enough to count as a row: a group not marked inTable was
  // not covered by the first pass.
  auto isRow = [&](const std::string& name) {
    const ReceiptGroup* known = revenue.groups.find(name);
    return (known && known->inTable) || extraNames.count(name) != 0;
  };
  auto add = [&](const RowSubject& subject, std::string_view stableName) {
    RowOutcome outcome = computeBjRow(ctx, subject, mcFees);
    // isRow cannot recognise a name without a receipt through revenue.groups, so it is remembered
    // here. Otherwise someone with both an MC fee and a rank prize would get two rows.
    if (!subject.receipt) extraNames.insert(stableName);
    out.rows.push_back(std::move(outcome.row));
    out.agencies.push_back(outcome.agency);
    for (auto& check : outcome.checks) checks.push_back(std::move(check));
  };
  auto receiptGroup = revenue.groups.begin();  // the table's groups come first, in table order
  for (const GroupTotal* g : groups) {
    RowSubject subject;
    subject.name = g->name;
    subject.isRepresentative = g->isRepresentative;
    subject.isUnassigned = g->isUnassigned;
    subject.units = g->totalAmount;
    subject.count = g->count;
    subject.sources = &g->bySource;
    bool inStep = receiptGroup != revenue.groups.end() && receiptGroup->name == g->name;
    // While both lists run in the same order the iterator saves a lookup. On a mismatch it stays
    // where it is and the receipt is found by name.
    ReceiptGroup* receipt = inStep ? &*receiptGroup++ : revenue.groups.find(g->name);
    subject.receipt = receipt;
    if (receipt && receipt->netLines) subject.netLines = &receipt->netLines->lines;
    add(subject, g->name);
  }
  for (const auto& [name, fee] : mcFees.byName) {
    // computeBjRow is handed the MC fees for table groups too, so only names still without a row
    // need one here.
    if (isRow(name)) continue;
    RowSubject subject;
    subject.name = name;
    subject.isMcOnly = true;
    add(subject, name);
  }
  if (ctx.inputs.roundRanks)
    for (const auto& rankRound : ctx.rankRounds)
      for (const auto& [name, title] : *rankRound.ranks) {
        // A person ranked in several rounds gets a row at the first prize and is skipped
        // afterwards. Exclusion is tested here because ranks come straight from the context,
        // whereas computeMcFees has already dropped excluded names.
        if (isRow(name) || ctx.isExcluded(name)) continue;
        const std::int64_t* prize = ctx.prizeByTitle.find(trim(title));
        if (!prize || *prize == 0) continue;
        RowSubject subject;
        subject.name = name;
        add(subject, name);
      }
  return out;
}

// Warns when source rules exist but no named source carries an amount. One named source with a
// non-zero amount is enough to silence it; a named source whose amount is 0 is not.
std::vector<SettlementCheck> sourceColumnCheck(const SettlementContext& ctx, const RevenueOutcome& revenue) {
  if (!ctx.hasSourceRules || revenue.revenueUnits == 0 || revenue.sources.empty()) return {};
  for (const auto& [source, tally] : revenue.sources)
    if (!trimView(source).empty() && tally.amount != 0) return {};
  auto rule = findFeeRule(ctx.config.sourceFees, "");
  std::string note;
  if (rule) {
    const SourceFee& fee = ctx.config.sourceFees[*rule];
    note = "출처 칸이 없어 모든 후원에 「" + fee.label + "」 차감률 " + percentNumberText(fee.deductPct) +
           "%를 적용했어요. 열 지정에서 출처 칸을 골라 주세요";
  } else {
    note = "출처 칸이 없어 출처별 차감을 하지 않았어요. 열 지정에서 출처 칸을 골라 주세요";
  }
  return {{"출처없음", "(출처 칸)", revenue.grossKrw, note}};
}

// Performers without donations are reported too, with their own wording. Sorting makes the order
// independent of the import.
std::vector<SettlementCheck> excludedChecks(const SettlementContext& ctx) {
  std::vector<SettlementCheck> checks;
  if (!ctx.inputs.excluded) return checks;
  std::vector<std::string> names;
  for (const auto& [name, tally] : *ctx.inputs.excluded) names.push_back(name);
  sortByCollation(names, [](const std::string& n) { return n; });
  for (const auto& name : names) {
    // The pointer cannot be null, since the names were collected from this same map.
    const PerformerTally& tally = *ctx.inputs.excluded->find(name);
    std::int64_t krw = ctx.won(tally.units);
    std::string note =
        tally.count > 0 || tally.units != 0
            ? "이 정산에서 뺀 출연자예요. 후원 " + groupedDigits(tally.count) + "건 · " + wonText(krw) + "은 매출 · 지급 · 이체에 넣지 않았어요"
            : "이 정산에서 뺀 출연자예요. 고른 회차에 후원은 없고, MC비 · 상금 · 이체에도 넣지 않았어요";
    checks.push_back({"출연자제외", name, krw, note});
  }
  return checks;
}

// Reports revenue that no table row shows. With 1,000 revenue units and 900 in the table, the note
// speaks of 100 units, written as 원 when a unit is worth 1 won and as 개 otherwise.
std::vector<SettlementCheck> outsideTableCheck(const SettlementContext& ctx, const RevenueOutcome& revenue) {
  if (revenue.revenueUnits == revenue.tableUnits) return {};
  std::int64_t outside = revenue.revenueUnits - revenue.tableUnits;
  std::string unit = ctx.config.unitKrw == 1 ? "원" : "개";
  return {{"집계제외", "(표 밖)", ctx.won(outside),
           "후원 " + groupedDigits(outside) + unit + "이 BJ 표에 없어요(대표·미지정 포함 설정). 매출에는 넣었어요"}};
}

// Row totals cover the performers' payouts. Agency fees exist only on the recipients, so they are
// added in a second loop that skips recipients of other kinds.
SettlementSummary summarize(const SettlementContext& ctx, const RevenueOutcome& revenue, const std::vector<SettlementRow>& rows,
                            const std::vector<Recipient>& recipients) {
  SettlementSummary s;
  s.revenueUnits = revenue.revenueUnits;
  s.revenueGrossKrw = revenue.grossKrw;
  s.revenueNetKrw = revenue.netKrw;
  // Basis points to percent, keeping fractions: 6550 gives 65.5.
  s.companyNetPct = static_cast<double>(ctx.seasonCodeBp) / 100;
  s.companyReceiptKrw = revenue.receiptKrw;
  s.codeGroups = revenue.codeGroups;
  for (const auto& row : rows) {
    s.payoutPreTaxTotal += row.preTaxKrw;
    s.mcFeeTotal += row.mcFeeKrw;
    s.vatTotal += row.vatKrw;
    s.withholdingTotal += row.incomeTax + row.localTax;
    s.netTransferTotal += row.netPay;
    s.prizeTotal += row.prizeTotal;
    s.companyShareTotal += row.companyShareKrw;
  }
  for (const auto& r : recipients) {
    if (r.kind != "agency") continue;
    s.agencyFeeTotal += r.agencyFeeKrw;
    // VAT is paid on top of the fee and withholding is taken off it. A fee of 100,000 with 10,000
    // VAT transfers 110,000; with 3,300 withheld instead it transfers 96,700.
    std::int64_t feeVat = r.taxMode == TaxMode::vat10 ? vatOf(r.agencyFeeKrw) : 0;
    std::int64_t feeTax = r.taxMode == TaxMode::withholding33 ? withholdingOf(r.agencyFeeKrw, *ctx.taxRule).total() : 0;
    s.vatTotal += feeVat;
    s.withholdingTotal += feeTax;
    s.netTransferTotal += r.agencyFeeKrw + feeVat - feeTax;
  }
  s.expenses = cleanedMoneyLines(ctx.config.expenses);
  for (const auto& e : s.expenses) s.expenseTotal += e.amount;
  s.unownedKrw = ctx.won(std::max<std::int64_t>(0, ctx.inputs.unownedUnits.value_or(0)));
  // Payouts count before tax, so VAT and withholding do not touch the profit. A receipt of
  // 1,000,000 less 600,000 payouts, 50,000 agency fees and 150,000 expenses leaves 200,000, a
  // margin of 20 percent.
  s.profitKrw = s.companyReceiptKrw - s.payoutPreTaxTotal - s.agencyFeeTotal - s.expenseTotal;
  // With no positive receipt the margin keeps its initial value, which also avoids dividing by
  // zero.
  if (s.companyReceiptKrw > 0) s.marginPct = static_cast<double>(s.profitKrw) / static_cast<double>(s.companyReceiptKrw) * 100;
  if (revenue.p2p) {
    s.p2p = revenue.p2p;
    // The saving can only be filled in now, because it is worked out from recipients that did not
    // exist when revenue was computed.
    s.p2p->agencyFeeSavedKrw = agencyFeeSaved(recipients);
  }
  return s;
}

}  // namespace

SettlementResult computeSettlement(const DonationSummary& summary, const BjRules& rules, const SeasonConfig& config, const PayoutInputs& inputs) {
  SettlementContext ctx(config, rules, inputs);
  std::vector<const GroupTotal*> groups;
  // Holds pointers into summary.groups, so the summary must stay unchanged for the whole call.
  for (const auto& g : summary.groups)
    if (!ctx.isExcluded(g.name)) groups.push_back(&g);

  RevenueOutcome revenue = computeRevenue(ctx, groups);
  McFeeOutcome mcFees = computeMcFees(ctx, revenue);

  SettlementResult result;
  result.config = config;
  result.checks = sourceColumnCheck(ctx, revenue);
  result.checks.insert(result.checks.end(), mcFees.checks.begin(), mcFees.checks.end());
  ComputedRows rows = computeRows(ctx, groups, revenue, mcFees, result.checks);
  result.rows = std::move(rows.rows);
  auto excluded = excludedChecks(ctx);
  result.checks.insert(result.checks.end(), excluded.begin(), excluded.end());
  auto outside = outsideTableCheck(ctx, revenue);
  result.checks.insert(result.checks.end(), outside.begin(), outside.end());

  // Relies on result.rows still being in the order computeRows produced; sorting the rows before
  // this point would pair them with the wrong agencies.
  result.recipients = buildRecipients(ctx, result.rows, rows.agencies);
  auto recipientChecks = annotateRecipients(result.recipients);
  result.checks.insert(result.checks.end(), recipientChecks.begin(), recipientChecks.end());
  auto tax = taxChecks(result.recipients, result.rows);
  result.checks.insert(result.checks.end(), tax.begin(), tax.end());

  // Left unset when nobody is excluded, and the JSON then has no such key.
  if (!ctx.excluded.empty()) {
    std::vector<std::string> names(ctx.excluded.begin(), ctx.excluded.end());
    sortByCollation(names, [](const std::string& n) { return n; });
    result.excluded = std::move(names);
  }
  result.summary = summarize(ctx, revenue, result.rows, result.recipients);
  return result;
}

}  // namespace moasem
