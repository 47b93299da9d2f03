#pragma once
// STUB — placeholders for the workbooks still being written (manager report,
// season final tally, agency statement, round ledger). Each gives a one-sheet
// workbook naming what it stands for, so the package has its full shape.
// Replaced by the real builders as they land; nothing else may call these.

#include <string>

#include "outputs/xlsx/workbook.h"

namespace moasem::pending {

xlsx::Workbook placeholderWorkbook(const std::string& what, const std::string& title);

}  // namespace moasem::pending
