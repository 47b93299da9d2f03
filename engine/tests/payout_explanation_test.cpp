// The transfer explanation and the broadcaster detail over computed settlements.
#include <gtest/gtest.h>

#include "engine/payout/bj_detail_view.h"
#include "engine/payout/compute_settlement.h"
#include "engine/payout/transfer_explanation.h"
#include "payout_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

// Reduces a step to its visible text so whole lists can be compared at once.
struct StepText {
  std::string label, value, note;
  bool operator==(const StepText&) const = default;
};
// Lets a failed comparison print readable steps.
std::ostream& operator<<(std::ostream& o, const StepText& s) { return o << s.label << " = " << s.value << " (" << s.note << ")"; }

std::vector<StepText> stepsOf(const TransferExplanation& e) {
  std::vector<StepText> out;
  for (const auto& s : e.steps) out.push_back({s.label, s.value, s.note});
  return out;
}

// A has 1,001 units at 100 won, so 100,100. Its 33.3% share is 33,334; adding 30,000 and taking
// off 10,000 gives 53,334 before tax. Tax is taken on share plus support, 63,334, without lowering
// it by the deduction: 1,900 and 190. That leaves 51,244.
SettlementResult workedExample() {
  BjRules rules;
  BjRule a = rateRule(33.3, TaxMode::withholding33);
  a.supports = {{"지원금", 30000}};
  a.deductions = {{"장비", 10000}};
  rules.set("A", a);
  return computeSettlement(summaryOf({group("A", 1001)}), rules, pandaConfig(60));
}

TEST(TransferExplanation, IndividualStepsAddUpToTheTransfer) {
  SettlementResult r = workedExample();
  TransferExplanation e = explainTransfer(r, recipientNamed(r, "A"));
  EXPECT_EQ(e.title, "A 이체액 계산");
  EXPECT_EQ(e.beside, "개인");
  EXPECT_EQ(e.amountText, "51,244원");
  // The explanation starts from the full donation and subtracts the company's part, 100,100 −
  // 33,334 = 66,766, rather than starting from the share.
  const std::vector<StepText> expected = {
      {"후원 수익", "100,100원", "후원하트 1,001개"},
      {"지급률 33.3% 적용", "−66,766원", "회사 몫 66.7%"},
      {"지원금", "+30,000원", ""},
      {"장비", "−10,000원", ""},
      {"세전 지급", "53,334원", ""},
      {"원천징수 3.3%", "−2,090원", "소득세 1,900원 · 지방소득세 190원"},
      {"이체액", "51,244원", ""},
  };
  EXPECT_EQ(stepsOf(e), expected);
  EXPECT_EQ(e.reason, "지급률 33.3% 적용에서 66,766원이 가장 크게 빠졌어요.");
  EXPECT_EQ(e.onlyNote, std::nullopt);
  // Adding and subtracting the changes from the first line gives the transfer.
  std::int64_t sum = e.steps.front().amountKrw;
  // Subtotals and the final line are skipped, because their amounts already contain the changes
  // before them.
  for (const auto& s : e.steps)
    if (s.kind == StepKind::add || s.kind == StepKind::subtract) sum += s.amountKrw;
  EXPECT_EQ(sum, 51244);
}

// Members without a rate of their own get 50%. The agency adds a 10% fee and VAT on its side.
SeasonConfig agencyConfig() {
  SeasonConfig c = pandaConfig(60);
  c.defaultRatePct = 50;
  Agency agency;
  agency.name = "별빛엔터";
  agency.feePct = 10;
  agency.taxMode = TaxMode::vat10;
  agency.account = "신한 · 222 · 별빛엔터";
  c.agencies = {agency};
  return c;
}

TEST(TransferExplanation, AgencyWithOneMemberHasNoMembersTotal) {
  BjRules rules;
  BjRule a;
  a.agency = "별빛엔터";
  rules.set("가", a);
  SettlementResult r = computeSettlement(summaryOf({group("가", 1000)}), rules, agencyConfig());
  const Recipient& agency = recipientNamed(r, "별빛엔터");
  // The last argument is the reason for holding the transfer and shows up behind the hold label.
  TransferExplanation e = explainTransfer(r, agency, std::string("계좌 확인 중"));
  EXPECT_EQ(e.beside, "엔터 · 소속 1명");
  EXPECT_EQ(e.holdText, "보류 중 · 계좌 확인 중");
  // With a single member the total would only repeat the line above it.
  for (const auto& s : e.steps) EXPECT_NE(s.label, "소속 세전 지급 합계");
  ASSERT_GE(e.steps.size(), 2u);
  EXPECT_EQ(e.steps.front().label, "가 세전 지급");
  EXPECT_EQ(e.steps.front().note, "후원 100,000원 × 지급률 50%");
  EXPECT_EQ(e.steps.back().label, "이체액");
  EXPECT_EQ(e.steps.back().amountKrw, agency.transferKrw);
  // The agency's fee and VAT are paid on top, so nothing counts as subtracted.
  EXPECT_EQ(e.reason, "빼는 돈 없이 그대로 보내요.");
}

TEST(TransferExplanation, AgencyWithTwoMembersTotalsThem) {
  BjRules rules;
  BjRule a;
  a.agency = "별빛엔터";
  rules.set("가", a);
  // Copying the first rule puts both members in the same agency.
  BjRule b = a;
  b.supports = {{"교통", 5000}};
  rules.set("나", b);
  SettlementResult r = computeSettlement(summaryOf({group("가", 1000), group("나", 500)}), rules, agencyConfig());
  TransferExplanation e = explainTransfer(r, recipientNamed(r, "별빛엔터"));
  std::vector<std::string> labels;
  for (const auto& s : e.steps) labels.push_back(s.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"가 세전 지급", "나 세전 지급", "소속 세전 지급 합계", "엔터피", "부가세 10%", "이체액"}));
  // 50,000 at 50% is 25,000, and the support line brings this member to 30,000 before tax.
  EXPECT_EQ(e.steps[1].note, "후원 50,000원 × 지급률 50% + 지원금 5,000원");
  // Compares just the end of the note, leaving the fee calculation in front of it open.
  EXPECT_EQ(e.steps[3].note.substr(e.steps[3].note.size() - std::string(" · BJ 몫에서 빼지 않고 회사가 더 내요").size()),
            " · BJ 몫에서 빼지 않고 회사가 더 내요");
}

TEST(TransferExplanation, NegativeZeroAndMissingRows) {
  BjRules rules;
  // 100 units are 10,000 won and 10% of that is 1,000, so the 50,000 deduction leaves −49,000. The
  // reason states it as a positive amount to get back.
  BjRule a = rateRule(10);
  a.deductions = {{"선지급", 50000}};
  rules.set("A", a);
  SettlementResult r = computeSettlement(summaryOf({group("A", 100)}), rules, pandaConfig(60));
  TransferExplanation negative = explainTransfer(r, recipientNamed(r, "A"));
  EXPECT_EQ(negative.reason, "빼는 돈이 더 커서 49,000원을 돌려받아야 해요.");

  // A recipient that no row of the settlement stands behind, so there is nothing to derive the
  // steps from.
  Recipient stranger;
  stranger.name = "없는사람";
  stranger.kind = "individual";
  stranger.transferKrw = 1000;
  TransferExplanation missing = explainTransfer(r, stranger);
  ASSERT_EQ(missing.steps.size(), 1u);
  EXPECT_EQ(missing.onlyNote, "계산 근거를 찾지 못했어요. 정산을 다시 계산해 주세요");
  // With nothing to send, that message takes precedence over the missing basis.
  stranger.transferKrw = 0;
  TransferExplanation zero = explainTransfer(r, stranger);
  EXPECT_EQ(zero.onlyNote, "보낼 돈이 없어요");
  EXPECT_EQ(zero.reason, "보낼 돈이 없어요.");
}

struct LineText {
  std::string label, value, tone;
  bool operator==(const LineText&) const = default;
};
std::ostream& operator<<(std::ostream& o, const LineText& l) { return o << l.label << " = " << l.value << " [" << l.tone << "]"; }

TEST(BjDetail, CalculationLinesAndReason) {
  SettlementResult r = workedExample();
  // This rule has no support or deduction lines, yet the calculation below shows them, so those
  // come from the settlement. The rule tells the view that rate and tax mode are the broadcaster's
  // own.
  BjRule rule = rateRule(33.3, TaxMode::withholding33);
  BjDetailInputs in;
  in.rule = &rule;
  auto d = bjDetail(r, "A", in);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->reason, "세전 53,334원에서 원천징수 2,090원을 뺐어요");
  EXPECT_EQ(d->rateHelp, "이 BJ만 따로 정한 지급률이에요");
  EXPECT_EQ(d->ratePlaceholder, "정하기");
  EXPECT_TRUE(d->ownTaxMode);
  std::vector<LineText> lines;
  for (const auto& l : d->calculation) lines.push_back({l.label, l.value, l.tone});
  // Tax is worked out from 63,334, not from the 53,334 before it, which is why the basis has a
  // line of its own.
  const std::vector<LineText> expected = {
      {"후원하트", "1,001개", "plain"},  {"수량 1개당", "100원", "plain"},      {"총 원화", "100,100원", "plain"},
      {"지급률", "33.3%", "plain"},      {"정산분", "33,334원", "sub"},         {"지원금", "+30,000원", "item"},
      {"장비", "−10,000원", "item"},     {"세전 지급", "53,334원", "sub"},      {"세금 기준 (정산분 + 지원금)", "63,334원", "plain"},
      {"소득세 3%", "−1,900원", "item"}, {"지방소득세 0.3%", "−190원", "item"}, {"실이체액", "51,244원", "total"},
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(d->calculationNote, std::nullopt);
  ASSERT_FALSE(d->company.empty());
  EXPECT_EQ(d->company.front().label, "회사 수령 (이 BJ 후원 × 환전율 60%)");
  // The company receives 60% of 100,100, which is 60,060, and keeps 6,726 after paying out 53,334.
  EXPECT_EQ(d->company.back().value, "6,726원");
  EXPECT_EQ(d->position, 1);
  EXPECT_EQ(d->count, 1);
  // An unknown name gives an empty result, not a detail filled with zeros.
  EXPECT_FALSE(bjDetail(r, "없는사람", in));
}

TEST(BjDetail, ThroughAnAgencyAndSamePerson) {
  BjRules rules;
  BjRule a;
  a.agency = "별빛엔터";
  rules.set("가", a);
  SettlementResult r = computeSettlement(summaryOf({group("가", 1000), group("나", 500), group("다", 10)}), rules, agencyConfig());
  OrderedMap<std::string, std::string> aliases;
  // The key is the other name and the value is the broadcaster it belongs to. Both point to 가, but
  // only 가2 is among the names merged from this file.
  aliases.set("나2", "가");
  aliases.set("가2", "가");
  OrderedMap<std::string, MergedAlias> merged;
  merged.set("가", MergedAlias{{"가2"}, 3, 40});
  BjDetailInputs in;
  in.rule = rules.find("가");
  in.aliases = &aliases;
  in.merged = &merged;
  in.unitKrw = 100;
  auto d = bjDetail(r, "가", in);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->viaAgency);
  EXPECT_EQ(d->reason, "별빛엔터로 모아 보내요 · 부가세 10%");
  // The rule has no fee of its own, so the field shows the agency's fee as the value that will
  // apply.
  EXPECT_EQ(d->agencyFeePlaceholder, "별빛엔터 10%");
  EXPECT_EQ(d->agencyFeeHelp, "비워 두면 별빛엔터 엔터피(10%)를 따라요");
  EXPECT_EQ(d->agencyAccount, "이체 계좌: 신한 · 222 · 별빛엔터 (별빛엔터)");
  EXPECT_EQ(d->rateHelp, "비워 두면 기본 지급률(50%)을 따라요");
  // The choices are the settlement's other broadcasters; the one being viewed is left out.
  EXPECT_EQ(d->samePersonChoices, (std::vector<std::string>{"나", "다"}));
  ASSERT_EQ(d->mergedNames.size(), 2u);
  // 가2 comes first although 나2 was set first. The second text in each pair tells whether this file
  // contained the name.
  EXPECT_EQ(d->mergedNames[0], (MergedName{"가2", "이 파일 후원을 합쳤어요"}));
  EXPECT_EQ(d->mergedNames[1], (MergedName{"나2", "이 파일에는 없는 이름이에요"}));
  // The 40 merged units at 100 won make the 4,000.
  EXPECT_EQ(d->mergedTotal, "합친 후원 3건 · 4,000원");
}

}  // namespace
}  // namespace moasem
