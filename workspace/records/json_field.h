#pragma once
#include <string_view>

#include "base/json.h"
#include "engine/common/json_clean.h"

namespace moasem {

// The member `key` of an object, or a null value, for readers that clean
// whatever they are given.
inline const Json& fieldOrNull(const Json& object, std::string_view key) {
  static const Json null;
  const Json* field = jsonField(object, key);
  return field ? *field : null;
}

}  // namespace moasem
