#pragma once
// JSON in and out. Objects keep their key order as written, so output is the
// same on every target.
#include <nlohmann/json.hpp>

#include "base/ordered_map.h"

namespace moasem {

using Json = nlohmann::ordered_json;

// Parses text; returns a discarded value (is_discarded()) on malformed input
// instead of throwing.
Json parseJsonOrDiscard(std::string_view text);

// Compact output, UTF-8 as is (no \u escapes for Korean).
std::string dumpJson(const Json& value);
// Two-space indented output, for files people read.
std::string dumpJsonPretty(const Json& value);

// Shortest text that reads back to the same double ("1.5", "0.1", "12").
std::string formatShortestDouble(double value);

template <class K, class V, class F>
Json orderedMapToJson(const OrderedMap<K, V>& map, F valueToJson) {
  Json out = Json::object();
  for (const auto& [k, v] : map) out[k] = valueToJson(v);
  return out;
}

}  // namespace moasem
