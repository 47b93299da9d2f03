#pragma once
// Computing the import from the merged text under the working options.

#include <optional>
#include <string_view>

#include "engine/import/import_types.h"

namespace moasem {

// The headers are the first parsed line, trimmed; the mapping is the
// override when given, else the detected one. Only the text is read: an
// option change recomputes without touching the files.
ImportResult computeImport(std::string_view mergedText, const ImportOptions& options,
                           const std::optional<ColumnMapping>& mappingOverride = std::nullopt);

// The round a row belongs to: its trimmed 회차 entry, "" when none.
std::string roundOfRow(const DonationRow& row);

}  // namespace moasem
