/*
 * Pins down which amount cells readCellInteger accepts, and which number it reads from them.
 */
#include <gtest/gtest.h>

#include "engine/import/import_text.h"

namespace moasem {
namespace {

// One sign at most is taken, and something unreadable before the first digit gives nothing.
// Fifteen nines still fit, while one more is refused instead of being cut short.
TEST(ImportText, ReadCellIntegerSkipsSeparatorsAndStopsAtTheFirstOtherCharacter) {
  struct Case {
    const char* cell;
    std::optional<std::int64_t> value;
  };
  // Some literals are split because a hex escape would otherwise take the digit after it as part
  // of itself.
  const Case cases[] = {
      {"1,000", 1000},
      {"\xE2\x82\xA9 12,345\xEC\x9B\x90", 12345},  // ₩ 12,345원
      {"\xE3\x80\x80 7 ", 7},                      // ideographic space
      {"1 000", 1000},
      {"- 300", -300},
      {"+5", 5},
      {"1.5", 1},
      {"12\xEA\xB0\x9C", 12},  // 12개
      {"12\xFF"
       "3",
       12},  // a stray byte ends the number
      {"\xEC\x9B\x90"
       "9",
       9},
      {"999999999999999", 999999999999999},
      {"1000000000000000", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"--5", std::nullopt},
      {"+-5", std::nullopt},
      {"abc", std::nullopt},
      {"\xEA\xB0\x80"
       "12",
       std::nullopt},  // 가12
      {",,,", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readCellInteger(c.cell), c.value) << c.cell;
}

}  // namespace
}  // namespace moasem
