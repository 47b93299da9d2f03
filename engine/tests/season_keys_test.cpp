/*
 * Fixes the text keys under which marks are stored: one for the pass, built from season and
 * rounds, and one for the recipient. Equal passes must give equal text whatever order the rounds
 * arrive in, and an agency must not collide with a person of the same name.
 */
#include <gtest/gtest.h>

#include "engine/season/paid_marks_key.h"
#include "season_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

TEST(SeasonKeys, PaidMarksKey) {
  struct Case {
    const char* label;
    std::string season;
    std::vector<std::string> all;
    std::optional<std::vector<std::string>> selected;
    std::string expected;
  };
  // Rounds sort by number, so 2회차 precedes 10회차, and selection order is irrelevant. Labels made of
  // 파일 and a number are merged into one count at the end; 파일 1a is not such a label.
  const std::vector<Case> cases = {
      {"blank season, no rounds", "  ", {}, std::nullopt, "이번 시즌"},
      {"trimmed season", " 3월 시즌 ", {}, std::nullopt, "3월 시즌"},
      {"all rounds when none selected, numeric order", "봄", {"10회차", "2회차", "1회차"}, std::nullopt, "봄 · 1회차 · 2회차 · 10회차"},
      {"empty selection is all rounds", "봄", {"2회차", "1회차"}, std::vector<std::string>{}, "봄 · 1회차 · 2회차"},
      {"selected rounds only", "봄", {"1회차", "2회차", "3회차"}, std::vector<std::string>{"3회차", "1회차"}, "봄 · 1회차 · 3회차"},
      {"unnamed files counted last", "봄", {"파일 2", "2회차", "파일 1"}, std::nullopt, "봄 · 2회차 · 회차 없는 파일 2개"},
      {"only unnamed files", "봄", {"파일 1"}, std::nullopt, "봄 · 회차 없는 파일 1개"},
      {"a label that only starts like a file label stays", "봄", {"파일 1a"}, std::nullopt, "봄 · 파일 1a"},
  };
  for (const auto& c : cases) EXPECT_EQ(paidMarksKey(c.season, c.all, c.selected), c.expected) << c.label;
}

TEST(SeasonKeys, AgencyAndPersonOfTheSameNameStayApart) {
  EXPECT_EQ(recipientKey(agency("별빛", 1)), "엔터 · 별빛");
  EXPECT_EQ(recipientKey(person("별빛", 1)), "별빛");
  std::vector<Recipient> rs = {person("별빛", 1), agency("별빛", 2)};
  EXPECT_EQ(findRecipientByKey(rs, "엔터 · 별빛")->transferKrw, 2);
  EXPECT_EQ(findRecipientByKey(rs, "별빛")->transferKrw, 1);
  EXPECT_EQ(findRecipientByKey(rs, "없음"), nullptr);
}

}  // namespace
}  // namespace moasem
