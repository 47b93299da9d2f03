/*
 * Writes an agency's fee as text, either the rate alone or the whole calculation; both use the fee
 * parts when there are some and fall back to the agency's own percentage and base when there are
 * none.
 */
#include "outputs/common/agency_fee_texts.h"

#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"

namespace moasem {

std::string agencyFeeRateText(const Recipient& agency) {
  if (agency.agencyFeeParts.size() > 1) return "BJ마다";
  return percentText(agency.agencyFeeParts.empty() ? agency.agencyFeePct : agency.agencyFeeParts[0].pct);
}

std::string agencyFeeFormulaText(const Recipient& agency) {
  if (agency.agencyFeeParts.empty()) return wonText(agency.agencyFeeBaseKrw) + " × " + percentText(agency.agencyFeePct);
  std::string out;
  for (const auto& part : agency.agencyFeeParts) {
    if (!out.empty()) out += " + ";
    out += wonText(part.baseKrw) + " × " + percentText(part.pct);
  }
  return out;
}

}  // namespace moasem
