#pragma once
// The fixed roundings of the settlement. Percents enter as hundredths of a
// percent (0–10000, "basis points" here); won × basis point × basis point
// products are carried in 128-bit integers.

#include <cstdint>
#include <vector>

namespace moasem {

using Wide = __int128;

inline constexpr std::int64_t kFullBp = 10000;
inline constexpr Wide kFullBpSquared = Wide{kFullBp} * kFullBp;

// round(pct × 100) clamped to 0…10000; a non-finite pct counts 0.
std::int64_t basisPoints(double pct);
// Toward zero; not a finite number → 0; kept inside the int64 range.
std::int64_t truncToInteger(double value);

// floor(units × unitKrw + 1e-9); a unit value that is not positive counts 0.
std::int64_t wonOfUnits(std::int64_t units, double unitKrw);

// amount × bp ÷ 10000 rounded up to the won (bp 0 → 0, bp 10000 → amount).
std::int64_t ceilShare(std::int64_t amount, std::int64_t bp);

// 0 when n ≤ 0, else floor((2n + d) ÷ 2d): n ÷ d rounded half up.
std::int64_t halfUpDivide(Wide n, Wide d);

// Agency fee of an amount at a percent, rounded half up once.
std::int64_t agencyFeeOf(std::int64_t amount, double pct);

// 10 % with halves up for amounts > 0, else 0.
std::int64_t vatOf(std::int64_t amount);

// Exact net of a source line in 1/10000 won.
Wide exactLineNet(std::int64_t grossKrw, std::int64_t deductBp, std::int64_t count, std::int64_t perCountKrw);

// Splits the exact line nets (1/10000 won) into whole-won line nets whose sum
// is the once-rounded total: floors first, the missing won to the largest
// remainders (earlier line first on ties). A total that is not positive
// rounds every line on its own, halves away from zero.
std::vector<std::int64_t> largestRemainderSplit(const std::vector<Wide>& exactNets);
// The same into `out` (resized), for callers that reuse its storage.
void largestRemainderSplitInto(const std::vector<Wide>& exactNets, std::vector<std::int64_t>& out);

// floor(a ÷ b) for b > 0.
Wide floorDivide(Wide a, Wide b);

// The wide value clamped into the int64 range.
std::int64_t clampToInt64(Wide value);

}  // namespace moasem
