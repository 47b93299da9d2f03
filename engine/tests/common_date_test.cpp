/*
 * Checks the date helpers in three steps: which stored texts count as dates, how a stored date is
 * shown in Korean forms, and how days are counted. Stored dates have the fixed form YYYY-MM-DD.
 * The arithmetic works on a day number relative to an epoch, and conversions in both directions
 * must agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/common/date_text.h"

namespace moasem {
namespace {

TEST(CommonDate, AcceptsOnlyRealStoredDates) {
  struct Case {
    const char* text;
    bool real;
  };
  // The form is strict, down to leading zeros and a trailing space. Century years test the leap
  // rule: 2000 divides by 400 and has a 29 February, 1900 does not. Year 0000 is refused.
  const std::vector<Case> cases = {
      {"2026-03-07", true},  {"2024-02-29", true},   {"2000-02-29", true},  {"1900-02-29", false}, {"2023-02-29", false},
      {"2026-04-31", false}, {"2026-13-01", false},  {"2026-00-10", false}, {"2026-01-00", false}, {"2026-1-7", false},
      {"2026/03/07", false}, {"2026-03-07 ", false}, {"", false},           {"abcd-ef-gh", false}, {"0000-01-01", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isRealCalendarDate(c.text), c.real) << c.text;
}

TEST(CommonDate, DisplayForms) {
  EXPECT_EQ(slashDateText("2026-03-07"), "3/7");
  EXPECT_EQ(monthDayText("2026-03-07"), "3월 7일");
  EXPECT_EQ(fullKoreanDateText("2026-12-25"), "2026년 12월 25일");
  // not a date: shown as written
  EXPECT_EQ(monthDayText("나중에"), "나중에");
}

TEST(CommonDate, DaysBetweenAndCalendarArithmetic) {
  struct Case {
    const char* from;
    const char* to;
    std::int64_t days;
  };
  // The result is signed, to minus from. 2000 to 2100 is 100 × 365 plus 25 leap days (2000, 2004 …
  // 2096) = 36,525.
  const std::vector<Case> cases = {
      {"2026-03-07", "2026-03-07", 0}, {"2026-03-07", "2026-03-08", 1}, {"2026-03-08", "2026-03-07", -1}, {"2024-02-28", "2024-03-01", 2},
      {"2023-02-28", "2023-03-01", 1}, {"2025-12-31", "2026-01-01", 1}, {"1969-12-31", "1970-01-01", 1},  {"2000-01-01", "2100-01-01", 36525},
  };
  for (const auto& c : cases) EXPECT_EQ(daysBetween(c.from, c.to), c.days) << c.from << c.to;
  // An impossible date gives no value, which callers must tell apart from 0 days.
  EXPECT_FALSE(daysBetween("2026-02-30", "2026-03-01").has_value());

  // Negative day numbers are included because C++ division rounds toward zero, so arithmetic that
  // is right after the epoch can be off by one before it.
  for (std::int64_t d : {-800000, -1, 0, 1, 19000, 2932896}) {
    EXPECT_EQ(daysSinceEpoch(dateFromDaysSinceEpoch(d)), d);
  }
  // Weekdays run from 0 for Sunday, so Thursday is 4. The 1969 Sunday guards against a negative
  // remainder.
  EXPECT_EQ(weekdayOf({1970, 1, 1}), 4);
  EXPECT_EQ(weekdayOf({2026, 3, 8}), 0);
  EXPECT_EQ(weekdayOf({1969, 12, 28}), 0);
  EXPECT_EQ(storedDateText(addDays({2024, 2, 28}, 1)), "2024-02-29");
}

}  // namespace
}  // namespace moasem
