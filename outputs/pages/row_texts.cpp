/*
 * Turns the fields of a settlement row into the short Korean lines a statement page prints, and
 * looks up a broadcaster's round breakdown and a round's date in the page context. The texts are
 * plain, not HTML, so memberCard escapes them before use.
 */
#include "outputs/pages/row_texts.h"

#include "engine/payout/round_label.h"
#include "outputs/pages/page_lines.h"

namespace moasem {

std::string rowRateText(const SettlementRow& row) {
  if (row.basis == PayBasis::none) return "고정 지급";
  return "지급률 " + pagePercent(row.ratePct) + " · " + row.taxModeLabel;
}

std::string rowTaxText(const SettlementRow& row) {
  std::string preTax = "세전 " + pageAmount(row.preTaxKrw);
  switch (row.taxMode) {
    case TaxMode::vat10: return preTax + " + 부가세 " + pageAmount(row.vatKrw);
    case TaxMode::withholding33: return preTax + " − 원천징수 " + pageAmount(row.incomeTax + row.localTax);
    default: return preTax + " · 세금 없음";
  }
}

std::string rowDonationText(const SettlementRow& row) {
  if (row.donationCount == 0) return {};
  std::string out = "후원 " + pageAmount(row.donationCount) + "건 · ";
  if (row.sourceLines.empty()) return out + "총 후원 " + pageAmount(row.grossKrw);
  for (std::size_t i = 0; i < row.sourceLines.size(); ++i) {
    if (i > 0) out += " · ";
    out += row.sourceLines[i].label + " " + pageAmount(row.sourceLines[i].grossKrw);
  }
  return out;
}

std::string_view rowBaseWord(const SettlementRow& row) { return row.shareBasis == ShareBasis::net ? "지급 기준" : "총 후원액"; }

const BjRoundBreakdown* breakdownOf(const PageContext& context, std::string_view name) {
  for (const auto& b : context.rounds)
    if (b.name == name) return &b;
  return nullptr;
}

std::string roundDateOf(const PageContext& context, std::string_view round) {
  if (const auto* date = context.roundDates.find(std::string(round))) return *date;
  // A round that fails the exact lookup is compared with the normalised form of each stored label.
  // Only the stored side is normalised, so the round passed in must already have that form to
  // match here.
  for (const auto& [raw, date] : context.roundDates)
    if (normalizedRoundLabel(raw) == round) return date;
  return {};
}

}  // namespace moasem
