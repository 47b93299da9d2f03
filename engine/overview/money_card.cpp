/*
 * Assembles the overview's money card from a settlement result. An unset rate gives the rates
 * form, a viewer without access to profit gets the pay form, and everyone else gets the profit
 * form; the checks run in that order and each of the first two returns early. The revenue and
 * receipt figures are built once for the two later forms. The small formatters above moneyCard
 * turn amounts into the chosen view and are also used by the broadcaster list.
 */
#include "engine/overview/money_card.h"

#include <algorithm>
#include <cmath>

#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "engine/overview/summary_text.h"

namespace moasem {
namespace {

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? " · " : "") + parts[i];
  return out;
}

// Percent with two decimals: 1 of 3 gives round(3333.3) / 100 = 33.33. Negative amounts count as
// 0. The whole must be above 0, which moneyCard ensures.
double barShare(std::int64_t amount, double whole) { return std::round(std::max<std::int64_t>(0, amount) / whole * 10000) / 100; }

}  // namespace

// Exact, case-sensitive match on the words moneyViewText writes; the two must change together or a
// stored view no longer reads back.
std::optional<MoneyView> moneyViewFromText(std::string_view text) {
  if (text == "won") return MoneyView::won;
  if (text == "unit") return MoneyView::unit;
  if (text == "pct") return MoneyView::pct;
  return std::nullopt;
}

std::string_view moneyViewText(MoneyView view) {
  switch (view) {
    case MoneyView::unit: return "unit";
    case MoneyView::pct: return "pct";
    default: return "won";
  }
}

MoneyView shownMoneyView(std::optional<MoneyView> stored, double unitKrw) {
  if (!stored) return MoneyView::won;
  // Counting in units says nothing new when a unit is worth 1 won or less, so a stored unit view
  // falls back to won. Writing the test as a negation catches NaN too.
  if (*stored == MoneyView::unit && !(unitKrw > 1)) return MoneyView::won;
  return *stored;
}

std::string ratioText(std::int64_t amount, std::int64_t base) {
  if (base == 0) return "–";
  // Scaling by 1000 and dividing by 10 keeps one decimal: 1 of 3 gives 333 and then 33.3.
  return percentText(std::round(static_cast<double>(amount) / static_cast<double>(base) * 1000) / 10);
}

std::string unitsText(std::int64_t units) { return groupedDigits(units) + "개"; }

std::string viewAmountText(std::int64_t amount, MoneyView view, double unitKrw, std::int64_t base) {
  switch (view) {
    case MoneyView::unit: {
      // A price of 0 or less counts as 1, which avoids dividing by zero.
      const double unit = unitKrw > 0 ? unitKrw : 1;
      // Rounds the absolute value and adds the sign afterwards, so gains and losses round alike.
      // At 100 won a unit, -250 becomes 3 with a minus, while -40 becomes 0 and shows none.
      const auto count = static_cast<std::int64_t>(std::llround(std::fabs(static_cast<double>(amount)) / unit));
      return (amount < 0 && count != 0 ? std::string(kMinusSign) : std::string()) + groupedDigits(count) + "개분";
    }
    case MoneyView::pct: return ratioText(amount, base);
    default: return wonText(amount);
  }
}

std::string baselineDeltaText(std::int64_t delta, std::string_view prefix) {
  if (delta == 0) return std::string(prefix) + "변동 없음";
  return std::string(prefix) + signedWonText(delta);
}

std::string_view moneyCardFormText(MoneyCardForm form) {
  switch (form) {
    case MoneyCardForm::rates: return "rates";
    case MoneyCardForm::pay: return "pay";
    default: return "profit";
  }
}

// One such row is enough to withhold the pay and profit figures of the whole card. MC-only rows do
// not count.
bool someRateUnset(const SettlementResult& result) {
  return std::any_of(result.rows.begin(), result.rows.end(),
                     [](const SettlementRow& r) { return r.basis == PayBasis::amount && r.rateFrom == RateFrom::unset && !r.isMcOnly; });
}

std::string exchangeCodeSummary(const SettlementSummary& summary) {
  std::string out = "환전율 " + percentText(summary.companyNetPct);
  // Each code group adds its rate and the number of names in it.
  for (const auto& group : summary.codeGroups) out += " · " + percentText(group.pct) + " " + std::to_string(group.names.size()) + "명";
  return out;
}

MoneyCard moneyCard(const SettlementResult& result, const MoneyCardInputs& in) {
  const SettlementSummary& s = result.summary;
  const bool unitsShown = in.unitKrw > 1;
  const MoneyView view = in.view;
  const bool wonView = view == MoneyView::won;
  const std::int64_t revenue = s.revenueGrossKrw;
  // Agency fees count as pay throughout the card, in the headline, the hints and the bar.
  const std::int64_t pay = s.payoutPreTaxTotal + s.agencyFeeTotal;
  const std::string payLabel = s.agencyFeeTotal != 0 ? "BJ · 엔터 지급 (세전)" : "BJ 지급 (세전)";
  // In the percentage view amounts are shares of total revenue; only the margin uses another base.
  auto inView = [&](std::int64_t amount) { return viewAmountText(amount, view, in.unitKrw, revenue); };
  // Gives an empty text without a baseline. Arguments are evaluated before the call, so callers
  // must still test in.delta before reading a field from it.
  auto delta = [&](std::int64_t d) { return in.delta ? baselineDeltaText(d) : std::string(); };

  MoneyCard card;
  // Tested before the profit permission, so this form appears for both kinds of viewer. It always
  // shows won, whatever the view, and sets no headline or bar.
  if (someRateUnset(result)) {
    card.form = MoneyCardForm::rates;
    card.title = in.seasonLabel + " 회사 이익";
    card.intro = "지급률을 정하면 BJ 지급과 회사 이익을 계산해요";
    card.figures.push_back({"매출 (총 후원)", wonText(revenue), unitsShown ? "후원하트 " + unitsText(s.revenueUnits) : std::string(), ""});
    card.figures.push_back({"회사 수령액", wonText(s.companyReceiptKrw), exchangeCodeSummary(s), ""});
    return card;
  }

  // The revenue figure reads the same in both money forms.
  std::vector<std::string> revenueHint;
  // Outside the won view the hint begins with the won amount, since the figure itself no longer
  // shows it.
  if (!wonView) revenueHint.push_back(wonText(revenue));
  // Shows the revenue after fees only when it differs from the gross, and the donation count
  // otherwise.
  revenueHint.push_back(s.revenueNetKrw != revenue ? "수수료 뺀 " + wonText(s.revenueNetKrw) : "후원 " + groupedDigits(in.donationCount) + "건");
  if (unitsShown && view != MoneyView::unit) revenueHint.push_back("후원하트 " + unitsText(s.revenueUnits));
  if (s.unownedKrw > 0) revenueHint.push_back("주인 없는 후원 " + wonText(s.unownedKrw) + " 포함");
  // The unit view uses the counted units, not the won amount divided by the unit price, so no
  // rounding enters.
  const std::string revenueValue = view == MoneyView::unit ? unitsText(s.revenueUnits) : inView(revenue);
  const std::string codes = exchangeCodeSummary(s);
  const MoneyFigure revenueFigure{"매출 (총 후원)", revenueValue, joined(revenueHint), ""};
  const MoneyFigure receiptFigure{"회사 수령액", inView(s.companyReceiptKrw), wonView ? codes : wonText(s.companyReceiptKrw) + " · " + codes,
                                  delta(in.delta ? in.delta->companyReceiptKrw : 0)};

  // This form returns before the expenses, the profit and the bar are filled in, and the bar's
  // description also names the profit. Anything added below stays hidden from these viewers;
  // anything added above does not.
  if (!in.canSeeProfit) {
    card.form = MoneyCardForm::pay;
    card.title = in.seasonLabel + " 지급";
    card.headline = inView(pay);
    card.chip = payLabel;
    card.headlineDelta = delta(in.delta ? in.delta->payoutPreTaxTotal + in.delta->agencyFeeTotal : 0);
    // Counts the recipients who actually get a transfer; used as the hint only when nothing was
    // withheld.
    std::int64_t paid = 0;
    for (const auto& r : result.recipients)
      if (r.transferKrw > 0) ++paid;
    card.figures = {revenueFigure,
                    receiptFigure,
                    {"실제 이체 합계", inView(s.netTransferTotal),
                     s.withholdingTotal > 0 ? "원천징수 " + wonText(s.withholdingTotal) + " 뺀 금액" : std::to_string(paid) + "명",
                     delta(in.delta ? in.delta->netTransferTotal : 0)}};
    card.notes.push_back("실무자 계정이라 운영 지출 · 회사 이익은 대표 · 관리자만 봐요");
    return card;
  }

  card.form = MoneyCardForm::profit;
  card.title = in.seasonLabel + " 회사 이익";
  if (view == MoneyView::pct) {
    // The percentage view leads with the margin and moves the profit in won to the chip; without a
    // margin it shows a dash.
    card.headline = s.marginPct ? marginText(*s.marginPct) : std::string("–");
    card.chip = "회사 수령액 대비 · 이익 " + wonText(s.profitKrw);
  } else {
    card.headline = inView(s.profitKrw);
    if (s.marginPct) card.chip = "이익률 " + marginText(*s.marginPct);
  }
  card.headlineDelta = delta(in.delta ? in.delta->profitKrw : 0);

  std::vector<std::string> payHint;
  if (!wonView) payHint.push_back(wonText(pay));
  if (s.prizeTotal > 0) payHint.push_back("직급 상금 " + wonText(s.prizeTotal) + " 포함");
  if (s.agencyFeeTotal > 0) payHint.push_back("엔터피 " + wonText(s.agencyFeeTotal) + " 포함");
  if (s.withholdingTotal > 0) payHint.push_back("원천징수 " + wonText(s.withholdingTotal) + " 포함");
  // True when none of the breakdowns was added: the list is then empty in the won view and holds
  // just the won amount in the others. The number of people, MC-only rows left out, fills the gap.
  if (payHint.size() == (wonView ? 0u : 1u)) {
    std::int64_t people = 0;
    for (const auto& r : result.rows)
      if (!r.isMcOnly) ++people;
    payHint.push_back(std::to_string(people) + "명");
  }
  const std::string expenseCount = std::to_string(s.expenses.size()) + "건";
  card.figures = {revenueFigure,
                  receiptFigure,
                  {payLabel, inView(pay), joined(payHint), delta(in.delta ? in.delta->payoutPreTaxTotal + in.delta->agencyFeeTotal : 0)},
                  {"운영 지출", inView(s.expenseTotal), wonView ? expenseCount : wonText(s.expenseTotal) + " · " + expenseCount,
                   delta(in.delta ? in.delta->expenseTotal : 0)}};
  if (view == MoneyView::pct) card.notes.push_back("아래 %는 매출(총 후원) 대비, 위 이익률은 회사 수령액 대비예요");
  if (s.vatTotal > 0) card.notes.push_back("부가세 " + wonText(s.vatTotal) + "은 이체에만 더하고 이익에는 넣지 않았어요");

  // The bar is measured against the larger of receipts and outgoings, so a loss still fits. With
  // receipts of 800, pay 700 and expenses 300 the whole is 1000: pay 70, expenses 30, and the
  // negative profit 0. The 1 prevents a division by zero when everything is 0.
  const double whole = static_cast<double>(std::max<std::int64_t>({s.companyReceiptKrw, pay + s.expenseTotal, 1}));
  MoneyBar bar;
  bar.payPct = barShare(pay, whole);
  bar.expensePct = barShare(s.expenseTotal, whole);
  bar.profitPct = barShare(s.profitKrw, whole);
  bar.description = "회사 수령액 " + wonText(s.companyReceiptKrw) + " 가운데 지급 " + wonText(pay) + ", 운영 지출 " + wonText(s.expenseTotal) +
                    ", 회사 이익 " + wonText(s.profitKrw);
  card.bar = bar;
  return card;
}

}  // namespace moasem
