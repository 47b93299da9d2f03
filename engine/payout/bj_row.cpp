/*
 * Computes one settlement row, from the donated units to the transfer, the company's share, and
 * the remarks and checks that go with them. computeBjRow works in numbered steps that build on
 * each other: the share feeds pre-tax pay, that and the tax base lead to net pay, and the agency
 * fee and the company's share come last. Season-wide data comes in through the context, and the
 * row's own units and receipt through the subject. The two list helpers prepare the supports,
 * deductions and rank prizes that the totals are summed from.
 */
#include "engine/payout/bj_row.h"

#include "base/text.h"
#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "engine/payout/payout_labels.h"
#include "engine/payout/round_label.h"
#include "engine/payout/source_lines.h"

namespace moasem {

// Labels are trimmed before the test, so a line of 0 won with a blank label is dropped. A labelled
// 0 stays, and so does an amount without a label.
std::vector<MoneyLine> cleanedMoneyLines(const std::vector<MoneyLine>& lines) {
  std::vector<MoneyLine> out;
  for (const auto& line : lines) {
    MoneyLine clean{trim(line.label), line.amount};
    if (clean.amount == 0 && clean.label.empty()) continue;
    out.push_back(std::move(clean));
  }
  return out;
}

// Gives one line per round in which the name holds a title with a prize, so the same title in two
// rounds pays twice. Titles are trimmed before the prize lookup; one with no prize, or a prize of
// 0, adds nothing. A blank round leaves only the title in the label.
std::vector<MoneyLine> rankPrizeLines(const SettlementContext& ctx, const std::string& name) {
  std::vector<MoneyLine> out;
  if (!ctx.inputs.roundRanks) return out;
  for (const auto& [round, ranks] : ctx.rankRounds) {
    const std::string* title = ranks->find(name);
    if (!title) continue;
    std::string key = trim(*title);
    const std::int64_t* prize = ctx.prizeByTitle.find(key);
    if (!prize || *prize == 0) continue;
    std::string label = trimView(*round).empty() ? key + " 상금" : normalizedRoundLabel(*round) + " " + key + " 상금";
    out.push_back({std::move(label), *prize});
  }
  return out;
}

namespace {

std::int64_t sumOf(const std::vector<MoneyLine>& lines) {
  std::int64_t sum = 0;
  for (const auto& l : lines) sum += l.amount;
  return sum;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

}  // namespace

RowOutcome computeBjRow(const SettlementContext& ctx, const RowSubject& subject, const McFeeOutcome& mcFees) {
  const SeasonConfig& config = ctx.config;
  RowOutcome out;
  SettlementRow& row = out.row;
  bool saved = subject.receipt && subject.receipt->savedRule;
  // The receipt's rule is used if it has one, otherwise the rule is looked up by name.
  const BjRule& rule = subject.receipt && subject.receipt->rule ? *subject.receipt->rule
                                                                : ctx.ruleOf(subject.name, subject.isRepresentative || subject.isUnassigned, &saved);
  row.name = subject.name;
  row.isRepresentative = subject.isRepresentative;
  row.isUnassigned = subject.isUnassigned;
  row.isMcOnly = subject.isMcOnly;
  row.shareBasis = config.shareBasis;

  // 1–3: basis, rate and share.
  row.basis = subject.isMcOnly || rule.basis == PayBasis::none ? PayBasis::none : PayBasis::amount;
  // On fixed pay the quantity, rate and share all stay 0, so the row is paid from MC fee, supports
  // and deductions alone.
  bool byAmount = row.basis == PayBasis::amount;
  row.quantity = byAmount ? subject.units : 0;
  row.donationCount = byAmount ? subject.count : 0;
  row.grossKrw = ctx.won(row.quantity);
  row.basisLabel = !byAmount ? "고정(후원 연동 없음)" : (config.unitKrw == 1 ? "후원 금액" : "후원하트");
  double ratePct = 0;
  if (rule.ratePct) {
    row.rateFrom = RateFrom::bj;
    ratePct = *rule.ratePct;
  } else if (config.defaultRatePct) {
    row.rateFrom = RateFrom::season;
    ratePct = *config.defaultRatePct;
  }
  row.ruleSource = row.rateFrom == RateFrom::bj ? "saved" : "default";
  // The share is computed in basis points, and the shown rate is converted back from them (12.5%
  // is 1250, then 12.5 again), so the text matches the rate really used.
  std::int64_t rateBp = byAmount ? basisPoints(ratePct) : 0;
  row.ratePct = static_cast<double>(rateBp) / 100;
  if (byAmount && config.shareBasis == ShareBasis::gross) {
    row.baseKrw = row.grossKrw;
    row.shareKrw = ceilShare(row.grossKrw, rateBp);
  } else if (byAmount) {
    Wide exactNet = 0;
    // Prepared lines are used only together with the receipt, which holds their exact total.
    // Otherwise the lines are worked out here, and a subject without source tallies is treated as
    // a single source with all its units.
    if (subject.netLines && subject.receipt) {
      row.sourceLines = std::move(*subject.netLines);
      exactNet = subject.receipt->exactNet;
    } else {
      SourceTallies single;
      if (!subject.sources || subject.sources->empty()) single.set("", SourceTally{subject.units, 0, subject.count});
      NetLines lines = netLinesOf(single.empty() ? *subject.sources : single, config, ctx.feeRules);
      row.sourceLines = std::move(lines.lines);
      exactNet = lines.exactNet;
    }
    // Base and share are each rounded once from the exact net amount. An exact net of 10.5 won
    // shows a base of 11; at 50% the share is 5.25, so 5, while half of the rounded base would
    // have given 6.
    row.baseKrw = halfUpDivide(exactNet, kFullBp);
    row.shareKrw = halfUpDivide(exactNet * rateBp, kFullBpSquared);
  }

  // 4–5: agency and tax mode.
  row.agency = trim(rule.agency);
  // An agency name that the season does not know leaves this null. The row then falls back to
  // individual payment in tax mode, payee and account, and the check below reports it.
  const Agency* agency = ctx.agencyNamed(rule.agency);
  out.agency = agency;
  if (!row.agency.empty() && !agency)
    out.checks.push_back({"엔터미등록", row.name, 0, "「" + row.agency + "」 엔터가 시즌 설정에 없어서 개인 지급으로 계산했어요"});
  // The agency's tax mode overrides the broadcaster's own, which counts only on individual
  // payment.
  row.taxMode = agency ? agency->taxMode : rule.taxMode.value_or(config.defaultTaxMode);
  row.taxModeLabel = std::string(taxModeLabel(row.taxMode));

  // 6–7: MC fee, prizes, round support, supports and deductions.
  if (const McFeeTotal* mc = mcFees.byName.find(row.name)) {
    row.mcFeeKrw = mc->amountKrw;
    row.mcFeeNote = mc->note;
  }
  // Prizes are kept separately for the remark and also appended to the supports, so supportTotal
  // already contains prizeTotal. Supports of 50,000 and a prize of 100,000 give 150,000; adding
  // prizeTotal again would pay the prize twice.
  row.prizes = rankPrizeLines(ctx, row.name);
  row.prizeTotal = sumOf(row.prizes);
  row.supports = cleanedMoneyLines(rule.supports);
  row.supports.reserve(row.supports.size() + row.prizes.size() + 1);
  row.supports.insert(row.supports.end(), row.prizes.begin(), row.prizes.end());
  // Paid per appearance and only on the amount basis: 30,000 won for 3 rounds adds one line of
  // 90,000. The product is formed in the wide type and clamped, so it cannot overflow. It has to
  // be appended before supportTotal is summed.
  if (config.roundSupportKrw && *config.roundSupportKrw > 0 && byAmount && ctx.inputs.appearances) {
    const std::int64_t* n = ctx.inputs.appearances->find(row.name);
    if (n && *n > 0) row.supports.push_back({ctx.roundSupportLabel(*n), clampToInt64(Wide{*config.roundSupportKrw} * *n)});
  }
  row.supportTotal = sumOf(row.supports);
  row.deductions = cleanedMoneyLines(rule.deductions);
  row.deductionTotal = sumOf(row.deductions);

  // 8–11: pre-tax pay, taxes, net pay.
  row.preTaxKrw = row.shareKrw + row.mcFeeKrw + row.supportTotal - row.deductionTotal;
  // Deductions never lower the tax base, and supports count for every mode except VAT. Share
  // 1,000,000, MC fee 100,000, supports 50,000 and deductions 200,000 make 950,000 pre-tax; the
  // base is 1,100,000 under VAT and 1,150,000 otherwise.
  row.taxableKrw = row.shareKrw + row.mcFeeKrw + (row.taxMode == TaxMode::vat10 ? 0 : row.supportTotal);
  if (row.taxMode == TaxMode::withholding33) {
    WithholdingTax tax = withholdingOf(row.taxableKrw, *ctx.taxRule);
    row.incomeTax = tax.incomeTax;
    row.localTax = tax.localTax;
  } else if (row.taxMode == TaxMode::vat10) {
    row.vatKrw = vatOf(row.taxableKrw);
  }
  // VAT is added to the transfer and withholding is taken off. The result may be negative when
  // deductions exceed the pay.
  row.netPay = row.preTaxKrw + row.vatKrw - row.incomeTax - row.localTax;

  // 12–13: payee and agency fee.
  row.payee = agency ? trim(agency->name) : row.name;
  row.account = agency ? agency->account : rule.account;
  row.bizNo = agency ? agency->bizNo : rule.bizNo;
  row.note = rule.note.value_or("");
  // An agency that bears the broadcaster's own name is not a third party: its tax mode and account
  // apply, but no fee is charged.
  bool feeMember = agency && row.payee != row.name;
  std::int64_t p2pUnits = subject.receipt && byAmount ? subject.receipt->p2pUnits : 0;
  row.p2pKrw = ctx.p2pApplies ? ctx.won(p2pUnits) : 0;
  if (feeMember) {
    // The broadcaster's fee goes before the agency's, and the agency's before the season default;
    // agencyFeeFrom records which one was taken.
    double feePct = 0;
    if (rule.agencyFeePct) {
      feePct = *rule.agencyFeePct;
      row.agencyFeeFrom = "bj";
    } else if (agency->feePct) {
      feePct = *agency->feePct;
      row.agencyFeeFrom = "agency";
    } else {
      feePct = config.defaultAgencyFeePct.value_or(0);
      row.agencyFeeFrom = "season";
    }
    row.agencyFeePct = static_cast<double>(basisPoints(feePct)) / 100;
    // The base may already be net of source fees while the P2P amount is not, so the difference is
    // held at 0: a base of 70,000 with 80,000 of P2P gives no fee.
    row.agencyFeeBaseKrw = ctx.p2pFeeExclusion ? std::max<std::int64_t>(0, row.baseKrw - row.p2pKrw) : row.baseKrw;
    row.agencyFeeShareKrw = agencyFeeOf(row.agencyFeeBaseKrw, row.agencyFeePct);
  }

  // 14: the company's side.
  ExchangeCode code = subject.receipt ? subject.receipt->code : exchangeCodeOf(ctx, rule);
  row.codePct = static_cast<double>(code.bp) / 100;
  row.codeFrom = code.from;
  // Without a receipt the company received nothing for this row, so its share is the pay and the
  // agency fee with a minus sign.
  row.companyReceiptKrw = subject.receipt ? receiptOfGroup(ctx, *subject.receipt) : 0;
  row.companyShareKrw = row.companyReceiptKrw - row.preTaxKrw - row.agencyFeeShareKrw;

  // 15: remarks.
  auto& notes = row.autoNotes;
  if (byAmount && row.rateFrom == RateFrom::season) notes.push_back(ctx.seasonRateNote);
  if (byAmount && row.rateFrom == RateFrom::unset) notes.push_back("지급률 미정 (0%로 계산)");
  if (row.prizeTotal != 0) notes.push_back("직급 상금 " + groupedDigits(row.prizeTotal) + "원 포함");
  if (ctx.inputs.assigned)
    if (const AssignedTally* a = ctx.inputs.assigned->find(row.name); a && a->count > 0)
      notes.push_back("주인 없는 후원 " + groupedDigits(a->count) + "건 " + groupedDigits(ctx.won(a->units)) + "원 지정");
  if (ctx.inputs.merged)
    if (const MergedAlias* m = ctx.inputs.merged->find(row.name); m && !m->names.empty())
      notes.push_back("같은 사람 " + joined(m->names, " · ") + " 후원 " + groupedDigits(m->count) + "건 " + groupedDigits(ctx.won(m->units)) +
                      "원 합침");
  if (feeMember) notes.push_back(ctx.agencyPaymentNote(*agency));
  if (feeMember && row.agencyFeeBaseKrw < row.baseKrw)
    notes.push_back("P2P 사이트 후원 " + groupedDigits(row.baseKrw - row.agencyFeeBaseKrw) + "원은 엔터피 없음");
  // A missing account matters only when money is due and goes straight to the broadcaster; a fee
  // member is paid through the agency's account.
  if (!feeMember && row.netPay > 0 && trimView(row.account).empty()) notes.push_back("계좌 미입력");
  if (row.netPay < 0) notes.push_back("공제 초과 · " + groupedDigits(-row.netPay) + "원 회수 필요");

  // 16: checks.
  if (byAmount && row.rateFrom == RateFrom::unset)
    out.checks.push_back({"요율미설정", row.name, row.shareKrw, "지급률을 아직 정하지 않아 0%로 계산했어요"});
  if (row.netPay < 0)
    out.checks.push_back({"지급음수", row.name, row.netPay, "공제가 지급액보다 커서 " + groupedDigits(-row.netPay) + "원을 돌려받아야 해요"});
  // Uses the subject's units, not row.quantity, which would be 0 on fixed pay.
  if (row.isUnassigned)
    out.checks.push_back({"미지정후원", row.name, ctx.won(subject.units), "참여 BJ가 비어 있는 후원이에요. 지급 대상을 정해 주세요"});
  return out;
}

}  // namespace moasem
