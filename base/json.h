#pragma once
// JSON in and out. Objects keep their key order as written, so output is the
// same on every target.
#include <nlohmann/json.hpp>

#include "base/ordered_map.h"

namespace moasem {

using Json = nlohmann::ordered_json;

// Parses text; returns a discarded value (is_discarded()) on malformed input
// instead of throwing. A value nested more than 512 levels deep reads as null
// (only that value is lost). Linear in the text, however many keys an object
// has.
Json parseJsonOrDiscard(std::string_view text);

// Compact output, UTF-8 as is (no \u escapes for Korean).
std::string dumpJson(const Json& value);
// Two-space indented output, for files people read.
std::string dumpJsonPretty(const Json& value);

// Shortest text that reads back to the same double ("1.5", "0.1", "12").
std::string formatShortestDouble(double value);

// Appends a member whose key the object does not hold yet, without the scan
// over every key that `object[key]` makes.
inline void appendNewMember(Json& object, std::string key, Json value) {
  static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>()).emplace_back(std::move(key), std::move(value));
}

template <class K, class V, class F>
Json orderedMapToJson(const OrderedMap<K, V>& map, F valueToJson) {
  Json out = Json::object();
  out.get_ref<Json::object_t&>().reserve(map.size());
  for (const auto& [k, v] : map) appendNewMember(out, k, valueToJson(v));
  return out;
}

}  // namespace moasem
