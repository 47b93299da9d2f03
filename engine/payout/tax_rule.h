#pragma once
// The withholding rates by date: the rule in force on the pay date is used.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moasem {

struct TaxRule {
  std::string from;                   // "YYYY-MM-DD"
  std::int64_t incomeBp = 0;          // income tax in basis points: 300 = 3 %
  std::int64_t localPctOfIncome = 0;  // local income tax as a percent of the income tax
  std::string basis;                  // the legal basis, as shown
};

const std::vector<TaxRule>& taxRules();

// Sorted by `from`: the last rule with from ≤ payDate, the first when none
// is; without a real pay date the latest.
const TaxRule& taxRuleFor(const std::vector<TaxRule>& rules, const std::optional<std::string>& payDate);
const TaxRule& taxRuleFor(const std::optional<std::string>& payDate);

struct WithholdingTax {
  std::int64_t incomeTax = 0;
  std::int64_t localTax = 0;
  std::int64_t total() const { return incomeTax + localTax; }
};

// Income tax and the local tax on it, each cut below 10 won; 0 for n ≤ 0.
WithholdingTax withholdingOf(std::int64_t amount, const TaxRule& rule);

}  // namespace moasem
