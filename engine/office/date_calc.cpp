/*
 * Answers calendar questions for date tools: the span between two dates, a date some days away,
 * and a length in years, months and days. Input passes through toolDate, and day arithmetic is
 * done on day numbers counted from 1970-01-01. Dates that can't be used give no result, not an
 * error.
 */
#include "engine/office/date_calc.h"

#include <algorithm>
#include <array>

#include "engine/common/date_text.h"

namespace moasem {
namespace {

// Indexed by weekdayOf, so Sunday has to stay first.
constexpr std::array<const char*, 7> kWeekdays = {"일", "월", "화", "수", "목", "금", "토"};

std::optional<CalendarDate> toolDate(std::string_view text) {
  auto date = parseStoredDate(text);
  // Limits the tools to years written with four digits.
  if (!date || date->year < 1000 || date->year > 9999) return std::nullopt;
  return date;
}

// Monday-to-Friday days among the `count` days starting at day `first`
// (days since 1970-01-01, a Thursday).
std::int64_t weekdaysFrom(std::int64_t first, std::int64_t count) {
  if (count <= 0) return 0;
  // Each full week holds five weekdays wherever it starts, so only the remainder is walked. Ten
  // days from day 0 give 5 for the week, then Thursday, Friday and Saturday add 2, making 7.
  std::int64_t full = count / 7;
  std::int64_t total = full * 5;
  // 0 = Sunday … 6 = Saturday; day 0 is a Thursday (4).
  std::int64_t weekday = ((first % 7) + 7 + 4) % 7;
  for (std::int64_t i = 0; i < count % 7; ++i) {
    std::int64_t w = (weekday + i) % 7;
    if (w >= 1 && w <= 5) ++total;
  }
  return total;
}

}  // namespace

bool isToolDate(std::string_view text) { return toolDate(text).has_value(); }

std::string weekdayName(std::string_view text) {
  auto date = parseStoredDate(text);
  return date ? kWeekdays[static_cast<std::size_t>(weekdayOf(*date))] : "";
}

std::optional<DaysBetween> daysBetweenDates(std::string_view start, std::string_view end, bool countFirstDay) {
  auto a = toolDate(start);
  auto b = toolDate(end);
  if (!a || !b) return std::nullopt;
  std::int64_t from = daysSinceEpoch(*a);
  std::int64_t to = daysSinceEpoch(*b);
  // The order of the two dates does not matter; the earlier one becomes the start.
  if (to < from) std::swap(from, to);
  DaysBetween out;
  out.days = to - from + (countFirstDay ? 1 : 0);
  out.weeks = out.days / 7;
  out.restDays = out.days % 7;
  // Weekdays are counted over the same days as `out.days`. From one Monday to the next that is 7
  // days with 5 weekdays, or 8 with 6 when the first day counts.
  std::int64_t first = countFirstDay ? from : from + 1;
  out.weekdays = weekdaysFrom(first, to - first + 1);
  return out;
}

std::optional<DateOffset> offsetDate(std::string_view from, std::int64_t days, bool after, std::string_view today) {
  auto base = toolDate(from);
  if (!base) return std::nullopt;
  CalendarDate target = addDays(*base, after ? days : -days);
  // The start may be in range while the result is not, so the year is tested again.
  if (target.year < 1000 || target.year > 9999) return std::nullopt;
  DateOffset out;
  out.date = storedDateText(target);
  out.longText = std::to_string(target.year) + "년 " + std::to_string(target.month) + "월 " + std::to_string(target.day) + "일 (" +
                 kWeekdays[static_cast<std::size_t>(weekdayOf(target))] + ")";
  // If `today` can't be read, only `dday` stays empty. A target three days ahead gives "D-3", and
  // one three days past gives "D+3".
  auto now = parseStoredDate(today);
  if (now) {
    std::int64_t k = daysSinceEpoch(target) - daysSinceEpoch(*now);
    out.dday = k == 0 ? "D-day" : k > 0 ? "D-" + std::to_string(k) : "D+" + std::to_string(-k);
  }
  return out;
}

std::optional<PeriodLength> periodBetween(std::string_view start, std::string_view reference) {
  auto s = toolDate(start);
  auto e = toolDate(reference);
  if (!s || !e) return std::nullopt;
  std::int64_t total = daysSinceEpoch(*e) - daysSinceEpoch(*s);
  // Unlike daysBetweenDates, a reference before the start is refused, not swapped.
  if (total < 0) return std::nullopt;
  PeriodLength out;
  out.totalDays = total;
  out.years = e->year - s->year;
  out.months = e->month - s->month;
  out.days = e->day - s->day;
  // Borrows the length of the month before the reference, capping the start day to it. From
  // 2023-01-31 to 2023-03-01 the days begin at -30; February has 28, so (28 - 28) + 1 gives 1
  // month and 1 day.
  if (out.days < 0) {
    --out.months;
    int prevYear = e->month == 1 ? e->year - 1 : e->year;
    int prevMonth = e->month == 1 ? 12 : e->month - 1;
    int length = daysInMonth(prevYear, prevMonth);
    out.days = (length - std::min(s->day, length)) + e->day;
  }
  // Must follow the day borrow, which can itself push the months below zero. From 2023-11-20 to
  // 2024-02-10 the months reach -10 and become 2, the years drop to 0, and 21 days remain.
  if (out.months < 0) {
    --out.years;
    out.months += 12;
  }
  return out;
}

}  // namespace moasem
