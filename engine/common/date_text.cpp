/*
 * Moves dates between stored text, calendar fields and a running day number. The functions that
 * take stored text check it through parseStoredDate, while those that take a CalendarDate use its
 * fields unchecked. Day arithmetic goes through the day number, so month ends and leap years are
 * handled in the two conversions alone.
 */
#include "engine/common/date_text.h"

namespace moasem {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The range check must come before the table is indexed with month - 1.
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<CalendarDate> parseStoredDate(std::string_view text) {
  // The length test comes first so that the fixed positions read here and below exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](std::size_t from, std::size_t len) -> int {
    int v = 0;
    for (std::size_t i = from; i < from + len; ++i) {
      // A non-digit gives -1, which the lower bounds below reject, so signs and spaces never pass.
      if (text[i] < '0' || text[i] > '9') return -1;
      v = v * 10 + (text[i] - '0');
    }
    return v;
  };
  int y = number(0, 4), m = number(5, 2), d = number(8, 2);
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
  return CalendarDate{y, m, d};
}

bool isRealCalendarDate(std::string_view text) { return parseStoredDate(text).has_value(); }

std::string storedDateText(const CalendarDate& date) {
  auto pad = [](int v, std::size_t width) {
    std::string s = std::to_string(v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
  };
  return pad(date.year, 4) + "-" + pad(date.month, 2) + "-" + pad(date.day, 2);
}

// Howard Hinnant's days_from_civil / civil_from_days.
std::int64_t daysSinceEpoch(const CalendarDate& date) {
  // Years are counted from March, which puts the leap day at the end of the year; January and
  // February belong to the year before. For 1970-01-01 this gives y 1969, era 4, yoe 369, mp 10,
  // doy 306 and doe 135080, and the result is 584388 + 135080 - 719468 = 0.
  std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted to round down: y = -1 gives era
  // -1 and yoe 399, keeping yoe within 0 to 399.
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t mp = (date.month + 9) % 12;
  std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate dateFromDaysSinceEpoch(std::int64_t days) {
  days += 719468;
  std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  std::int64_t doe = days - era * 146097;
  // Leap days are taken out before dividing by 365. For day 0, doe 135080 becomes 135080 - 92 + 3
  // - 0 = 134991, which gives yoe 369.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return CalendarDate{static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

CalendarDate addDays(const CalendarDate& date, std::int64_t days) { return dateFromDaysSinceEpoch(daysSinceEpoch(date) + days); }

int weekdayOf(const CalendarDate& date) {
  std::int64_t d = daysSinceEpoch(date);  // 1970-01-01 was a Thursday
  // Day 0 gives 4, Thursday. The remainder is negative for earlier dates: day -5 gives -1, which
  // the next line turns into 6, Saturday.
  std::int64_t w = (d + 4) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

std::optional<std::int64_t> daysBetween(std::string_view from, std::string_view to) {
  auto a = parseStoredDate(from);
  auto b = parseStoredDate(to);
  if (!a || !b) return std::nullopt;
  return daysSinceEpoch(*b) - daysSinceEpoch(*a);
}

std::string slashDateText(std::string_view stored) {
  auto d = parseStoredDate(stored);
  if (!d) return std::string(stored);
  return std::to_string(d->month) + "/" + std::to_string(d->day);
}

std::string monthDayText(std::string_view stored) {
  auto d = parseStoredDate(stored);
  if (!d) return std::string(stored);
  return std::to_string(d->month) + "월 " + std::to_string(d->day) + "일";
}

std::string fullKoreanDateText(std::string_view stored) {
  auto d = parseStoredDate(stored);
  if (!d) return std::string(stored);
  return std::to_string(d->year) + "년 " + std::to_string(d->month) + "월 " + std::to_string(d->day) + "일";
}

}  // namespace moasem
