#pragma once
// The import's records read back from the JSON the engine handed out
// (engine/import/import_json.h), for operations that work on what the front
// end holds instead of rereading the files. Strict: a missing or mistyped
// field throws nlohmann's exception, which the caller reports as internal.

#include "base/json.h"
#include "engine/import/import_types.h"

namespace moasem {

// {header: role name}; an unknown role name throws std::invalid_argument.
ColumnMapping columnMappingFromJson(const Json& value);
ColumnRole columnRoleFromJson(const Json& value);

// The text is read when present ("text"), else left empty.
MergedImport mergedImportFromJson(const Json& value);

}  // namespace moasem
