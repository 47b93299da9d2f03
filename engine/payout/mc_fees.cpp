/*
 * Turns each MC fee line into a percent of the season's revenue and adds up the lines that share a
 * normalised name.
 */
#include "engine/payout/mc_fees.h"

#include "base/text.h"
#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"

namespace moasem {

std::string mcFeeName(std::string_view name) { return nfkc(trimView(name)); }

McFeeOutcome computeMcFees(const SettlementContext& ctx, const RevenueOutcome& revenue) {
  McFeeOutcome out;
  for (const McFee& fee : ctx.config.mcFees) {
    std::int64_t bp = basisPoints(fee.pct);
    if (bp <= 0) continue;
    // A net fee falls back to gross revenue when there are no source rules.
    bool onNet = fee.basis == ShareBasis::net && ctx.hasSourceRules;
    Wide exact = onNet ? revenue.exactNet : revenue.exactGross;
    // Multiplying before the single division means the amount is rounded only once, half up.
    std::int64_t amount = halfUpDivide(exact * bp, kFullBpSquared);
    std::string name = mcFeeName(fee.name);
    if (name.empty()) {
      // The amount is shown in the check but paid to nobody.
      out.checks.push_back({"MC대상없음", "(이름 없음)", amount, "MC비 " + percentText(fee.pct) + "를 받을 사람이 비어 있어요. 이름을 넣어 주세요"});
      continue;
    }
    if (ctx.isExcluded(name)) continue;
    std::string note = std::string(fee.basis == ShareBasis::net ? "수수료 뺀 매출 " : "총 후원 ") +
                       groupedDigits(fee.basis == ShareBasis::net ? revenue.netKrw : revenue.grossKrw) + "원 × " + percentText(fee.pct);
    McFeeTotal& total = out.byName[name];
    total.amountKrw += amount;
    total.note = total.note.empty() ? note : total.note + " + " + note;
  }
  return out;
}

}  // namespace moasem
