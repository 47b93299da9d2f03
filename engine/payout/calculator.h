#pragma once
// The arithmetic of the creator tools' calculators: take-home pay, grossing
// up a wanted net, splitting a total, VAT both ways.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace moasem {

inline constexpr std::int64_t kCalculatorWonCap = 99999999999;
inline constexpr std::int64_t kSearchCap = 900000000000;

// Numbers truncated, non-positive → 0, capped.
std::int64_t calculatorWon(double value);
// Text starting with a minus → 0, else its digits only, capped.
std::int64_t calculatorWon(std::string_view text);
// The number in the text (digits and dots), clamped 0–100.
double calculatorPercent(std::string_view text);

// 3.3 % withholding (income + local) under the rule in force today's table.
std::int64_t calculatorTax(std::int64_t amount);

struct ForwardPay {
  std::int64_t grossKrw = 0;
  std::int64_t shareKrw = 0;
  std::int64_t feeKrw = 0;
  std::int64_t taxKrw = 0;
  std::int64_t netKrw = 0;
};
ForwardPay forwardPay(std::int64_t grossKrw, double ratePct, bool withholding);

// The smallest value above `lo` for which `passes` holds, for a condition
// that holds from some value on: doubling steps up to kSearchCap, then
// bisection. None when the cap itself fails.
std::optional<std::int64_t> smallestPassing(std::int64_t lo, const std::function<bool(std::int64_t)>& passes);

// The smallest gross g with g − tax(g) ≥ net; none for a net above the cap.
std::optional<std::int64_t> grossUpNet(std::int64_t netKrw);

struct GrossForNet {
  std::int64_t grossKrw = 0;
  std::optional<std::int64_t> count;  // units of `unitKrw` won, when unitKrw ≠ 1
  ForwardPay check;
};
std::optional<GrossForNet> grossForNet(std::int64_t netKrw, double ratePct, bool withholding, std::int64_t unitKrw = 1);

struct TotalSplit {
  std::int64_t totalKrw = 0;
  std::int64_t baseKrw = 0;
  std::int64_t feeKrw = 0;
  std::int64_t bjKrw = 0;
  std::int64_t crewKrw = 0;
  std::int64_t taxKrw = 0;
  std::int64_t netKrw = 0;
};
TotalSplit splitTotal(std::int64_t totalKrw, double feePct, double ratePct, bool withholding);

struct VatFromSupply {
  std::int64_t supplyKrw = 0;
  std::int64_t vatKrw = 0;
  std::int64_t totalKrw = 0;
};
VatFromSupply vatFromSupply(std::int64_t supplyKrw);

struct SupplyFromTotal {
  std::int64_t supplyKrw = 0;
  std::int64_t vatKrw = 0;
  bool exact = false;  // supply + VAT is the total
};
SupplyFromTotal supplyFromTotal(std::int64_t totalKrw);

}  // namespace moasem
