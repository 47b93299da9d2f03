/*
 * Renders how one settlement row's amount comes about, from donations to the closing figure, as
 * HTML. renderCalcCard puts the rate and donation texts above renderCalculation, which writes the
 * round blocks first, if the context has any for the row, and then the list of lines. The amounts
 * come from the row and its breakdown as already settled; this code mostly words them, so the
 * formulas in the notes must follow the payout rules. The closing line is supplied by the caller.
 */
#include "outputs/pages/row_calculation.h"

#include "engine/common/date_text.h"
#include "outputs/pages/html_text.h"
#include "outputs/pages/row_texts.h"

namespace moasem {
namespace {

// Null when no source line has the label; the round block then shows that source without a rate.
const SourceLine* sourceLineLabelled(const SettlementRow& row, const std::string& label) {
  for (const auto& line : row.sourceLines)
    if (line.label == label) return &line;
  return nullptr;
}

// Gives, after the word for the base, text such as "1,000,000 × 70%". Rounds and the season total
// both use it, so their formulas are worded alike.
std::string shareFormula(const SettlementRow& row, std::int64_t base, double ratePct) {
  return std::string(rowBaseWord(row)) + " " + pageAmount(base) + " × " + pagePercent(ratePct);
}

std::string renderRoundWell(const SettlementRow& row, const BjRoundBreakdown& breakdown, const PageContext& context) {
  std::string out = "<div class=\"rounds\">";
  for (const auto& round : breakdown.rounds) {
    std::string heading = round.round;
    std::string date = roundDateOf(context, round.round);
    if (!date.empty()) heading += " · " + monthDayText(date);
    out += "<div class=\"round\"><p><b>" + escapeHtml(heading) + "</b></p>";
    for (const auto& source : round.sources) {
      std::string label = source.label;
      // On the net basis the rate is looked up by label among the row's source lines. The amount
      // beside it is still the gross one; the bold formula below starts from the round's base.
      if (row.shareBasis == ShareBasis::net) {
        const SourceLine* line = sourceLineLabelled(row, source.label);
        if (line && line->deductPct > 0) label += " −" + pagePercent(line->deductPct);
      }
      out += "<div class=\"row muted\"><span>" + escapeHtml(label) + "</span><span class=\"num\">" + pageAmount(source.grossKrw) + "</span></div>";
    }
    out += "<div class=\"row\"><b>" + escapeHtml(shareFormula(row, round.baseKrw, round.ratePct)) + "</b><b class=\"num\">" +
           pageAmount(round.shareKrw) + "</b></div></div>";
  }
  out += "</div>";
  // Rounding each round and rounding the season once can give different sums. To the nearest won,
  // two rounds of 100.4 show 100 + 100 = 200, while the season's 200.8 gives 201. The note states
  // the size of the gap without its direction.
  if (breakdown.roundingGap != 0) {
    std::int64_t gap = breakdown.roundingGap < 0 ? -breakdown.roundingGap : breakdown.roundingGap;
    out += "<p class=\"note\">회차마다 반올림해 더하면 정산분과 " + pageAmount(gap) +
           "원 차이가 나요. 지급은 시즌 전체를 한 번에 계산한 정산분으로 해요.</p>";
  }
  return out;
}

// A support that equals a prize in both label and amount is taken to be that prize, so
// calculationLines leaves off the " 지원금" suffix.
bool isRankPrize(const SettlementRow& row, const MoneyLine& support) {
  for (const auto& prize : row.prizes)
    if (prize.label == support.label && prize.amount == support.amount) return true;
  return false;
}

std::string joinParts(const std::vector<std::string>& parts, std::string_view fallback) {
  if (parts.empty()) return std::string(fallback);
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? " + " : "") + parts[i];
  return out;
}

std::vector<PageLine> calculationLines(const SettlementRow& row, bool hasRounds, std::size_t roundCount) {
  std::vector<PageLine> lines;
  if (row.basis != PayBasis::none) {
    // With rounds, the blocks above already list the sources, so repeating them here would show
    // the donations twice.
    if (!hasRounds) {
      for (const auto& source : row.sourceLines) {
        if (row.shareBasis == ShareBasis::net) {
          std::string deduct = pagePercent(source.deductPct);
          std::string note = pageAmount(source.grossKrw) + " − " + deduct;
          // For 10,000 at 10% with 100 off each of 2 donations, the note reads "10,000 − 10% − 건당
          // 100 × 2건". The line's value is netKrw as stored, not worked out from this text.
          if (source.perCountKrw > 0) note += " − 건당 " + pageAmount(source.perCountKrw) + " × " + pageAmount(source.count) + "건";
          lines.push_back({source.label + " −" + deduct, pageAmount(source.netKrw), note});
        } else {
          lines.push_back({source.label, pageAmount(source.grossKrw), {}});
        }
      }
    }
    // The round count is named only from two rounds up; a row without rounds passes 0.
    std::string label = roundCount > 1 ? "정산분 (" + std::to_string(roundCount) + "회차)" : "정산분";
    lines.push_back({label, pageAmount(row.shareKrw), shareFormula(row, row.baseKrw, row.ratePct)});
  }
  if (row.mcFeeKrw != 0) lines.push_back({"+ MC비", pageAmount(row.mcFeeKrw), row.mcFeeNote});
  for (const auto& support : row.supports) {
    std::string label = support.label.empty() ? "지원" : support.label;
    if (!isRankPrize(row, support)) label += " 지원금";
    lines.push_back({"+ " + label, pageAmount(support.amount), {}});
  }
  for (const auto& deduction : row.deductions)
    lines.push_back({"− " + (deduction.label.empty() ? std::string("공제") : deduction.label), pageAmount(deduction.amount), {}});
  lines.push_back({"세전", pageAmount(row.preTaxKrw), {}, LineTone::sub});

  // These words name what makes up taxableKrw, so they must match the tax rules. VAT covers the
  // share and the MC fee, withholding the supports as well, which is why "지원금" is added only in
  // that branch. With a taxable sum of 1,100,000 from share and fee, the VAT note reads "(정산분 +
  // MC비 1,100,000) × 10%". If neither applies, "세전" stands in.
  std::vector<std::string> parts;
  if (row.basis != PayBasis::none) parts.push_back("정산분");
  if (row.mcFeeKrw != 0) parts.push_back("MC비");
  if (row.taxMode == TaxMode::vat10) {
    lines.push_back({"+ 부가세 10%", pageAmount(row.vatKrw), "(" + joinParts(parts, "세전") + " " + pageAmount(row.taxableKrw) + ") × 10%"});
  } else if (row.taxMode == TaxMode::withholding33) {
    if (!row.supports.empty()) parts.push_back("지원금");
    lines.push_back({"− 원천징수 3.3%", pageAmount(row.incomeTax + row.localTax),
                     "소득세 " + pageAmount(row.incomeTax) + " + 지방소득세 " + pageAmount(row.localTax) + " · (" + joinParts(parts, "세전") + " " +
                         pageAmount(row.taxableKrw) + ") 기준"});
  }
  return lines;
}

}  // namespace

std::string renderMemo(const std::string& note) {
  if (note.empty()) return {};
  return "<p class=\"memo\"><span class=\"memo-label\">비고</span>" + escapeHtml(note) + "</p>";
}

std::string renderCalculation(const SettlementRow& row, const PageContext& context, CalculationOptions options) {
  const BjRoundBreakdown* breakdown = breakdownOf(context, row.name);
  bool hasRounds = breakdown && !breakdown->rounds.empty();
  std::string out = "<div class=\"calc\">";
  if (hasRounds) out += renderRoundWell(row, *breakdown, context);
  auto lines = calculationLines(row, hasRounds, hasRounds ? breakdown->rounds.size() : 0);
  // options is held by value, so the closing line can be marked as the total and moved from
  // without touching the caller's copy.
  options.closing.tone = LineTone::total;
  lines.push_back(std::move(options.closing));
  out += renderLineList(lines);
  if (options.withMemo) out += renderMemo(row.note);
  out += "</div>";
  return out;
}

// The id is written unescaped and ties the section to its heading, so it must be plain text and
// unique within the page. A broadcaster page also uses "total" and "how".
std::string renderCalcCard(const SettlementRow& row, const PageContext& context, PageLine closing, bool withMemo, const std::string& id) {
  std::string out = "<section class=\"card\" aria-labelledby=\"" + id + "\"><h2 id=\"" + id + "\">계산 과정</h2>";
  out += "<div class=\"stack\"><p class=\"note\">" + escapeHtml(rowRateText(row)) + "</p>";
  if (std::string donation = rowDonationText(row); !donation.empty()) out += "<p class=\"note\">" + escapeHtml(donation) + "</p>";
  out += "</div>";
  out += renderCalculation(row, context, {std::move(closing), withMemo});
  out += "</section>\n";
  return out;
}

}  // namespace moasem
