#pragma once
// The pay-date calendar file (iCalendar): the next pay date, or the repeating
// pay cycle, as an all-day event with two alarms. Dates and the season name
// only: no amounts, no names of people.

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/season_config.h"

namespace moasem {

struct CalendarFile {
  std::string fileName;
  std::string text;
};

// `payDate` is the next pay date ("YYYY-MM-DD"); `cycle` is given only when
// that date comes from the pay cycle; `nowUtc` is "YYYYMMDDTHHMMSSZ".
CalendarFile payDateCalendar(std::string_view payDate, std::string_view season, const std::optional<PayCycle>& cycle, std::string_view nowUtc);

}  // namespace moasem
