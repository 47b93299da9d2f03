#pragma once
// The import's records as JSON for the command line and the front end.
// Field names as in the records; optional fields left out when absent;
// maps as objects in insertion order.

#include "base/json.h"
#include "engine/import/import_types.h"

namespace moasem {

Json toJson(const ColumnMapping& mapping);
Json toJson(const DonationRow& row);
Json toJson(const DonationSummary& summary);
Json toJson(const StreamDonateMix& mix);
Json toJson(const ImportedFile& file);
// Without the merged text.
Json toJson(const MergedImport& merged);
// With "skippedRows", the list of skipped lines.
Json toJson(const ImportResult& result);

}  // namespace moasem
