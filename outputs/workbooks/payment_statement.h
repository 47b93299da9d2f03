#pragma once
// The "지급 명세" sheet: one broadcaster's payment statement in five
// sections, the signature block and the writing notes.

#include <string>

#include "outputs/workbooks/workbook_inputs.h"

namespace moasem::workbooks {

// `title` is the group title (or the row's name in the payout-only workbook).
void writePaymentStatementSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const PayoutPart& payout, const std::string& title,
                                const GroupWorkbookOptions& options);

}  // namespace moasem::workbooks
