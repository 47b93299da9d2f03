#pragma once
// The figures of a streamer payment slip: the total donation split by the
// platform fee and the payout rate, 3.3 % withheld, then the adjustments
// added or taken off after the tax.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moasem {

struct SlipAdjustmentInput {
  std::string label;
  bool add = false;  // "더하기"; otherwise "빼기"
  std::int64_t amountKrw = 0;
};

struct SlipAdjustment {
  std::string label;  // trimmed, "조정" when empty
  std::int64_t signedKrw = 0;
};

struct SlipInput {
  std::int64_t totalKrw = 0;
  double feePct = 0;
  double ratePct = 60;
  bool withholding = true;
  std::vector<SlipAdjustmentInput> adjustments;
};

struct SlipFigures {
  std::int64_t totalKrw = 0;
  double feePct = 0;
  double ratePct = 0;
  std::int64_t feeKrw = 0;
  std::int64_t baseKrw = 0;
  std::int64_t preTaxKrw = 0;
  std::int64_t incomeTaxKrw = 0;
  std::int64_t localTaxKrw = 0;
  std::int64_t afterTaxKrw = 0;
  std::vector<SlipAdjustment> adjustments;  // zero amounts dropped
  std::int64_t adjustmentKrw = 0;
  std::int64_t payKrw = 0;
};

inline constexpr std::int64_t kSlipAdjustmentCap = 99999999999;

SlipFigures computeSlip(const SlipInput& input);

// "{prefix}-{YYYYMMDD}-01"; the date's digits as given.
std::string documentNumberFor(std::string_view prefix, std::string_view date);

// The Korean line of a pay: the contract form, "0원보다 적어요" below 0, or
// `tooLarge` past 16 digits.
std::string payWordsLine(std::int64_t krw, std::string_view tooLarge);

}  // namespace moasem
