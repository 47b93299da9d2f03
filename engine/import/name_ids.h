#pragma once
// Numbers for the distinct names the rows carry (groups, rounds, sources): a
// row's name is hashed once, and the per-name tallies are arrays. Numbers
// follow first appearance. The names are copied into one dense list, so a
// lookup compares with nearby memory, not with the row that first held it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/import/flat_index_set.h"

namespace moasem {

class NameIds {
 public:
  std::uint32_t idOf(std::string_view name) { return idOf(name, textHash(name)); }
  std::uint32_t idOf(std::string_view name, std::size_t hash) {
    const auto next = static_cast<std::uint32_t>(names_.size());
    auto [id, added] = ids_.insert(hash, next, [&](std::uint32_t other) { return names_[other] == name; });
    if (added) names_.emplace_back(name);
    return id;
  }
  const std::string& name(std::uint32_t id) const { return names_[id]; }
  std::size_t size() const { return names_.size(); }

 private:
  FlatIndexSet ids_{64};
  std::vector<std::string> names_;
};

}  // namespace moasem
