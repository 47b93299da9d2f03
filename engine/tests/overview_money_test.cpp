/*
 * Checks how settlement amounts turn into the money card and the plain-text summary. A requested
 * view is first reduced to one that makes sense for the unit price, and amounts are then written
 * as won, units or a percentage. The card and the summary are built from a computed
 * two-broadcaster settlement, so the expected figures follow from real shares, taxes and expenses.
 * Both also have a form for readers who may not see the company's profit.
 */
#include <gtest/gtest.h>

#include "engine/overview/money_card.h"
#include "engine/overview/summary_text.h"
#include "payout_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

TEST(OverviewMoney, StoredViewFallsBackWhereAUnitIsOneWon) {
  // At one won per unit, the unit view would repeat the won figures, so it gives way to won.
  // Percentages don't depend on the unit and stay.
  EXPECT_EQ(shownMoneyView(MoneyView::unit, 1), MoneyView::won);
  EXPECT_EQ(shownMoneyView(MoneyView::unit, 100), MoneyView::unit);
  EXPECT_EQ(shownMoneyView(MoneyView::pct, 1), MoneyView::pct);
  EXPECT_EQ(shownMoneyView(std::nullopt, 100), MoneyView::won);
  // An unknown stored text gives no view, which the line above shows falling back to won.
  EXPECT_EQ(moneyViewFromText("hearts"), std::nullopt);
}

TEST(OverviewMoney, AmountsInEachView) {
  struct Case {
    std::int64_t amount;
    MoneyView view;
    double unit;
    // The amount a percentage is taken of; a zero base gives a dash instead of a division.
    std::int64_t base;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1234567, MoneyView::won, 100, 0, "1,234,567원"},
      {-1500, MoneyView::won, 100, 0, "−1,500원"},
      {12345, MoneyView::unit, 100, 0, "123개분"},  // 123.45 rounds to 123
      {12350, MoneyView::unit, 100, 0, "124개분"},  // a half rounds up
      {-250, MoneyView::unit, 100, 0, "−3개분"},
      {1, MoneyView::pct, 1, 3, "33.3%"},
      {2, MoneyView::pct, 1, 3, "66.7%"},
      {5, MoneyView::pct, 1, 0, "–"},
      {-1, MoneyView::pct, 1, 8, "−12.5%"},
  };
  for (const auto& c : cases) EXPECT_EQ(viewAmountText(c.amount, c.view, c.unit, c.base), c.text);
  EXPECT_EQ(baselineDeltaText(0), "기준 대비 변동 없음");
  EXPECT_EQ(baselineDeltaText(1200), "기준 대비 +1,200원");
  // An empty lead-in leaves just the signed amount.
  EXPECT_EQ(baselineDeltaText(-1200, ""), "−1,200원");
}

// A sold 1,001 units at 100 won; 33.3% of 100,100 is 33,333.3 and is paid as 33,334. Its
// withholding is 1,000 plus 100, leaving 32,234. B has no rule, so its rate is the argument: 50
// gives 10,000, and no value leaves the rate open.
SettlementResult twoBroadcasters(std::optional<double> defaultRate) {
  SeasonConfig config = pandaConfig(60);
  config.season = "3월 시즌";
  config.defaultRatePct = defaultRate;
  config.expenses = {MoneyLine{"장비", 10000}};
  BjRules rules;
  rules.set("A", rateRule(33.3, TaxMode::withholding33));
  return computeSettlement(summaryOf({group("A", 1001), group("B", 200)}), rules, config);
}

// B's missing rate is enough to hold back pay and profit for the whole card; only the two figures
// that don't need a rate remain.
TEST(OverviewMoney, AskForRatesWhileOneIsUnset) {
  SettlementResult result = twoBroadcasters(std::nullopt);
  MoneyCardInputs in;
  in.seasonLabel = "3월 시즌";
  in.unitKrw = 100;
  MoneyCard card = moneyCard(result, in);
  EXPECT_EQ(card.form, MoneyCardForm::rates);
  EXPECT_EQ(card.intro, "지급률을 정하면 BJ 지급과 회사 이익을 계산해요");
  ASSERT_EQ(card.figures.size(), 2u);
  EXPECT_EQ(card.figures[0].value, "120,100원");
  EXPECT_EQ(card.figures[0].hint, "후원하트 1,201개");
}

TEST(OverviewMoney, ProfitFormWithItsFiguresAndBar) {
  SettlementResult result = twoBroadcasters(50);
  MoneyCardInputs in;
  in.seasonLabel = "3월 시즌";
  in.unitKrw = 100;
  in.donationCount = 2;
  MoneyCard card = moneyCard(result, in);
  const SettlementSummary& s = result.summary;
  EXPECT_EQ(card.form, MoneyCardForm::profit);
  EXPECT_EQ(card.title, "3월 시즌 회사 이익");
  // A: 33,334 share; B: 20,000 × 50 % = 10,000; receipt 72,060; profit 72,060 − 43,334 − 10,000.
  EXPECT_EQ(s.profitKrw, 72060 - 43334 - 10000);
  EXPECT_EQ(card.headline, "18,726원");
  // The margin is taken of what the company receives: 18,726 of 72,060 is about 25.99%, shown as
  // 26%.
  EXPECT_EQ(card.chip, "이익률 26%");
  EXPECT_EQ(card.figures[2].label, "BJ 지급 (세전)");
  EXPECT_EQ(card.figures[2].value, "43,334원");
  EXPECT_EQ(card.figures[2].hint, "원천징수 1,100원 포함");
  // This counts the single expense line, not the two donations given as input.
  EXPECT_EQ(card.figures[3].hint, "1건");
  ASSERT_TRUE(card.bar);
  // Pay before tax over the company's receipt: 43,334 / 72,060, rounded to two decimals.
  EXPECT_DOUBLE_EQ(card.bar->payPct, 60.14);
  EXPECT_EQ(card.headlineDelta, "");

  in.view = MoneyView::pct;
  MoneyCard pct = moneyCard(result, in);
  EXPECT_EQ(pct.headline, "26%");
  EXPECT_EQ(pct.chip, "회사 수령액 대비 · 이익 18,726원");
  // Pay is measured against another base than the margin: 43,334 of 120,100 is 36.1%. The note
  // checked next tells the reader about the two bases.
  EXPECT_EQ(pct.figures[2].value, "36.1%");  // of the revenue 120,100
  EXPECT_EQ(pct.notes.front(), "아래 %는 매출(총 후원) 대비, 위 이익률은 회사 수령액 대비예요");

  // Without the right to see profit the form changes, one figure goes, and the withholding hint
  // speaks of the amount after tax instead of before it.
  in.canSeeProfit = false;
  in.view = MoneyView::won;
  MoneyCard staff = moneyCard(result, in);
  EXPECT_EQ(staff.form, MoneyCardForm::pay);
  EXPECT_EQ(staff.title, "3월 시즌 지급");
  EXPECT_EQ(staff.figures.size(), 3u);
  EXPECT_EQ(staff.figures[2].hint, "원천징수 1,100원 뺀 금액");
}

TEST(OverviewSummaryText, LinesOfTheSummary) {
  SettlementResult result = twoBroadcasters(50);
  SummaryTextInputs in;
  in.seasonLabel = "3월 시즌";
  in.rounds = {"1회차", "2회차"};
  // The excluded name only adds a line at the top; the amounts come from the settlement, which
  // never contained C.
  in.excluded = {"C"};
  std::string text = overviewSummaryText(result, in);
  const std::string expected =
      "3월 시즌 (1회차 · 2회차) 정산 요약\n"
      "뺀 출연자: C (후원 · 지급 모두 계산에 넣지 않음)\n"
      "매출 120,100원 · 회사 수령 72,060원 · BJ 지급(세전) 43,334원 · 운영 지출 10,000원 · 회사 이익 18,726원 (26%)\n"
      "\n"
      "[BJ별 실이체액 · 2명]\n"
      "- A 32,234원 (지급률 33.3% · 3.3% 원천징수)\n"
      "- B 10,000원 (지급률 50% · 세금 없음)\n"
      "\n"
      "[이체 2곳 · 42,234원]\n"
      "- A 32,234원 (개인 · 계좌 미입력)\n"
      "- B 10,000원 (개인 · 계좌 미입력)";
  EXPECT_EQ(text, expected);
  in.canSeeProfit = false;
  // The profit must vanish from the text completely, label included.
  EXPECT_EQ(overviewSummaryText(result, in).find("회사 이익"), std::string::npos);
}

}  // namespace
}  // namespace moasem
