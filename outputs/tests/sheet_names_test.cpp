/*
 * Checks how raw names become valid sheet names, how repeats are numbered, and which names are
 * reported as bad; the sanitizer's results are fed back to the checker so the two must agree.
 */
#include "outputs/xlsx/sheet_names.h"

#include <gtest/gtest.h>

namespace moasem::xlsx {
namespace {

TEST(SheetNames, SanitizedNamesAreValid) {
  struct Case {
    std::string raw;
    std::size_t max;
    std::string expected;
  };
  // Length is counted in UTF-16 units: after 30 letters one unit is left, too few for the emoji,
  // so it is dropped whole.
  const std::vector<Case> cases = {
      {"홍길동", 28, "홍길동"},
      {"A/B?C", 28, "A B C"},
      {"  [팀]  : 하나 \t 둘 ", 28, "팀 하나 둘"},
      {"'인용'", 31, "인용"},
      {"///", 28, "미지정"},
      {"", 28, "미지정"},
      {"가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다", 28, "가나다라마바사아자차카타파하가나다라마바사아자차카타파하"},
      // A character outside the BMP counts twice, and is never split.
      {std::string(30, 'a') + "\xF0\x9F\x98\x80", 31, std::string(30, 'a')},
      {"제어\x01문자", 31, "제어문자"},
  };
  for (const Case& c : cases) {
    std::string name = sanitizeSheetName(c.raw, c.max, "미지정");
    EXPECT_EQ(name, c.expected) << c.raw;
    EXPECT_EQ(sheetNameProblem(name), "") << c.raw;
  }
}

TEST(SheetNames, RepeatedNamesGetNumberedWithinTheLimit) {
  SheetNamer namer(28, "미지정");
  // Reserved names are taken before any group asks, so a group called 개요 gets "(2)".
  namer.reserve("개요");
  namer.reserve("확인 필요");
  EXPECT_EQ(namer.take("개요"), "개요 (2)");
  EXPECT_EQ(namer.take("A/B"), "A B");
  EXPECT_EQ(namer.take("A?B"), "A B (2)");
  EXPECT_EQ(namer.take("a b"), "a b (3)");  // sheet names ignore case
  std::string longName(28, 'x');
  EXPECT_EQ(namer.take(longName), longName);
  // The suffix counts towards the limit: 24 + 4 characters make 28.
  EXPECT_EQ(namer.take(longName), std::string(24, 'x') + " (2)");
  EXPECT_EQ(namer.take("history"), "history (2)");
}

TEST(SheetNames, ProblemsAreReported) {
  for (const std::string& bad : std::vector<std::string>{"", "a:b", "'a", "a'", std::string(32, 'x'), "History", "a\x02"})
    EXPECT_NE(sheetNameProblem(bad), "") << bad;
}

}  // namespace
}  // namespace moasem::xlsx
