#pragma once
// The sums of a quote or transaction statement: each line's amount from its
// quantity (up to two decimals) and unit price, and the supply, VAT and total
// under the chosen VAT mode.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moasem {

enum class QuoteVatMode { separate, included, exempt };

// Amounts of a quote are held below this bound (an absurd quantity times an
// absurd price would otherwise leave 64 bits).
inline constexpr std::int64_t kQuoteAmountCap = 999999999999999999;
inline constexpr std::size_t kQuoteQuantityChars = 9;
inline constexpr std::size_t kQuotePriceDigits = 11;

// The quantity as typed into the field: digits and one point, at most two
// decimals, at most 9 characters.
std::string quoteQuantityText(std::string_view typed);
// The unit price as typed: digits only, no leading zeros, at most 11 digits.
std::string quotePriceText(std::string_view typed);

// The quantity in hundredths, rounded half up; 0 for text that is no positive number.
std::int64_t quantityHundredths(std::string_view quantity);

// round(hundredths × price ÷ 100); 0 for a non-positive quantity or price.
std::int64_t quoteLineAmount(std::string_view quantity, std::string_view price);

struct QuoteTotals {
  std::int64_t linesKrw = 0;
  std::int64_t supplyKrw = 0;
  std::int64_t vatKrw = 0;
  std::int64_t totalKrw = 0;
};
QuoteTotals quoteTotals(std::int64_t linesKrw, QuoteVatMode mode);

}  // namespace moasem
