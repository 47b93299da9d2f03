#pragma once
// Same-person merges: a name → the name it is merged into.

#include <string>

#include "base/json.h"
#include "base/ordered_map.h"

namespace moasem {

using Aliases = OrderedMap<std::string, std::string>;

// Keys and values trimmed; empty ones and self-references dropped; chains
// followed to their end (a → b, b → c gives a → c); entries that run into a
// cycle dropped.
Aliases aliasesFromJson(const Json& value);
Json aliasesToJson(const Aliases& aliases);

}  // namespace moasem
