#pragma once
// The import as a person reads it on a terminal: the files, the rows read
// and each BJ's totals.
#include <string>

#include "engine/import/import_types.h"

namespace moasem::cli {

std::string importSummaryText(const MergedImport& merged, const ImportResult& result);

}  // namespace moasem::cli
