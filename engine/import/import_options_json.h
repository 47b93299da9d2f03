#pragma once
// ImportOptions from their JSON form, as the command line's --options file and
// the front end hand them over.

#include <string_view>

#include "base/json.h"
#include "engine/import/import_types.h"

namespace moasem {

// Tolerant: invalid JSON or a non-object gives the default options; a field of
// the wrong type is left at its default.
ImportOptions importOptionsFromJson(const Json& value);
ImportOptions importOptionsFromText(std::string_view text);

}  // namespace moasem
