#pragma once
// What no package can hold, found before any document is built: a ZIP holds
// at most 65,535 entries, and a sheet 1,048,576 rows (the donation detail
// goes on further sheets; the donor table of a broadcaster cannot).

#include <optional>
#include <string>

#include "outputs/package/export_files.h"

namespace moasem {

// The Korean sentence saying why the package cannot be made, or none.
std::optional<std::string> exportPackageProblem(const ExportRequest& request, ExportKind kind);

}  // namespace moasem
