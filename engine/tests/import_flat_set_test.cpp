/*
 * Feeds 300 keys, 120 of them distinct, to a FlatIndexSet that is handed indexes instead of keys,
 * so the caller supplies both the hash and the equality test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/import/flat_index_set.h"

namespace moasem {
namespace {

// Keys are found again across growth and when every hash collides.
TEST(ImportFlatSet, FindsEachKeyOnceThroughGrowthAndCollisions) {
  struct Case {
    const char* label;
    std::size_t (*hash)(const std::string&);
  };
  // With 42 for every key only the equality callback can tell keys apart; the shift by 32 leaves
  // the low 32 bits zero.
  const Case cases[] = {
      {"spread hashes", [](const std::string& k) { return std::hash<std::string>()(k); }},
      {"one hash for all", [](const std::string&) { return std::size_t{42}; }},
      {"same low bits", [](const std::string& k) { return std::hash<std::string>()(k) << 32; }},
  };
  for (const auto& c : cases) {
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.push_back("key" + std::to_string(i % 120));  // 120 distinct, repeated
    // Starting from 1 makes the set grow while it is being filled.
    FlatIndexSet set(1);
    std::vector<std::uint32_t> firstOf(keys.size());
    std::size_t added = 0;
    for (std::uint32_t i = 0; i < keys.size(); ++i) {
      auto [item, isNew] = set.insert(c.hash(keys[i]), i, [&](std::uint32_t other) { return keys[other] == keys[i]; });
      added += isNew;
      // Keys repeat every 120, so inserting index 250 must return 10, where key10 was first
      // stored.
      EXPECT_EQ(item, i % 120) << c.label << " " << keys[i];
    }
    EXPECT_EQ(added, 120u) << c.label;
  }
}

}  // namespace
}  // namespace moasem
