#pragma once
// The money card of the overview and the view units every figure of the
// overview is written in: won, donation units (only where one unit is more
// than one won) or ratios.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

enum class MoneyView { won, unit, pct };
std::optional<MoneyView> moneyViewFromText(std::string_view text);
std::string_view moneyViewText(MoneyView view);

// The view the overview shows for a stored one: "unit" reads "won" when one
// unit is one won; nothing stored reads "won".
MoneyView shownMoneyView(std::optional<MoneyView> stored, double unitKrw);

// round(amount ÷ base × 1000) ÷ 10 with "%"; "–" when the base is 0.
std::string ratioText(std::int64_t amount, std::int64_t base);

// One amount in a view: won "1,234원"; unit round(|amount| ÷ unit price)
// "개분" ("−" before negatives); pct against `base`.
std::string viewAmountText(std::int64_t amount, MoneyView view, double unitKrw, std::int64_t base);

// A units count "1,234개".
std::string unitsText(std::int64_t units);

// "{prefix}+1,234원", "{prefix}−1,234원" or "{prefix}변동 없음".
std::string baselineDeltaText(std::int64_t delta, std::string_view prefix = "기준 대비 ");

struct MoneyFigure {
  std::string label;
  std::string value;
  std::string hint;
  std::string delta;  // empty without a baseline difference to show
};

struct MoneyBar {
  double payPct = 0;
  double expensePct = 0;
  double profitPct = 0;
  std::string description;
};

enum class MoneyCardForm { rates, profit, pay };
std::string_view moneyCardFormText(MoneyCardForm form);

struct MoneyCard {
  MoneyCardForm form = MoneyCardForm::profit;
  std::string title;
  std::string intro;     // rates form only
  std::string headline;  // the profit (or pay) in the view
  std::string chip;
  std::string headlineDelta;
  std::vector<MoneyFigure> figures;
  std::vector<std::string> notes;
  std::optional<MoneyBar> bar;
};

struct MoneyCardInputs {
  std::string seasonLabel;
  MoneyView view = MoneyView::won;
  double unitKrw = 1;
  bool canSeeProfit = true;
  std::int64_t donationCount = 0;        // the import's rowCount
  const BaselineDelta* delta = nullptr;  // while the conditions differ from the baseline
};

// True when some broadcaster paid a share has no rate yet.
bool someRateUnset(const SettlementResult& result);

// The exchange-code summary: "환전율 60%" + " · 70% 2명" per code group.
std::string exchangeCodeSummary(const SettlementSummary& summary);

MoneyCard moneyCard(const SettlementResult& result, const MoneyCardInputs& inputs);

}  // namespace moasem
