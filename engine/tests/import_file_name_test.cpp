/*
 * Table-driven checks of what the import reads out of file names: a round label for each chosen
 * file, a date with its trailing tag, a season name, and the sort order of round labels. Round
 * labels are computed for the whole list of names at once, because a name without a marker gets
 * its label by comparison with its neighbours; dates and season names are read from one name
 * alone. Every table row is streamed into its failure message, so a broken row names itself.
 */
#include <gtest/gtest.h>

#include "engine/import/file_name_rules.h"
#include "engine/import/round_order.h"

namespace moasem {
namespace {

using Labels = std::vector<std::optional<std::string>>;

// A round marker wins. Without one, a single file gets no round, while several files fall back to
// a date label and then to their position: a_20261301.csv has month 13, so it becomes 파일 1. Equal
// date labels are numbered by name, not by choice order: choosing b_, a_, c_ gives a_ the bare
// label, b_ the 2 and c_ the 3.
TEST(ImportFileName, RoundLabelsOfChosenFiles) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    Labels labels;
  };
  std::vector<Case> cases = {
      {"회차 marker, leading zeros dropped", {"03회차_후원내역.csv"}, {"3회차"}},
      {"화 marker", {"팬더 12화.csv"}, {"12화"}},
      {"화 followed by a syllable is no marker", {"2화요일.csv"}, {std::nullopt}},
      {"four digits before 화 are no marker", {"1234화.csv"}, {std::nullopt}},
      {"회차 wins over 화", {"1화 2회차.csv"}, {"2회차"}},
      {"single file without marker has no round", {"후원내역_20260301.csv"}, {std::nullopt}},
      {"several files: date labels with time and tag",
       {"후원_202603012015_(본방).csv", "후원_20260302.csv"},
       {"2026년 3월 1일 20시 15분 파일 (본방)", "2026년 3월 2일 파일"}},
      {"hour without minutes, minutes with two digits",
       {"x_2026030109.csv", "y_202603010905.csv"},
       {"2026년 3월 1일 9시 파일", "2026년 3월 1일 9시 05분 파일"}},
      {"same date label numbered in name order",
       {"b_20260301.csv", "a_20260301.csv", "c_20260301.csv"},
       {"2026년 3월 1일 파일 · 2", "2026년 3월 1일 파일", "2026년 3월 1일 파일 · 3"}},
      {"no marker, no date: position in the choice", {"가.csv", "나.csv"}, {"파일 1", "파일 2"}},
      {"impossible date is no date", {"a_20261301.csv", "b.csv"}, {"파일 1", "파일 2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(roundLabelsOfFiles(c.names), c.labels) << c.what;
}

// A digit run is read whole, so hour 24 or a ninth digit rejects it instead of cutting it back to
// eight digits. The last run that forms a real date wins: 20260301_20260315 gives the 15th, but
// 20269999 has month 99, so the earlier run is used and the rest becomes the tag.
TEST(ImportFileName, DateInName) {
  struct Case {
    const char* name;
    bool found;
    int year, month, day;
    // An absent time is nullopt rather than 0, which keeps it apart from midnight.
    std::optional<int> hour, minute;
    const char* tag;
  };
  std::vector<Case> cases = {
      {"정산_20260301.csv", true, 2026, 3, 1, std::nullopt, std::nullopt, ""},
      {"20260301_20260315 - (2부).xlsx", true, 2026, 3, 15, std::nullopt, std::nullopt, "2부"},
      {"a202603012359b.csv", true, 2026, 3, 1, 23, 59, "b"},
      {"a2026030124.csv", false, 0, 0, 0, std::nullopt, std::nullopt, ""},  // hour 24
      {"a120260301.csv", false, 0, 0, 0, std::nullopt, std::nullopt, ""},   // nine digits
      {"20260301_20269999.csv", true, 2026, 3, 1, std::nullopt, std::nullopt, "20269999"},
  };
  for (const auto& c : cases) {
    auto d = dateInFileName(c.name);
    ASSERT_EQ(d.has_value(), c.found) << c.name;
    // Rows that expect no date end here; their zeros are fillers and are not compared.
    if (!d) continue;
    EXPECT_EQ(d->year, c.year) << c.name;
    EXPECT_EQ(d->month, c.month) << c.name;
    EXPECT_EQ(d->day, c.day) << c.name;
    EXPECT_EQ(d->hour, c.hour) << c.name;
    EXPECT_EQ(d->minute, c.minute) << c.name;
    EXPECT_EQ(d->tag, c.tag) << c.name;
  }
}

// Round markers, dates, copy marks and generic words such as 후원내역 are dropped, and what remains is
// the season. If nothing remains, a date supplies the month, and without a date the result is
// empty. After a date and time, 1부 stays as part of the name while (1) goes.
TEST(ImportFileName, SeasonName) {
  struct Case {
    const char* name;
    const char* season;
  };
  std::vector<Case> cases = {
      {"정산_20260301.csv", "2026년 3월 시즌"},
      {"후원내역.csv", ""},
      {"봄시즌_3회차.csv", "봄시즌"},
      {"봄시즌 제 12 회.csv", "봄시즌"},
      {"봄시즌_후원내역 (2).csv", "봄시즌"},
      {"봄시즌 - 복사본.csv", "봄시즌"},
      {"봄시즌 copy.xlsx", "봄시즌"},
      {"봄시즌_20260301-0315.csv", "봄시즌"},
      {"봄시즌_202603011530_1부.csv", "봄시즌 1부"},
      {"봄시즌_202603011530 (1).csv", "봄시즌"},
      {"봄-시즌_2026-03-01_결과.csv", "봄 시즌"},
      {"abcdefghijklmnopqrstuvwxyz_12345_크루정산.csv", "크루정산"},
      {"방송_2026-3-7.csv", "2026년 3월 시즌"},
      {"database_export.csv", "database"},
      {"1회차_후원내역.csv", ""},
      {"2회차_후원내역.csv", ""},
      {"제 3 회_후원 내역.csv", ""},
      {"12화 후원목록.csv", ""},
      {"1회차_후원내역_20260301.csv", "2026년 3월 시즌"},
      {"봄시즌_1회차_후원내역.csv", "봄시즌"},
  };
  for (const auto& c : cases) EXPECT_EQ(seasonNameFromFileName(c.name), c.season) << c.name;
}

// Numbers compare by value, so 2회차 precedes 10회차. 1화 and 파일 1 share the number 1 and are given in
// reverse, so the sort has to break that tie itself. The empty round goes last.
TEST(ImportFileName, RoundOrder) {
  std::vector<std::string> rounds = {"", "특집", "10회차", "2회차", "파일 1", "1화", "3회차", "2026년 3월 1일 파일"};
  sortRounds(rounds);
  std::vector<std::string> expected = {"1화", "파일 1", "2회차", "3회차", "10회차", "2026년 3월 1일 파일", "특집", ""};
  EXPECT_EQ(rounds, expected);
}

}  // namespace
}  // namespace moasem
