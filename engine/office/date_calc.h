#pragma once
// Date arithmetic of the office tools: the days between two dates (with the
// weekdays among them), a date some days away, and the age or length of a
// period in years, months and days. Dates are "YYYY-MM-DD" from 1000-01-01
// to 9999-12-31; "today" is always given.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace moasem {

// A real calendar date inside 1000-01-01 … 9999-12-31.
bool isToolDate(std::string_view text);

// "일" … "토" for a stored date (Sunday first).
std::string weekdayName(std::string_view date);

struct DaysBetween {
  std::int64_t days = 0;  // |end − start|, +1 when the first day counts
  std::int64_t weeks = 0;
  std::int64_t restDays = 0;
  std::int64_t weekdays = 0;  // Monday to Friday
};
std::optional<DaysBetween> daysBetweenDates(std::string_view start, std::string_view end, bool countFirstDay);

struct DateOffset {
  std::string date;      // YYYY-MM-DD
  std::string longText;  // "2026년 3월 30일 (월)"
  std::string dday;      // "D-day", "D-12", "D+3" against today
};
// None for a date outside the tools' range (either end).
std::optional<DateOffset> offsetDate(std::string_view from, std::int64_t days, bool after, std::string_view today);

struct PeriodLength {
  std::int64_t years = 0;
  std::int64_t months = 0;
  std::int64_t days = 0;
  std::int64_t totalDays = 0;
};
// None when either date is not a tool date or `reference` is before `start`.
std::optional<PeriodLength> periodBetween(std::string_view start, std::string_view reference);

}  // namespace moasem
