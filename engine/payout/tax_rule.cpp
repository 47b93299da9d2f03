/*
 * Chooses the withholding rule for a pay date and computes income tax and the local tax on top of
 * it. Rules are looked up by reference, so a returned rule lives only as long as the list it came
 * from.
 */
#include "engine/payout/tax_rule.h"

#include <algorithm>

#include "engine/common/date_text.h"
#include "engine/payout/payout_rounding.h"

namespace moasem {

const std::vector<TaxRule>& taxRules() {
  static const std::vector<TaxRule> rules = {
      {"0000-01-01", 300, 10, "소득세법 제129조 사업소득 3% · 지방소득세 소득세의 10%"},
  };
  return rules;
}

const TaxRule& taxRuleFor(const std::vector<TaxRule>& rules, const std::optional<std::string>& payDate) {
  std::vector<const TaxRule*> sorted;
  for (const auto& r : rules) sorted.push_back(&r);
  // ISO dates sort correctly as text, and the stable sort lets the later listed of two equal dates
  // win. The list must not be empty.
  std::stable_sort(sorted.begin(), sorted.end(), [](const TaxRule* a, const TaxRule* b) { return a->from < b->from; });
  if (!payDate || !isRealCalendarDate(*payDate)) return *sorted.back();
  const TaxRule* chosen = sorted.front();
  for (const TaxRule* r : sorted)
    if (r->from <= *payDate) chosen = r;
  return *chosen;
}

const TaxRule& taxRuleFor(const std::optional<std::string>& payDate) { return taxRuleFor(taxRules(), payDate); }

WithholdingTax withholdingOf(std::int64_t amount, const TaxRule& rule) {
  if (amount <= 0) return {};
  // For 1,234,567 won at 300 basis points and 10 %, the income tax is 37,030 and the local tax,
  // taken from that cut amount, 3,700.
  WithholdingTax tax;
  // Both products are positive here, so the floor is the truncation.
  tax.incomeTax = clampToInt64(floorDivide(Wide{amount} * rule.incomeBp, 100000) * 10);
  tax.localTax = clampToInt64(floorDivide(Wide{tax.incomeTax} * rule.localPctOfIncome, 1000) * 10);
  return tax;
}

}  // namespace moasem
