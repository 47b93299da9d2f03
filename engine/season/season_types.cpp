/*
 * Gives hold reasons and transfer states their fixed texts: isHoldReason accepts exact matches
 * only, and a status without a case of its own reads "none".
 */
#include "engine/season/season_types.h"

namespace moasem {

bool isHoldReason(std::string_view reason) {
  return reason == kHoldReasonAccountCheck || reason == kHoldReasonHolderDiffers || reason == kHoldReasonNoTaxInfo || reason == kHoldReasonOther;
}

std::string_view transferStatusText(TransferStatus status) {
  switch (status) {
    case TransferStatus::returned: return "returned";
    case TransferStatus::done: return "done";
    case TransferStatus::changed: return "changed";
    case TransferStatus::none: break;
  }
  return "none";
}

}  // namespace moasem
