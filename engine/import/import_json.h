#pragma once
// The import's records as JSON for the command line and the front end.
// Field names as in the records; optional fields left out when absent;
// maps as objects in insertion order.
//
// writeJson streams a record into a JsonWriter with no tree built; toJson
// gives the same value as a tree, for callers that read or change it.

#include "base/json.h"
#include "base/json_writer.h"
#include "engine/import/import_types.h"

namespace moasem {

void writeJson(JsonWriter& w, const ColumnMapping& mapping);
void writeJson(JsonWriter& w, const DonationRow& row);
void writeJson(JsonWriter& w, const DonationSummary& summary);
void writeJson(JsonWriter& w, const StreamDonateMix& mix);
void writeJson(JsonWriter& w, const ImportedFile& file);
// The merged text only when asked, as the last member.
void writeJson(JsonWriter& w, const MergedImport& merged, bool withText = false);
// With "skippedRows", the list of skipped lines; the rows only when asked.
void writeJson(JsonWriter& w, const ImportResult& result, bool withRows = true);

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
