/*
 * Builds ImportOptions from JSON by starting with the defaults and overwriting the fields that can
 * be read. Text input is parsed first and then takes the same path.
 */
#include "engine/import/import_options_json.h"

namespace moasem {

namespace {

// Elements that are not strings are dropped one by one: ["a", 1, "b"] gives a and b.
std::vector<std::string> stringList(const Json& v) {
  std::vector<std::string> out;
  if (!v.is_array()) return out;
  for (const auto& e : v)
    if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

OrderedMap<std::string, std::string> stringMap(const Json& v) {
  OrderedMap<std::string, std::string> out;
  if (!v.is_object()) return out;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.value().is_string()) out.set(it.key(), it.value().get<std::string>());
  return out;
}

}  // namespace

ImportOptions importOptionsFromJson(const Json& j) {
  ImportOptions o;
  if (!j.is_object()) return o;
  if (j.contains("includeRepresentative") && j["includeRepresentative"].is_boolean())
    o.includeRepresentative = j["includeRepresentative"].get<bool>();
  if (j.contains("includeUnassigned") && j["includeUnassigned"].is_boolean()) o.includeUnassigned = j["includeUnassigned"].get<bool>();
  // The array check is needed here because absent rounds mean all of them: stringList would turn a
  // wrong type into a present but empty list. A real [] does set an empty list.
  if (j.contains("rounds") && j["rounds"].is_array()) o.rounds = stringList(j["rounds"]);
  if (j.contains("assign")) o.assign = stringMap(j["assign"]);
  if (j.contains("representatives")) o.representatives = stringList(j["representatives"]);
  if (j.contains("aliases")) o.aliases = stringMap(j["aliases"]);
  if (j.contains("platform") && j["platform"].is_string()) o.platform = j["platform"].get<std::string>();
  if (j.contains("exclude")) o.exclude = stringList(j["exclude"]);
  return o;
}

ImportOptions importOptionsFromText(std::string_view text) { return importOptionsFromJson(parseJsonOrDiscard(text)); }

}  // namespace moasem
