/*
 * Checks the iCalendar text and file name made from a pay date, a season name, an optional pay
 * cycle and a timestamp. Without a cycle the event is a single all-day date named after the
 * season. With a cycle it becomes a repeating event whose text and file name come from the cycle,
 * so the season drops out. The timestamp is passed in, which lets the tests compare whole texts.
 */
#include <gtest/gtest.h>

#include "engine/overview/pay_date_calendar.h"

namespace moasem {
namespace {

TEST(OverviewCalendar, OneDateWithItsTwoAlarms) {
  // The spaces around the season name are trimmed. Its comma stays in the file name but is escaped
  // with a backslash inside the calendar text.
  CalendarFile file = payDateCalendar("2026-03-31", " 3월, 시즌 ", std::nullopt, "20260315T010203Z");
  EXPECT_EQ(file.fileName, "3월, 시즌_정산예정일_2026-03-31.ics");
  // DTEND is exclusive, so a one-day event on 31 March ends on 1 April. The alarms count from
  // midnight of the start day: one day and 15 hours earlier is 09:00 on 29 March, and nine hours
  // later is 09:00 on the day itself.
  EXPECT_EQ(file.text,
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//moasem//pay-date//KO\r\nCALSCALE:GREGORIAN\r\nBEGIN:VEVENT\r\n"
            "UID:20260331-3EC9B942C20EC8B9CECA68C@moasem\r\nDTSTAMP:20260315T010203Z\r\nDTSTART;VALUE=DATE:20260331\r\n"
            "DTEND;VALUE=DATE:20260401\r\nSUMMARY:3월\\, 시즌 정산 이체\r\nDESCRIPTION:모아셈에서 시즌을 확정하고 이체 목록을 보내 주세요.\r\n"
            "TRANSP:TRANSPARENT\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-P1DT15H\r\nDESCRIPTION:3월\\, 시즌 정산 이체 2일 전이에요\r\n"
            "END:VALARM\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT9H\r\nDESCRIPTION:오늘 3월\\, 시즌 정산 이체\r\nEND:VALARM\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n");
  // A slash can't stay in a file name and turns into an underscore; an empty season name falls
  // back to a general word.
  EXPECT_EQ(payDateCalendar("2026-03-31", "a/b", std::nullopt, "x").fileName, "a_b_정산예정일_2026-03-31.ics");
  EXPECT_EQ(payDateCalendar("2026-03-31", "", std::nullopt, "x").fileName, "정산_정산예정일_2026-03-31.ics");
}

TEST(OverviewCalendar, ACycleRepeatsAndKeepsItsUidWhateverTheSeason) {
  const PayCycle friday{PayCycle::Every::week, 5, 1};
  CalendarFile a = payDateCalendar("2026-12-25", "겨울", friday, "20261221T000000Z");
  CalendarFile b = payDateCalendar("2026-12-25", "봄", friday, "20261221T000000Z");
  EXPECT_EQ(a.text, b.text);
  EXPECT_NE(a.text.find("\r\nUID:FREQWEEKLYBYDAYFR@moasem\r\n"), std::string::npos);
  EXPECT_NE(a.text.find("\r\nRRULE:FREQ=WEEKLY;BYDAY=FR\r\nSUMMARY:매주 금요일 정산 이체\r\n"), std::string::npos);
  EXPECT_EQ(a.fileName, "정산주기_매주금요일.ics");
  CalendarFile last = payDateCalendar("2027-01-31", "", PayCycle{PayCycle::Every::month, 0, -1}, "x");
  EXPECT_NE(last.text.find("RRULE:FREQ=MONTHLY;BYMONTHDAY=-1\r\n"), std::string::npos);
  EXPECT_NE(last.text.find("UID:FREQMONTHLYBYMONTHDAY-1@moasem"), std::string::npos);
  EXPECT_EQ(last.fileName, "정산주기_매월말일.ics");
}

}  // namespace
}  // namespace moasem
