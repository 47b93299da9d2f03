#include "engine/payout/payout_rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace moasem {
namespace {

// Values this small are divided in 64 bits: a 128-bit division is a library
// call, dear on both targets, and the settlement divides thousands of times.
// 2^61 leaves room for the doubling in halfUpDivide.
constexpr Wide kNarrow = Wide{1} << 61;
bool narrow(Wide v) { return v > -kNarrow && v < kNarrow; }

}  // namespace

Wide floorDivide(Wide a, Wide b) {
  if (narrow(a) && narrow(b)) {
    auto x = static_cast<std::int64_t>(a);
    auto y = static_cast<std::int64_t>(b);
    std::int64_t q = x / y;
    if ((x % y != 0) && (x < 0)) --q;
    return q;
  }
  Wide q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return q;
}

std::int64_t clampToInt64(Wide value) {
  constexpr Wide lo = std::numeric_limits<std::int64_t>::min();
  constexpr Wide hi = std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::clamp(value, lo, hi));
}

std::int64_t basisPoints(double pct) {
  if (!std::isfinite(pct)) return 0;
  double bp = std::floor(pct * 100 + 0.5);
  return static_cast<std::int64_t>(std::clamp(bp, 0.0, 10000.0));
}

std::int64_t truncToInteger(double value) {
  if (!std::isfinite(value)) return 0;
  double t = std::trunc(value);
  // 2^63 is exactly representable; everything at or above it is clamped.
  if (t >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (t <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(t);
}

// Held within ±2^53: far beyond any real donation total, and small enough
// that the sums the settlement forms over its rows stay inside 64 bits.
std::int64_t wonOfUnits(std::int64_t units, double unitKrw) {
  constexpr std::int64_t kMaxWon = 9007199254740991;
  if (!std::isfinite(unitKrw) || unitKrw <= 0) return 0;
  std::int64_t won;
  if (unitKrw == std::trunc(unitKrw) && unitKrw < 9.0e15) {
    won = clampToInt64(Wide{units} * static_cast<std::int64_t>(unitKrw));
  } else {
    won = truncToInteger(std::floor(static_cast<double>(units) * unitKrw + 1e-9));
  }
  return std::clamp(won, -kMaxWon, kMaxWon);
}

std::int64_t ceilShare(std::int64_t amount, std::int64_t bp) {
  bp = std::clamp<std::int64_t>(bp, 0, kFullBp);
  if (bp == 0) return 0;
  if (bp == kFullBp) return amount;
  Wide kept = floorDivide(Wide{amount} * (kFullBp - bp), kFullBp);
  return clampToInt64(Wide{amount} - kept);
}

std::int64_t halfUpDivide(Wide n, Wide d) {
  if (n <= 0 || d <= 0) return 0;
  return clampToInt64(floorDivide(2 * n + d, 2 * d));
}

std::int64_t agencyFeeOf(std::int64_t amount, double pct) { return halfUpDivide(Wide{amount} * basisPoints(pct), kFullBp); }

std::int64_t vatOf(std::int64_t amount) {
  if (amount <= 0) return 0;
  return clampToInt64(floorDivide(Wide{amount} + 5, 10));
}

Wide exactLineNet(std::int64_t grossKrw, std::int64_t deductBp, std::int64_t count, std::int64_t perCountKrw) {
  deductBp = std::clamp<std::int64_t>(deductBp, 0, kFullBp);
  return Wide{grossKrw} * (kFullBp - deductBp) - Wide{std::max<std::int64_t>(0, count)} * std::max<std::int64_t>(0, perCountKrw) * kFullBp;
}

namespace {

// Halves away from zero.
std::int64_t roundLineAlone(Wide exact) {
  Wide magnitude = exact < 0 ? -exact : exact;
  Wide rounded = floorDivide(2 * magnitude + kFullBp, 2 * kFullBp);
  return clampToInt64(exact < 0 ? -rounded : rounded);
}

}  // namespace

void largestRemainderSplitInto(const std::vector<Wide>& exactNets, std::vector<std::int64_t>& out) {
  const std::size_t n = exactNets.size();
  out.resize(n);
  Wide sum = std::accumulate(exactNets.begin(), exactNets.end(), Wide{0});
  if (sum <= 0) {
    for (std::size_t i = 0; i < n; ++i) out[i] = roundLineAlone(exactNets[i]);
    return;
  }
  Wide floors = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Wide f = floorDivide(exactNets[i], kFullBp);
    floors += f;
    out[i] = clampToInt64(f);
  }
  Wide missing = Wide{halfUpDivide(sum, kFullBp)} - floors;
  if (missing <= 0 || n == 0) return;
  // Largest remainder first, the earlier line on ties (a stable order): an
  // insertion sort, the lists being a few source rules long.
  constexpr std::size_t kSmall = 16;
  std::array<std::size_t, kSmall> smallOrder;
  std::array<Wide, kSmall> smallRemainders;
  std::vector<std::size_t> bigOrder;
  std::vector<Wide> bigRemainders;
  if (n > kSmall) {
    bigOrder.resize(n);
    bigRemainders.resize(n);
  }
  std::size_t* order = n > kSmall ? bigOrder.data() : smallOrder.data();
  Wide* remainders = n > kSmall ? bigRemainders.data() : smallRemainders.data();
  for (std::size_t i = 0; i < n; ++i) {
    remainders[i] = exactNets[i] - Wide{out[i]} * kFullBp;
    std::size_t at = i;
    while (at > 0 && remainders[order[at - 1]] < remainders[i]) {
      order[at] = order[at - 1];
      --at;
    }
    order[at] = i;
  }
  for (std::size_t k = 0; missing > 0; ++k, --missing) out[order[k % n]] += 1;
}

std::vector<std::int64_t> largestRemainderSplit(const std::vector<Wide>& exactNets) {
  std::vector<std::int64_t> out;
  largestRemainderSplitInto(exactNets, out);
  return out;
}

}  // namespace moasem
