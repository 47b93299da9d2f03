#pragma once
// The "회차별 정산" sheet: a broadcaster's share round by round beside the
// season total it is paid on.

#include "outputs/workbooks/workbook_inputs.h"

namespace moasem::workbooks {

void writeRoundSheet(xlsx::Workbook& workbook, xlsx::Sheet& sheet, const SettlementRow& row, const BjRoundBreakdown& rounds,
                     const GroupWorkbookOptions& options);

}  // namespace moasem::workbooks
