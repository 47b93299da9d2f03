/*
 * Computes pay in whole won, forwards from a gross and backwards from a wanted net, and splits
 * totals and VAT. The forward sums round one part and take the other as the remainder, so the
 * parts add up to the whole again. The backward ones search for an amount whose forward result is
 * large enough, because rounding makes a plain division miss by a few won.
 */
#include "engine/payout/calculator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/payout/payout_rounding.h"
#include "engine/payout/tax_rule.h"

namespace moasem {

std::int64_t calculatorWon(double value) {
  if (!std::isfinite(value) || value <= 0) return 0;
  return std::min<std::int64_t>(truncToInteger(value), kCalculatorWonCap);
}

std::int64_t calculatorWon(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return 0;
  // The Unicode minus is three bytes long in UTF-8, hence the three-byte comparison.
  if (text[start] == '-' || text.substr(start, 3) == "\u2212") return 0;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    // Capping after each digit keeps value × 10 inside 64 bits however long the text is.
    value = std::min<std::int64_t>(value * 10 + (c - '0'), kCalculatorWonCap);
  }
  return value;
}

double calculatorPercent(std::string_view text) {
  std::string number;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '.') number.push_back(c);
  // Only the first point counts as the decimal point.
  std::size_t point = number.find('.');
  if (point != std::string::npos) {
    std::string rest = number.substr(point + 1);
    rest.erase(std::remove(rest.begin(), rest.end(), '.'), rest.end());
    number = number.substr(0, point + 1) + rest;
  }
  if (number.empty() || number == ".") return 0;
  double value = std::strtod(number.c_str(), nullptr);
  // A digit string too long for a double reads as infinity and counts as the full 100.
  if (!std::isfinite(value)) return 100;
  return std::clamp(value, 0.0, 100.0);
}

std::int64_t calculatorTax(std::int64_t amount) { return withholdingOf(amount, taxRuleFor(std::nullopt)).total(); }

ForwardPay forwardPay(std::int64_t grossKrw, double ratePct, bool withholding) {
  ForwardPay pay;
  pay.grossKrw = grossKrw;
  pay.shareKrw = ceilShare(grossKrw, basisPoints(ratePct));
  pay.feeKrw = grossKrw - pay.shareKrw;
  pay.taxKrw = withholding ? calculatorTax(pay.shareKrw) : 0;
  pay.netKrw = pay.shareKrw - pay.taxKrw;
  return pay;
}

// The starting lo is taken as failing and is not tested. From then on lo fails and hi passes,
// until they are neighbours. With lo = -1 and a condition true from 5 on, 0 and 2 fail and 6
// passes; halving then tries 4 and 5 and returns 5.
std::optional<std::int64_t> smallestPassing(std::int64_t lo, const std::function<bool(std::int64_t)>& passes) {
  std::int64_t step = 1;
  std::int64_t hi = std::min(lo + 1, kSearchCap);
  while (!passes(hi)) {
    if (hi >= kSearchCap) return std::nullopt;
    lo = hi;
    step *= 2;
    hi = std::min(lo + step, kSearchCap);
  }
  while (hi - lo > 1) {
    std::int64_t mid = lo + (hi - lo) / 2;
    if (passes(mid)) hi = mid;
    else lo = mid;
  }
  return hi;
}

std::optional<std::int64_t> grossUpNet(std::int64_t netKrw) {
  if (netKrw > kCalculatorWonCap) return std::nullopt;
  auto enough = [netKrw](std::int64_t g) { return g - calculatorTax(g) >= netKrw; };
  auto found = smallestPassing(netKrw - 1, enough);
  if (!found) return std::nullopt;
  // The 10-won cuts make g − tax(g) step unevenly; look just below the answer.
  for (std::int64_t g = *found - 32; g < *found; ++g)
    if (g >= 0 && enough(g)) return g;
  return found;
}

std::optional<GrossForNet> grossForNet(std::int64_t netKrw, double ratePct, bool withholding, std::int64_t unitKrw) {
  if (unitKrw <= 0) unitKrw = 1;
  std::optional<std::int64_t> needed = withholding ? grossUpNet(netKrw) : std::optional<std::int64_t>(netKrw);
  if (!needed || *needed > kCalculatorWonCap) return std::nullopt;
  std::int64_t bp = basisPoints(ratePct);
  // The search reaches 9e11 units, so the won of a count is kept wide.
  auto wonOf = [unitKrw](std::int64_t c) { return clampToInt64(Wide{c} * unitKrw); };
  // Finds the count whose share reaches the pre-tax amount: a net of 1,000 without withholding, at
  // 60 % and 100 won a unit, needs 17 units, as 16 give only 960. At a rate of 0 no count passes
  // and the result is none.
  auto count = smallestPassing(-1, [&](std::int64_t c) { return ceilShare(wonOf(c), bp) >= *needed; });
  if (!count) return std::nullopt;
  std::int64_t c = *count;
  if (wonOf(c) > kCalculatorWonCap) return std::nullopt;
  ForwardPay check = forwardPay(wonOf(c), ratePct, withholding);
  // A share above the needed one can still net less when the tax steps up, so the count grows
  // until the full forward sum confirms the net.
  while (check.netKrw < netKrw) {
    ++c;
    if (wonOf(c) > kCalculatorWonCap) return std::nullopt;
    check = forwardPay(wonOf(c), ratePct, withholding);
  }
  GrossForNet out;
  out.grossKrw = wonOf(c);
  if (unitKrw != 1) out.count = c;
  out.check = check;
  return out;
}

TotalSplit splitTotal(std::int64_t totalKrw, double feePct, double ratePct, bool withholding) {
  TotalSplit s;
  s.totalKrw = totalKrw;
  // The fee comes off first and the rate applies to what is left: 10,000 at a 10 % fee and a 60 %
  // rate gives base 9,000, fee 1,000, BJ 5,400 and crew 3,600.
  s.baseKrw = ceilShare(totalKrw, kFullBp - basisPoints(feePct));
  s.feeKrw = totalKrw - s.baseKrw;
  s.bjKrw = ceilShare(s.baseKrw, basisPoints(ratePct));
  s.crewKrw = s.baseKrw - s.bjKrw;
  s.taxKrw = withholding ? calculatorTax(s.bjKrw) : 0;
  s.netKrw = s.bjKrw - s.taxKrw;
  return s;
}

VatFromSupply vatFromSupply(std::int64_t supplyKrw) {
  std::int64_t vat = vatOf(supplyKrw);
  return {supplyKrw, vat, supplyKrw + vat};
}

SupplyFromTotal supplyFromTotal(std::int64_t totalKrw) {
  if (totalKrw <= 0) return {};
  // Ten elevenths is only a first guess; the loops move it to where supply plus VAT is as close to
  // the total as possible without passing it. Where VAT rounding skips the total, exact stays
  // false.
  std::int64_t s = clampToInt64(Wide{totalKrw} * 10 / 11);
  while (s + 1 + vatOf(s + 1) <= totalKrw) ++s;
  while (s > 0 && s + vatOf(s) > totalKrw) --s;
  std::int64_t vat = vatOf(s);
  return {s, vat, s + vat == totalKrw};
}

}  // namespace moasem
