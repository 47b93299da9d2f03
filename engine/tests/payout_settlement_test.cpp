/*
 * Runs computeSettlement on small hand-built seasons and compares the outcome with won amounts
 * worked out by hand. A test fills a SeasonConfig and BjRules, sometimes PayoutInputs for facts
 * the donation table does not carry, and looks up rows and recipients by name. Money runs from
 * donations to a base, then to the BJ's share, supports and deductions, tax, and finally the
 * transfer to the BJ or the agency. In parallel the company's receipt, the agency and MC fees and
 * the profit are summed for the season. Expected values are exact, so a change in rounding or in
 * the order of steps shows up as a difference of a won or more.
 */
#include <gtest/gtest.h>

#include "engine/payout/compute_settlement.h"
#include "payout_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

// The whole chain for one BJ: 1,001 hearts are 100,100 won, and 33.3 % of that is 33,333.3,
// rounded up to 33,334. Adding 30,000 of support and taking off 10,000 gives 53,334 before tax.
// Tax is taken on 63,334, because the deduction does not lower the taxable amount: 1,900 plus 190.
// The transfer is 53,334 − 2,090 = 51,244.
TEST(PayoutSettlement, WorkedExampleToTheWon) {
  SeasonConfig config = pandaConfig(60);
  BjRules rules;
  BjRule a = rateRule(33.3, TaxMode::withholding33);
  a.supports = {{"지원금", 30000}};
  a.deductions = {{"장비", 10000}};
  a.account = "국민 · 123456-01-234567 · 가나다";
  rules.set("A", a);
  SettlementResult r = computeSettlement(summaryOf({group("A", 1001)}), rules, config);

  const SettlementRow& row = rowNamed(r, "A");
  EXPECT_EQ(row.grossKrw, 100100);
  EXPECT_EQ(row.shareKrw, 33334);
  EXPECT_EQ(row.preTaxKrw, 53334);
  EXPECT_EQ(row.taxableKrw, 63334);
  EXPECT_EQ(row.incomeTax, 1900);
  EXPECT_EQ(row.localTax, 190);
  EXPECT_EQ(row.netPay, 51244);
  EXPECT_EQ(row.ratePct, 33.3);
  EXPECT_EQ(row.rateFrom, RateFrom::bj);
  EXPECT_EQ(row.basisLabel, "후원하트");
  EXPECT_EQ(row.companyReceiptKrw, 60060);
  // The company's part is measured against the pay before tax: withheld tax still counts as paid
  // out, so the 2,090 won do not appear as profit.
  EXPECT_EQ(row.companyShareKrw, 60060 - 53334);
  EXPECT_EQ(r.summary.companyReceiptKrw, 60060);
  EXPECT_EQ(r.summary.profitKrw, 6726);
  EXPECT_EQ(r.summary.netTransferTotal, 51244);
  EXPECT_EQ(r.summary.withholdingTotal, 2090);
  ASSERT_EQ(r.recipients.size(), 1u);
  EXPECT_EQ(r.recipients[0].transferKrw, 51244);
  EXPECT_EQ(r.recipients[0].kind, "individual");
  ASSERT_TRUE(r.summary.marginPct.has_value());
  EXPECT_NEAR(*r.summary.marginPct, 6726.0 / 60060 * 100, 1e-9);
}

// Won-based season on the net basis with two deduction rules. The first takes 10 % from the source
// 계좌; the second has an empty source list and takes 20 % from whatever no other rule names. Tests
// that reuse it replace sourceFees when they need other deductions.
SeasonConfig netConfig() {
  SeasonConfig c;
  c.platform = PlatformId::youtube;
  c.unitKrw = 1;
  c.shareBasis = ShareBasis::net;
  c.companyNetPct = 100;
  c.sourceFees = {{"account", "계좌 후원", {"계좌"}, 10, 0, false}, {"platform", "웹후원", {}, 20, 0, false}};
  return c;
}

// Net lines must add up to the rounded total. 12,345 less 10 % is 11,110.5 and 50,001 less 20 % is
// 40,000.8, together 51,111.3, so 51,111. Cutting both lines leaves 51,110, and the missing won
// goes to the larger remainder, giving 11,110 and 40,001. The share is 55 % of 51,111 = 28,111.05,
// rounded to 28,111.
TEST(PayoutSettlement, NetBasisExampleToTheWon) {
  BjRules rules;
  rules.set("B", rateRule(55));
  SettlementResult r = computeSettlement(summaryOf({group("B", {{"계좌", 12345}, {"투네이션", 50001}}, 0)}), rules, netConfig());
  // counts: 3 and 7 donations do not matter at 0 won per donation; the group helper gives them 0.
  const SettlementRow& row = rowNamed(r, "B");
  EXPECT_EQ(row.basisLabel, "후원 금액");
  EXPECT_EQ(row.baseKrw, 51111);
  ASSERT_EQ(row.sourceLines.size(), 2u);
  EXPECT_EQ(row.sourceLines[0].label, "계좌 후원");
  EXPECT_EQ(row.sourceLines[0].netKrw, 11110);
  EXPECT_EQ(row.sourceLines[1].label, "웹후원");
  EXPECT_EQ(row.sourceLines[1].netKrw, 40001);
  EXPECT_EQ(row.shareKrw, 28111);
  EXPECT_EQ(r.summary.revenueGrossKrw, 62346);
  EXPECT_EQ(r.summary.revenueNetKrw, 51111);
  EXPECT_EQ(r.summary.companyReceiptKrw, 51111);
}

// The same 33,333.3 won share comes out as 33,334 on the gross basis and 33,333 on the net basis.
// Without source rules nothing is deducted, so the rounding direction is the only difference
// between the two results.
TEST(PayoutSettlement, GrossRoundsUpNetRoundsHalfUp) {
  BjRules rules;
  rules.set("A", rateRule(33.3));
  SeasonConfig gross = pandaConfig(100);
  SeasonConfig net = gross;
  net.shareBasis = ShareBasis::net;
  EXPECT_EQ(rowNamed(computeSettlement(summaryOf({group("A", 1001)}), rules, gross), "A").shareKrw, 33334);
  EXPECT_EQ(rowNamed(computeSettlement(summaryOf({group("A", 1001)}), rules, net), "A").shareKrw, 33333);
}

// Negative pay is kept as a debt instead of being cut to zero: 50 % of 100,000 won is 50,000, less
// an 80,000 advance leaves −30,000. The sign carries through to the recipient's transfer, while
// the texts state the amount to recover as a positive number.
TEST(PayoutSettlement, DeductionsAboveThePayAreRecovered) {
  BjRules rules;
  BjRule a = rateRule(50);
  a.deductions = {{"선지급", 80000}};
  rules.set("A", a);
  SettlementResult r = computeSettlement(summaryOf({group("A", 1000)}), rules, pandaConfig());
  const SettlementRow& row = rowNamed(r, "A");
  EXPECT_EQ(row.netPay, -30000);
  EXPECT_EQ(row.autoNotes.back(), "공제 초과 · 30,000원 회수 필요");
  const Recipient& rec = recipientNamed(r, "A");
  EXPECT_EQ(rec.transferKrw, -30000);
  EXPECT_EQ(rec.autoNotes, std::vector<std::string>{"회수 필요 (공제 초과)"});
  ASSERT_EQ(r.checks.size(), 1u);
  EXPECT_EQ(r.checks[0], (SettlementCheck{"지급음수", "A", -30000, "공제가 지급액보다 커서 30,000원을 돌려받아야 해요"}));
}

TEST(PayoutSettlement, FixedPayTaxBaseByMode) {
  struct Case {
    TaxMode mode;
    std::int64_t taxable, vat, withheld, net;
  };
  // With no pay tied to donations, the support alone is taxed according to the mode. Withholding
  // takes 3,000 + 300 from 100,000. Under VAT the fixed support is outside the taxable amount, so
  // no VAT is added and 100,000 is paid as it stands.
  for (auto c : std::vector<Case>{
           {TaxMode::withholding33, 100000, 0, 3300, 96700}, {TaxMode::vat10, 0, 0, 0, 100000}, {TaxMode::none, 100000, 0, 0, 100000}}) {
    BjRules rules;
    BjRule a;
    a.basis = PayBasis::none;
    a.taxMode = c.mode;
    a.supports = {{"고정 지원", 100000}};
    rules.set("A", a);
    // Held by value because the settlement is a temporary that ends with this statement; a
    // reference into it would dangle in the checks below.
    const SettlementRow row = rowNamed(computeSettlement(summaryOf({group("A", 5000)}), rules, pandaConfig()), "A");
    EXPECT_EQ(row.shareKrw, 0);
    // The 5,000 donated hearts are not counted in the row, since its basis ignores donations.
    EXPECT_EQ(row.quantity, 0);
    EXPECT_EQ(row.basisLabel, "고정(후원 연동 없음)");
    EXPECT_EQ(row.preTaxKrw, 100000);
    EXPECT_EQ(row.taxableKrw, c.taxable);
    EXPECT_EQ(row.vatKrw, c.vat);
    EXPECT_EQ(row.incomeTax + row.localTax, c.withheld);
    EXPECT_EQ(row.netPay, c.net);
  }
}

// Members of one agency are grouped by their fee percent, and the fee is worked out once per
// group: A and B together 200,200 × 10 % = 20,020, C alone 20,100 × 15 % = 3,015. The agency
// receives its members' shares plus both fees in a single transfer.
TEST(PayoutSettlement, AgencyFeePartsPerMemberPercent) {
  SeasonConfig config = pandaConfig(100);
  Agency agency;
  agency.name = "하늘엔터";
  agency.feePct = 10;
  agency.account = "신한 · 110-123-456789 · 하늘";
  config.agencies = {agency};
  BjRules rules;
  for (const char* name : {"A", "B", "C"}) {
    BjRule r = rateRule(50);
    // The surrounding spaces are deliberate input: the name must still match the registered agency
    // after trimming.
    r.agency = " 하늘엔터 ";
    rules.set(name, r);
  }
  // C's own percent takes precedence over the agency's 10 %. It is set through find, so the rule
  // has to be stored by the loop first.
  rules.find("C")->agencyFeePct = 15;
  // fee bases are the gross donations: A and B 100,100 won, C 20,100 won
  SettlementResult r = computeSettlement(summaryOf({group("A", 1001), group("B", 1001), group("C", 201)}), rules, config);
  const Recipient& rec = recipientNamed(r, "하늘엔터");
  EXPECT_EQ(rec.kind, "agency");
  EXPECT_EQ(rec.members, (std::vector<std::string>{"A", "B", "C"}));
  ASSERT_EQ(rec.agencyFeeParts.size(), 2u);
  EXPECT_EQ(rec.agencyFeeParts[0].pct, 10);
  EXPECT_EQ(rec.agencyFeeParts[0].baseKrw, 200200);
  EXPECT_EQ(rec.agencyFeeParts[0].feeKrw, 20020);
  EXPECT_EQ(rec.agencyFeeParts[0].members, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(rec.agencyFeeParts[1].pct, 15);
  EXPECT_EQ(rec.agencyFeeParts[1].baseKrw, 20100);
  EXPECT_EQ(rec.agencyFeeParts[1].feeKrw, 3015);
  EXPECT_EQ(rec.agencyFeePct, 10);  // stays the agency's own percent
  EXPECT_EQ(rec.agencyFeeKrw, 23035);
  EXPECT_EQ(rec.preTaxKrw, 50050 + 50050 + 10050);
  EXPECT_EQ(rec.transferKrw, 50050 + 50050 + 10050 + 23035);
  EXPECT_EQ(rec.autoNotes.front(), "소속 3명 합산");
  EXPECT_EQ(rowNamed(r, "C").agencyFeeFrom, "bj");
  EXPECT_EQ(rowNamed(r, "A").agencyFeeFrom, "agency");
  // For a member paid through the agency the row shows the agency's account, since that is where
  // the money goes.
  EXPECT_EQ(rowNamed(r, "A").account, agency.account);
  EXPECT_EQ(r.summary.agencyFeeTotal, 23035);
  EXPECT_EQ(r.summary.profitKrw, 220300 - 110150 - 23035);
}

// The member's rule is the same in the three cases, so the agency's tax mode alone decides the
// outcome, for the member's share and for the fee. VAT is added on top, 10 % of 50,000 and of
// 10,000. Withholding is taken off: 1,500 + 150 from the share and 300 + 30 from the fee.
TEST(PayoutSettlement, AgencyFeeUnderWithholdingAndVat) {
  struct Case {
    TaxMode mode;
    std::int64_t vat, withheld, transfer;
  };
  // member share 50,000 won, fee 10 % of the 100,000 won base = 10,000 won
  for (auto c : std::vector<Case>{{TaxMode::none, 0, 0, 50000 + 10000},
                                  {TaxMode::vat10, 5000 + 1000, 0, 55000 + 11000},
                                  {TaxMode::withholding33, 0, 1650 + 330, 48350 + 9670}}) {
    SeasonConfig config = pandaConfig(100);
    Agency agency;
    agency.name = "E";
    agency.feePct = 10;
    agency.taxMode = c.mode;
    agency.account = "국민 · 123456-01-234567 · 이";
    config.agencies = {agency};
    BjRules rules;
    BjRule a = rateRule(50);
    a.agency = "E";
    rules.set("A", a);
    SettlementResult r = computeSettlement(summaryOf({group("A", 1000)}), rules, config);
    const Recipient& rec = recipientNamed(r, "E");
    EXPECT_EQ(rec.vatKrw, c.vat);
    EXPECT_EQ(rec.withholdingKrw, c.withheld);
    EXPECT_EQ(rec.transferKrw, c.transfer);
    EXPECT_EQ(r.summary.netTransferTotal, c.transfer);
  }
}

// An agency name missing from the season settings must not hold up the pay: the BJ becomes the
// payee as an individual, and a check names the agency that was not found.
TEST(PayoutSettlement, UnregisteredAgencyIsPaidDirectly) {
  BjRules rules;
  BjRule a = rateRule(50);
  a.agency = "없는엔터";
  a.account = "국민 · 123456-01-234567 · 가";
  rules.set("A", a);
  SettlementResult r = computeSettlement(summaryOf({group("A", 1000)}), rules, pandaConfig());
  EXPECT_EQ(rowNamed(r, "A").payee, "A");
  EXPECT_EQ(recipientNamed(r, "A").kind, "individual");
  ASSERT_FALSE(r.checks.empty());
  EXPECT_EQ(r.checks[0], (SettlementCheck{"엔터미등록", "A", 0, "「없는엔터」 엔터가 시즌 설정에 없어서 개인 지급으로 계산했어요"}));
}

TEST(PayoutSettlement, McFeeForSomeoneOutsideTheFile) {
  SeasonConfig config = pandaConfig(100);
  // Names are trimmed before matching, so the first two entries merge into one person with 5,005 +
  // 1,001 won. The entry of only spaces has nobody to pay: its 2 %, 2,002 won, becomes a check and
  // stays out of mcFeeTotal. A is already in the table, so the fee lands on A's own row.
  config.mcFees = {{"사회자", 5, ShareBasis::gross}, {"사회자 ", 1, ShareBasis::gross}, {" ", 2, ShareBasis::gross}, {"A", 10, ShareBasis::gross}};
  BjRules rules;
  rules.set("A", rateRule(50));
  SettlementResult r = computeSettlement(summaryOf({group("A", 1001)}), rules, config);
  const SettlementRow& mc = rowNamed(r, "사회자");
  EXPECT_TRUE(mc.isMcOnly);
  EXPECT_EQ(mc.basis, PayBasis::none);
  EXPECT_EQ(mc.mcFeeKrw, 5005 + 1001);
  EXPECT_EQ(mc.mcFeeNote, "총 후원 100,100원 × 5% + 총 후원 100,100원 × 1%");
  EXPECT_EQ(mc.preTaxKrw, 6006);
  EXPECT_EQ(r.checks.front(), (SettlementCheck{"MC대상없음", "(이름 없음)", 2002, "MC비 2%를 받을 사람이 비어 있어요. 이름을 넣어 주세요"}));
  EXPECT_EQ(rowNamed(r, "A").mcFeeKrw, 10010);  // a BJ of the table gets no second row
  EXPECT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.summary.mcFeeTotal, 6006 + 10010);
}

// Revenue follows revenueUnits, not the sum of the rows. The gap of 1,500 − 1,000 hearts is 50,000
// won; it adds to the company's receipt at the season code, 150,000 × 60 % = 90,000, and is
// reported in a check.
TEST(PayoutSettlement, DonationsOutsideTheTableStillCountAsRevenue) {
  BjRules rules;
  rules.set("A", rateRule(50));
  PayoutInputs inputs;
  inputs.revenueUnits = 1500;  // 500 hearts of ownerless donations left out of the table
  SettlementResult r = computeSettlement(summaryOf({group("A", 1000)}), rules, pandaConfig(60), inputs);
  EXPECT_EQ(r.summary.revenueGrossKrw, 150000);
  EXPECT_EQ(r.summary.companyReceiptKrw, 90000);
  bool found = false;
  for (const auto& c : r.checks)
    if (c.type == "집계제외") {
      found = true;
      EXPECT_EQ(c, (SettlementCheck{"집계제외", "(표 밖)", 50000, "후원 500개이 BJ 표에 없어요(대표·미지정 포함 설정). 매출에는 넣었어요"}));
    }
  EXPECT_TRUE(found);
}

// A's code of 65 comes from its own rule, B's 70 from the agency and C's 60 from the season. Only
// codes other than the season's form entries in codeGroups, which is why there are two for three
// BJs, and the season's receipt is the sum over the three codes.
TEST(PayoutSettlement, ExchangeCodesPerBjAndAgency) {
  SeasonConfig config = pandaConfig(60);
  Agency agency;
  agency.name = "E";
  agency.codePct = 70;
  config.agencies = {agency};
  BjRules rules;
  BjRule a = rateRule(50);
  a.codePct = 65;
  rules.set("A", a);
  BjRule b = rateRule(50);
  b.agency = "E";
  rules.set("B", b);
  rules.set("C", rateRule(50));
  SettlementResult r = computeSettlement(summaryOf({group("A", 1001), group("B", 1001), group("C", 1001)}), rules, config);
  EXPECT_EQ(rowNamed(r, "A").codeFrom, "bj");
  EXPECT_EQ(rowNamed(r, "A").companyReceiptKrw, 65065);
  EXPECT_EQ(rowNamed(r, "B").codeFrom, "agency");
  EXPECT_EQ(rowNamed(r, "B").companyReceiptKrw, 70070);
  EXPECT_EQ(rowNamed(r, "C").codeFrom, "season");
  ASSERT_EQ(r.summary.codeGroups.size(), 2u);
  EXPECT_EQ(r.summary.codeGroups[0].pct, 65);
  EXPECT_EQ(r.summary.codeGroups[0].names, std::vector<std::string>{"A"});
  EXPECT_EQ(r.summary.companyReceiptKrw, 60060 + 65065 + 70070);
}

// On the gross basis with source rules, a pool of another code is exchanged
// from its own net lines, and the rest from the revenue less the pool's
// sources; a group outside the table joins the pool of its code.
TEST(PayoutSettlement, ExchangeCodesWithSourceRules) {
  SeasonConfig config;
  config.platform = PlatformId::chzzk;
  config.unitKrw = 1;
  config.companyNetPct = 60;
  config.sourceFees = {{"account", "계좌 후원", {"계좌"}, 10, 0, false}};
  BjRules rules;
  BjRule a = rateRule(50);
  a.codePct = 70;
  rules.set("A", a);
  rules.set("B", rateRule(50));
  // 대표 has no group in the summary; this rule exists only to give its outside donations code 70,
  // which puts them in A's pool.
  BjRule rep;
  rep.basis = PayBasis::none;
  rep.codePct = 70;
  rules.set("대표", rep);
  PayoutInputs inputs;
  // The total must equal its parts: 1,500 won of A, 1,001 of B and 100 of 대표. The per-source
  // figures below split the same 2,601 won into 1,000 and 1,601.
  inputs.revenueUnits = 2601;
  inputs.revenueBySource.emplace();
  inputs.revenueBySource->set("계좌", SourceTally{1000, 0, 1});
  inputs.revenueBySource->set("기타", SourceTally{1601, 0, 3});
  inputs.revenueByGroup.emplace();
  (*inputs.revenueByGroup)["대표"].set("기타", SourceTally{100, 0, 1});
  DonationSummary summary = summaryOf({group("A", {{"계좌", 1000}, {"기타", 500}}), group("B", {{"기타", 1001}})});
  SettlementResult r = computeSettlement(summary, rules, config, inputs);
  // A: 900 + 500 won net at 70 % = 980; B: 1,001 won at 60 % = 600.6 → 601
  EXPECT_EQ(rowNamed(r, "A").companyReceiptKrw, 980);
  EXPECT_EQ(rowNamed(r, "B").companyReceiptKrw, 601);
  ASSERT_EQ(r.summary.codeGroups.size(), 1u);
  EXPECT_EQ(r.summary.codeGroups[0].names, (std::vector<std::string>{"A", "대표"}));
  // The pool is 70 won above A's own receipt of 980: that is 70 % of the 100 won of 대표, which has
  // no row. What remains for the season code is 2,501 − 1,500 = 1,001 won net.
  EXPECT_EQ(r.summary.codeGroups[0].receiptKrw, 1050);  // (900 + 600) × 70 %
  EXPECT_EQ(r.summary.companyReceiptKrw, 1050 + 601);
  EXPECT_EQ(r.summary.revenueNetKrw, 900 + 1601);
}

// One input for each check type. The blank MC name gives the first; A brings the unknown agency,
// the missing rate and a deduction larger than its pay; the ownerless group and the excluded Z
// follow; B brings the last two. The full list is compared, so a new check type or a changed order
// fails here.
TEST(PayoutSettlement, ChecksInTheStatedOrder) {
  SeasonConfig config = pandaConfig(100);
  config.mcFees = {{"", 1, ShareBasis::gross}};
  BjRules rules;
  BjRule a;  // no rate anywhere
  a.agency = "X";
  a.deductions = {{"선지급", 999999}};
  rules.set("A", a);
  BjRule b = rateRule(50, TaxMode::none);
  rules.set("B", b);  // paid directly, no account, no tax
  GroupTotal unassigned = group("(미지정)", 10);
  unassigned.isUnassigned = true;
  PayoutInputs inputs;
  inputs.excluded = OrderedMap<std::string, PerformerTally>{};
  // Z's tally is 2 donations and 30 hearts, which the note below turns into 3,000 won at 100 won
  // each.
  inputs.excluded->set("Z", PerformerTally{2, 30});
  SettlementResult r = computeSettlement(summaryOf({group("A", 100), group("B", 100), unassigned}), rules, config, inputs);
  EXPECT_EQ(checkTypes(r),
            (std::vector<std::string>{"MC대상없음", "엔터미등록", "요율미설정", "지급음수", "미지정후원", "출연자제외", "계좌없음", "세금확인"}));
  EXPECT_EQ(r.checks[5].note, "이 정산에서 뺀 출연자예요. 후원 2건 · 3,000원은 매출 · 지급 · 이체에 넣지 않았어요");
  EXPECT_EQ(r.excluded, std::vector<std::string>{"Z"});
}

// A blank source matches no named rule, so the catch-all 웹후원 deduction of 20 % applies to the
// whole amount. The check tells the user, because a missing source column would otherwise change
// the pay unnoticed.
TEST(PayoutSettlement, BlankSourcesUnderSourceRules) {
  BjRules rules;
  rules.set("A", rateRule(50));
  SettlementResult r = computeSettlement(summaryOf({group("A", {{"", 1000}})}), rules, netConfig());
  ASSERT_FALSE(r.checks.empty());
  EXPECT_EQ(r.checks[0], (SettlementCheck{"출처없음", "(출처 칸)", 1000,
                                          "출처 칸이 없어 모든 후원에 「웹후원」 차감률 20%를 적용했어요. 열 지정에서 "
                                          "출처 칸을 골라 주세요"}));
}

// A group that brings no per-source figures still has its donations counted
// for the per-donation deduction, in its row and in the revenue alike.
TEST(PayoutSettlement, PerDonationDeductionOfAGroupWithoutSources) {
  // The rule takes 0 % and 10 won per donation, so 10 donations cost 100 of the 1,000 won. The
  // group is filled by hand to have a count but no sources; losing the count would leave the base
  // at 1,000.
  SeasonConfig config = netConfig();
  config.sourceFees = {{"all", "전체", {}, 0, 10, false}};
  GroupTotal a;
  a.name = "A";
  a.totalAmount = 1000;
  a.count = 10;
  BjRules rules;
  rules.set("A", rateRule(50));
  SettlementResult r = computeSettlement(summaryOf({a}), rules, config);
  EXPECT_EQ(rowNamed(r, "A").baseKrw, 900);
  EXPECT_EQ(r.summary.revenueNetKrw, 900);
  EXPECT_EQ(r.summary.companyReceiptKrw, 900);
}

// Forty sources, more than the fee-rule memo starts with: each keeps its rule.
TEST(PayoutSettlement, ManySourcesKeepTheirRules) {
  SeasonConfig config = netConfig();
  // The key s1 is not compared for equality: it also takes s10 to s19. That makes 11 sources,
  // 1,100 won less 10 % = 990. The other 29 match no rule and keep their full 2,900 won on a line
  // of their own.
  config.sourceFees = {{"one", "일", {"s1"}, 10, 0, false}};
  std::vector<std::pair<std::string, std::int64_t>> sources;
  for (int i = 0; i < 40; ++i) sources.push_back({"s" + std::to_string(i), 100});
  BjRules rules;
  rules.set("A", rateRule(100));
  SettlementResult r = computeSettlement(summaryOf({group("A", sources)}), rules, config);
  const SettlementRow& row = rowNamed(r, "A");
  ASSERT_EQ(row.sourceLines.size(), 2u);
  EXPECT_EQ(row.sourceLines[0].sources, (std::vector<std::string>{"s1", "s10", "s11", "s12", "s13", "s14", "s15", "s16", "s17", "s18", "s19"}));
  EXPECT_EQ(row.sourceLines[0].netKrw, 990);
  EXPECT_EQ(row.sourceLines[1].label, "차감 없음");
  EXPECT_EQ(row.sourceLines[1].sources.size(), 29u);
  EXPECT_EQ(row.baseKrw, 990 + 2900);
  EXPECT_EQ(r.summary.revenueNetKrw, 990 + 2900);
}

// Account warnings and shared accounts of the payees, recomputed as the
// accounts are edited (the checks are remembered between recomputes).
TEST(PayoutSettlement, AccountChecksFollowTheAccounts) {
  // Settles three BJs with A's account fixed and returns just the account warnings, as pairs of
  // name and note in the order they were raised.
  auto accountChecks = [](const std::string& accountB, const std::string& accountC) {
    BjRules rules;
    for (auto [name, account] :
         std::vector<std::pair<std::string, std::string>>{{"A", "신한 · 110-123-456789 · 가"}, {"B", accountB}, {"C", accountC}}) {
      BjRule r = rateRule(50, TaxMode::withholding33);
      r.account = account;
      rules.set(name, r);
    }
    SettlementResult r = computeSettlement(summaryOf({group("A", 100), group("B", 100), group("C", 100)}), rules, pandaConfig());
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& c : r.checks)
      if (c.type == "계좌확인") out.push_back({c.name, c.note});
    return out;
  };
  const std::string shared = "와(과) 같은 계좌예요. 한 계좌로 따로따로 보내게 돼요";
  // A and B count as one account although the bank name and the dashes are written differently,
  // and both sides get a warning. C's text fails three ways at once: unknown bank, 6 digits and no
  // holder name.
  const std::vector<std::pair<std::string, std::string>> sharedAndBroken = {
      {"A", "B" + shared},
      {"B", "A" + shared},
      {"C", "은행 이름을 알아보지 못했어요: 카뱅. 은행 코드 칸이 비어요"},
      {"C", "계좌번호가 6자리예요. 은행 계좌번호는 보통 10~14자리라 빠지거나 더 붙은 숫자가 없는지 봐 주세요"},
      {"C", "예금주가 비어 있어요. 은행이 받는 분 이름과 맞춰 보지 못해요"}};
  EXPECT_EQ(accountChecks("신한은행 110123456789 나", "카뱅 · 3333-12 · "), sharedAndBroken);
  // A valid set between two identical broken ones: warnings must disappear once the accounts are
  // corrected and return in full when the old texts come back, so a remembered result may not
  // outlive the text it was made from.
  EXPECT_TRUE(accountChecks("신한 · 110-999-456789 · 나", "국민 · 123456-01-234567 · 다").empty());
  EXPECT_EQ(accountChecks("신한은행 110123456789 나", "카뱅 · 3333-12 · "), sharedAndBroken);
}

// Saved supports, then rank prizes round by round, then the round support;
// a priced title without donations still makes a row.
TEST(PayoutSettlement, SupportsPrizesAndRoundSupport) {
  SeasonConfig config = pandaConfig(100);
  // Titles are trimmed on both sides, and of two entries for one title the first counts: 부장 pays
  // 50,000, not 1.
  config.rankPrizes = {{"부장", 50000}, {" 과장 ", 30000}, {"부장", 1}};
  config.roundSupportKrw = 20000;
  PayoutInputs inputs;
  inputs.roundRanks.emplace();
  (*inputs.roundRanks)["제2회"].set("A", "부장");
  (*inputs.roundRanks)["1"].set("A", " 과장");
  (*inputs.roundRanks)["1"].set("D", "부장");
  (*inputs.roundRanks)["1"].set("C", "대리");  // no prize for that title
  inputs.appearances.emplace();
  inputs.appearances->set("A", 2);
  inputs.appearances->set("C", 2);
  BjRules rules;
  BjRule a = rateRule(50, TaxMode::withholding33);
  // The label is trimmed, and the empty line of 0 won is dropped from the row's supports.
  a.supports = {{" 교통비 ", 10000}, {"", 0}};
  rules.set("A", a);
  BjRule c;
  c.basis = PayBasis::none;
  rules.set("C", c);
  SettlementResult r = computeSettlement(summaryOf({group("A", 1000), group("C", 100)}), rules, config, inputs);

  const SettlementRow& rowA = rowNamed(r, "A");
  // Rounds are ordered by their number, not by insertion or spelling: 제2회 was entered first yet
  // follows round 1, and both keys are printed in the same form. The round support is one line for
  // the 2 appearances, 40,000 won.
  EXPECT_EQ(rowA.supports, (std::vector<MoneyLine>{
                               {"교통비", 10000}, {"1회차 과장 상금", 30000}, {"2회차 부장 상금", 50000}, {"회차당 지원금 20,000원 × 2회", 40000}}));
  EXPECT_EQ(rowA.prizeTotal, 80000);
  // Prizes are part of the supports, not added on top: 10,000 + 80,000 + 40,000. With the 50,000
  // share the taxable amount is 180,000.
  EXPECT_EQ(rowA.supportTotal, 130000);
  EXPECT_EQ(rowA.taxableKrw, 180000);
  EXPECT_EQ(rowA.netPay, 180000 - 5400 - 540);
  EXPECT_EQ(rowA.autoNotes, (std::vector<std::string>{"직급 상금 80,000원 포함", "계좌 미입력"}));
  EXPECT_TRUE(rowNamed(r, "C").supports.empty());  // fixed pay gets no round support

  ASSERT_EQ(r.rows.size(), 3u);
  // D has no donations and no rule; the round 1 prize alone creates the row, placed after the
  // groups of the table.
  const SettlementRow& rowD = r.rows[2];
  EXPECT_EQ(rowD.name, "D");
  EXPECT_EQ(rowD.quantity, 0);
  EXPECT_EQ(rowD.prizes, (std::vector<MoneyLine>{{"1회차 부장 상금", 50000}}));
  EXPECT_EQ(rowD.preTaxKrw, 50000);
  // 80,000 of A and 50,000 of D; that it equals A's supportTotal is a coincidence of the numbers.
  EXPECT_EQ(r.summary.prizeTotal, 130000);
  EXPECT_EQ(r.checks.back(), (SettlementCheck{"세금확인", "A", 80000,
                                              "순위 상금도 사업소득 3.3%로 계산했어요. 대회 상금처럼 주는 돈이면 "
                                              "기타소득일 수 있어 세무사 확인이 필요해요"}));
}

TEST(PayoutSettlement, CapAmountsAndRateBoundsDoNotOverflow) {
  // 999,999,999.99 hearts is not possible; use won units at the calculator cap.
  struct Case {
    ShareBasis basis;
    double rate;
    std::int64_t share;
  };
  // The last case also shows the rounding at this size: 99.99 % of the cap is 99,989,999,999.0001,
  // which the net basis rounds half up to 99,989,999,999. Rounding up would give 99,990,000,000.
  for (auto c : std::vector<Case>{{ShareBasis::gross, 100, 99999999999},
                                  {ShareBasis::gross, 0, 0},
                                  {ShareBasis::net, 100, 99999999999},
                                  {ShareBasis::net, 0, 0},
                                  {ShareBasis::net, 99.99, 99989999999}}) {
    SeasonConfig config;
    config.platform = PlatformId::youtube;
    config.unitKrw = 1;
    config.shareBasis = c.basis;
    config.companyNetPct = 100;
    // A rule that deducts nothing sends the net cases through the source-rule calculation while
    // leaving the amount at the cap.
    if (c.basis == ShareBasis::net) config.sourceFees = {{"fee1", "없음", {}, 0, 0, false}};
    config.mcFees = {{"MC", 100, c.basis}};
    BjRules rules;
    rules.set("A", rateRule(c.rate, TaxMode::withholding33));
    SettlementResult r = computeSettlement(summaryOf({group("A", 99999999999)}), rules, config);
    const SettlementRow& row = rowNamed(r, "A");
    EXPECT_EQ(row.shareKrw, c.share) << c.rate;
    EXPECT_EQ(rowNamed(r, "MC").mcFeeKrw, 99999999999);
    EXPECT_EQ(r.summary.companyReceiptKrw, 99999999999);
    // The exact net pay is left open; a negative value at this size would point to an overflow in
    // the tax steps.
    EXPECT_GE(row.netPay, 0);
  }
}

}  // namespace
}  // namespace moasem
