/*
 * Writes an iCalendar text with one all-day event for the pay date, and the name of the file to
 * save it in. payDateCalendar first derives the summary and the UID, from the cycle when there is
 * one and otherwise from the date and season, then collects the lines and joins them. With a cycle
 * the event repeats by a rule, and the season name appears nowhere in the result.
 */
#include "engine/overview/pay_date_calendar.h"

#include <vector>

#include "base/text.h"
#include "engine/common/date_text.h"
#include "engine/overview/pay_date_notice.h"

namespace moasem {
namespace {

// Turns 2025-03-07 into 20250307, the form iCalendar uses for dates.
std::string compactDate(const CalendarDate& d) {
  std::string text = storedDateText(d);
  std::string out;
  for (char c : text)
    if (c != '-') out += c;
  return out;
}

// Backslash, comma, semicolon and line breaks have a meaning of their own in iCalendar text, so
// they are escaped. A CRLF pair becomes a single \n, which is why the index skips one more
// character there.
std::string escapedText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ',' || c == ';') {
      out += '\\';
      out += c;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// encodeURIComponent, then every "%" removed.
std::string uidPart(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: those of Hangul lie above 127, and as negative values they would
  // index outside kHex. The bytes EA B0 80 come out as EAB080.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                            c == '!' || c == '~' || c == '*' || c == '\'' || c == '(' || c == ')';
    if (unreserved) out += static_cast<char>(c);
    else {
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string ruleOf(const PayCycle& cycle) {
  static constexpr const char* kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  // The double modulo folds negative weekdays into 0 to 6 as well, so -1 becomes 6, "SA".
  if (cycle.every == PayCycle::Every::week) return std::string("FREQ=WEEKLY;BYDAY=") + kDays[((cycle.weekday % 7) + 7) % 7];
  // In iCalendar, BYMONTHDAY=-1 is the last day of the month, and each negative day is written
  // that way.
  return "FREQ=MONTHLY;BYMONTHDAY=" + std::to_string(cycle.day < 0 ? -1 : cycle.day);
}

std::string fileNamePart(std::string_view text) {
  std::string out;
  // Windows does not allow these characters in file names.
  for (char c : text) out += std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos ? c : '_';
  return out;
}

}  // namespace

CalendarFile payDateCalendar(std::string_view payDate, std::string_view season, const std::optional<PayCycle>& cycle, std::string_view nowUtc) {
  const CalendarDate date = parseStoredDate(payDate).value_or(CalendarDate{});
  const std::string trimmed = trim(season);
  const std::string summary = cycle ? payCycleLabel(*cycle) + " 정산 이체" : (trimmed.empty() ? std::string("이번 시즌") : trimmed) + " 정산 이체";
  std::string uid;
  if (cycle) {
    // Strips the rule's punctuation, so FREQ=WEEKLY;BYDAY=FR becomes FREQWEEKLYBYDAYFR. The date
    // is not part of it, so exporting the same cycle later gives the same UID and a calendar can
    // recognise the event.
    for (char c : ruleOf(*cycle))
      if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') uid += c;
  } else {
    uid = compactDate(date) + "-" + uidPart(trimmed.empty() ? std::string("season") : trimmed);
  }
  // DTEND is exclusive for all-day events, so an event on 7 March ends on 8 March. nowUtc is
  // copied as it is and must already have the form DTSTAMP needs.
  std::vector<std::string> lines = {"BEGIN:VCALENDAR",
                                    "VERSION:2.0",
                                    "PRODID:-//moasem//pay-date//KO",
                                    "CALSCALE:GREGORIAN",
                                    "BEGIN:VEVENT",
                                    "UID:" + uid + "@moasem",
                                    "DTSTAMP:" + std::string(nowUtc),
                                    "DTSTART;VALUE=DATE:" + compactDate(date),
                                    "DTEND;VALUE=DATE:" + compactDate(addDays(date, 1))};
  if (cycle) lines.push_back("RRULE:" + ruleOf(*cycle));
  const std::string shown = escapedText(summary);
  lines.push_back("SUMMARY:" + shown);
  lines.push_back("DESCRIPTION:" + escapedText("모아셈에서 시즌을 확정하고 이체 목록을 보내 주세요."));
  lines.push_back("TRANSP:TRANSPARENT");
  // The triggers count from midnight at the start of the event: one day and 15 hours before is
  // 09:00 two days earlier, and PT9H is 09:00 on the day itself.
  for (const auto& line : {std::string("BEGIN:VALARM"), std::string("ACTION:DISPLAY"), std::string("TRIGGER:-P1DT15H"),
                           "DESCRIPTION:" + escapedText(summary + " 2일 전이에요"), std::string("END:VALARM"), std::string("BEGIN:VALARM"),
                           std::string("ACTION:DISPLAY"), std::string("TRIGGER:PT9H"), "DESCRIPTION:" + escapedText("오늘 " + summary),
                           std::string("END:VALARM"), std::string("END:VEVENT"), std::string("END:VCALENDAR")})
    lines.push_back(line);
  CalendarFile file;
  // iCalendar requires CRLF after each line, including the last.
  for (const auto& line : lines) file.text += line + "\r\n";
  if (cycle) {
    std::string label;
    for (char c : payCycleLabel(*cycle))
      if (c != ' ') label += c;
    file.fileName = "정산주기_" + label + ".ics";
  } else {
    file.fileName = fileNamePart(trimmed.empty() ? std::string("정산") : trimmed) + "_정산예정일_" + storedDateText(date) + ".ics";
  }
  return file;
}

}  // namespace moasem
