/*
 * Cleans typed quantities and prices, multiplies them into line amounts and splits the sum of the
 * lines into supply and VAT. Quantities are calculated as whole hundredths, so no floating point
 * enters the amounts.
 */
#include "engine/office/quote_totals.h"

#include <algorithm>

#include "engine/payout/calculator.h"
#include "engine/payout/payout_rounding.h"

namespace moasem {

std::string quoteQuantityText(std::string_view typed) {
  std::string out;
  bool point = false;
  std::size_t decimals = 0;
  for (char c : typed) {
    if (out.size() >= kQuoteQuantityChars) break;
    if (c == '.') {
      // A further point is skipped, not treated as the end: "1.2.3" becomes "1.23".
      if (point) continue;
      point = true;
      out += c;
    } else if (c >= '0' && c <= '9') {
      if (point && decimals == 2) continue;
      if (point) ++decimals;
      out += c;
    }
  }
  return out;
}

std::string quotePriceText(std::string_view typed) {
  std::string out;
  for (char c : typed) {
    if (c < '0' || c > '9') continue;
    // Skips zeros while nothing is kept yet, so a typed "0" gives an empty text.
    if (out.empty() && c == '0') continue;
    if (out.size() < kQuotePriceDigits) out += c;
  }
  return out;
}

std::int64_t quantityHundredths(std::string_view quantity) {
  std::int64_t whole = 0;
  std::int64_t fraction = 0;  // in thousandths, for the half-up of a third decimal
  int decimals = 0;
  bool point = false;
  bool any = false;
  for (char c : quantity) {
    if (c == '.') {
      if (point) return 0;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return 0;
    any = true;
    if (!point) {
      // Holding the whole part at this bound keeps the later multiplication by 100 within 64 bits
      // however long the text is.
      whole = std::min<std::int64_t>(whole * 10 + (c - '0'), 1000000000000);
    } else if (decimals < 3) {
      fraction = fraction * 10 + (c - '0');
      ++decimals;
    }
  }
  if (!any) return 0;
  // Fills up to thousandths so that the rounding sees one scale: "1.5" gives 500 and then 150
  // hundredths, "1.005" gives 5 and then 101. Digits after the third decimal are ignored.
  while (decimals < 3) {
    fraction *= 10;
    ++decimals;
  }
  return whole * 100 + (fraction + 5) / 10;
}

std::int64_t quoteLineAmount(std::string_view quantity, std::string_view price) {
  std::int64_t q = quantityHundredths(quantity);
  std::int64_t p = 0;
  for (char c : price) {
    if (c < '0' || c > '9') return 0;
    p = std::min<std::int64_t>(p * 10 + (c - '0'), kCalculatorWonCap);
  }
  if (q <= 0 || p <= 0) return 0;
  // Doubling and adding 100 before dividing by 200 rounds half up in integers: 1.5 × 333 is (150 ×
  // 333 × 2 + 100) / 200 = 500. Widening the first factor makes the whole product Wide.
  Wide amount = (Wide{q} * p * 2 + 100) / 200;
  return amount > kQuoteAmountCap ? kQuoteAmountCap : static_cast<std::int64_t>(amount);
}

QuoteTotals quoteTotals(std::int64_t linesKrw, QuoteVatMode mode) {
  QuoteTotals t;
  t.linesKrw = std::clamp<std::int64_t>(linesKrw, 0, kQuoteAmountCap);
  switch (mode) {
    case QuoteVatMode::separate:
      t.supplyKrw = t.linesKrw;
      t.vatKrw = vatOf(t.linesKrw);
      break;
    case QuoteVatMode::included: {
      SupplyFromTotal s = supplyFromTotal(t.linesKrw);
      t.supplyKrw = s.supplyKrw;
      // VAT is the remainder, not a rounding of its own, so supply and VAT add up to the lines
      // exactly.
      t.vatKrw = t.linesKrw - s.supplyKrw;
      break;
    }
    case QuoteVatMode::exempt: t.supplyKrw = t.linesKrw; break;
  }
  t.totalKrw = t.supplyKrw + t.vatKrw;
  return t;
}

}  // namespace moasem
