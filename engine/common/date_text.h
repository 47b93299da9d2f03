#pragma once
// Dates are stored as local "YYYY-MM-DD" and shown as "{M}/{D}",
// "{M}월 {D}일" or "{YYYY}년 {M}월 {D}일".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace moasem {

struct CalendarDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  bool operator==(const CalendarDate&) const = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Exactly "YYYY-MM-DD" naming a day that exists (2024-02-29 yes, 2023-02-29 no).
std::optional<CalendarDate> parseStoredDate(std::string_view text);
bool isRealCalendarDate(std::string_view text);
std::string storedDateText(const CalendarDate& date);

// Days since 1970-01-01 (negative before it), and back.
std::int64_t daysSinceEpoch(const CalendarDate& date);
CalendarDate dateFromDaysSinceEpoch(std::int64_t days);
CalendarDate addDays(const CalendarDate& date, std::int64_t days);
// 0 = Sunday … 6 = Saturday.
int weekdayOf(const CalendarDate& date);

// Days from `from` to `to` (negative when `to` is earlier); none when either
// text is not a real stored date.
std::optional<std::int64_t> daysBetween(std::string_view from, std::string_view to);

// Display forms. A text that is not a real stored date is returned as it is.
std::string slashDateText(std::string_view stored);       // "3/7"
std::string monthDayText(std::string_view stored);        // "3월 7일"
std::string fullKoreanDateText(std::string_view stored);  // "2026년 3월 7일"

}  // namespace moasem
