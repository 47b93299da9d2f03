#pragma once
// The manager's report ("담당자_보고용.xlsx"): an overview linking to one
// donor sheet per group, and the import's issues to check.

#include "engine/import/import_types.h"
#include "outputs/workbooks/workbook_inputs.h"

namespace moasem::workbooks {

// `summary` is the import's result (groups in result order, issues).
xlsx::Workbook buildManagerWorkbook(const DonationSummary& summary, const ManagerWorkbookOptions& options);

// The fill of an import issue row by its type.
std::string issueFill(std::string_view type);

}  // namespace moasem::workbooks
