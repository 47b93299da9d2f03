/*
 * Works out a payment slip in a fixed order: split the total, withhold tax from the pre-tax share,
 * then apply the adjustments to what is left. Adjustments therefore never change the tax. The
 * helpers after it build the document number and the Korean line for the resulting pay.
 */
#include "engine/office/payment_slip.h"

#include <algorithm>

#include "engine/office/korean_amount.h"
#include "engine/payout/calculator.h"
#include "engine/payout/tax_rule.h"

namespace moasem {
namespace {

std::string trimmed(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(start, end - start + 1));
}

}  // namespace

SlipFigures computeSlip(const SlipInput& input) {
  SlipFigures out;
  TotalSplit split = splitTotal(std::max<std::int64_t>(0, input.totalKrw), input.feePct, input.ratePct, input.withholding);
  out.totalKrw = split.totalKrw;
  out.feePct = input.feePct;
  out.ratePct = input.ratePct;
  out.feeKrw = split.feeKrw;
  out.baseKrw = split.baseKrw;
  out.preTaxKrw = split.bjKrw;
  // Without withholding both taxes keep their initial 0, so the after-tax amount equals the
  // pre-tax one.
  if (input.withholding) {
    WithholdingTax tax = withholdingOf(split.bjKrw, taxRuleFor(std::nullopt));
    out.incomeTaxKrw = tax.incomeTax;
    out.localTaxKrw = tax.localTax;
  }
  out.afterTaxKrw = out.preTaxKrw - out.incomeTaxKrw - out.localTaxKrw;
  for (const SlipAdjustmentInput& a : input.adjustments) {
    // Clamped before the sign is applied, so the negation cannot overflow. The input may itself be
    // negative: -5000 with add false ends as +5000.
    std::int64_t amount = std::clamp<std::int64_t>(a.amountKrw, -kSlipAdjustmentCap, kSlipAdjustmentCap);
    std::int64_t value = a.add ? amount : -amount;
    if (value == 0) continue;
    std::string label = trimmed(a.label);
    out.adjustments.push_back({label.empty() ? "조정" : label, value});
    out.adjustmentKrw += value;
  }
  // Not floored at 0: large deductions give a negative pay, which payWordsLine words separately.
  out.payKrw = out.afterTaxKrw + out.adjustmentKrw;
  return out;
}

std::string documentNumberFor(std::string_view prefix, std::string_view date) {
  std::string digits;
  for (char c : date)
    if (c >= '0' && c <= '9') digits += c;
  return std::string(prefix) + "-" + digits + "-01";
}

std::string payWordsLine(std::int64_t krw, std::string_view tooLarge) {
  // Handled first because koreanContractText returns none for negatives as well; after this, none
  // can only mean too many digits.
  if (krw < 0) return "0원보다 적어요";
  auto words = koreanContractText(krw);
  return words ? *words : std::string(tooLarge);
}

}  // namespace moasem
