/*
 * Reads name merges in two passes, first the cleaned direct entries, then each name's chain to its
 * end, so a later lookup takes one step.
 */
#include "workspace/records/aliases.h"

#include <vector>

#include "base/text.h"

namespace moasem {
namespace {

// The end of the chain starting at `name`, or none when it runs into a cycle.
std::optional<std::string> chainEnd(const Aliases& direct, const std::string& name) {
  std::vector<const std::string*> seen{&name};
  const std::string* current = &name;
  while (const std::string* next = direct.find(*current)) {
    // With a → b and b → a, the walk from a meets a again and gives none. A name c → a leading
    // into that cycle is dropped too.
    for (const std::string* s : seen)
      if (*s == *next) return std::nullopt;
    seen.push_back(next);
    current = next;
  }
  return *current;
}

}  // namespace

Aliases aliasesFromJson(const Json& value) {
  Aliases direct;
  if (!value.is_object()) return direct;
  for (const auto& [rawKey, rawValue] : value.items()) {
    if (!rawValue.is_string()) continue;
    std::string key = trim(rawKey);
    std::string target = trim(rawValue.get_ref<const std::string&>());
    // When two raw keys trim to the same name, the first one wins.
    if (key.empty() || target.empty() || key == target || direct.contains(key)) continue;
    direct[key] = std::move(target);
  }
  Aliases resolved;
  for (const auto& [key, target] : direct)
    if (auto end = chainEnd(direct, key)) resolved[key] = std::move(*end);
  return resolved;
}

Json aliasesToJson(const Aliases& aliases) {
  return orderedMapToJson(aliases, [](const std::string& target) { return Json(target); });
}

}  // namespace moasem
