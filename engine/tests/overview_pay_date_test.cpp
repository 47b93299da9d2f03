/*
 * Checks when the next payment is due and how that is announced. The date comes from a fixed pay
 * date or, failing that, from a weekly or monthly cycle counted from a given day. The notice then
 * takes the days left, whether the season is confirmed and the amount, and yields a text, a tone
 * and a due flag. Today is passed in as text, so the results don't depend on the clock.
 */
#include <gtest/gtest.h>

#include "engine/overview/pay_date_notice.h"

namespace moasem {
namespace {

// Sets just the two fields that decide the date and leaves the rest of the config at its defaults.
SeasonConfig withCycle(std::optional<PayCycle> cycle, std::optional<std::string> date = std::nullopt) {
  SeasonConfig config;
  config.payCycle = cycle;
  config.payDate = std::move(date);
  return config;
}

TEST(OverviewPayDate, NextDateFromADateOrACycle) {
  struct Case {
    SeasonConfig config;
    std::string today;
    std::optional<std::string> next;
  };
  // The first number is the weekday, with Monday as 1 and Friday as 5, and the second is the day
  // of the month, where -1 stands for the last day. The cycle kind decides which of the two
  // counts.
  const PayCycle friday{PayCycle::Every::week, 5, 1};
  const PayCycle monday{PayCycle::Every::week, 1, 1};
  const PayCycle the25th{PayCycle::Every::month, 0, 25};
  const PayCycle lastDay{PayCycle::Every::month, 0, -1};
  // A valid fixed date wins over the cycle and isn't moved forward. For cycles the search includes
  // today: on 25 December the 25th is still that day, while on the 26th it rolls over the year's
  // end to 25 January.
  const std::vector<Case> cases = {
      {withCycle(std::nullopt, "2026-03-20"), "2026-12-21", "2026-03-20"},  // a fixed date, even a past one
      {withCycle(friday, "2026-02-30"), "2026-12-21", "2026-12-25"},        // an impossible date: the cycle
      {withCycle(monday), "2026-12-21", "2026-12-21"},                      // a Monday: today
      {withCycle(friday), "2026-12-21", "2026-12-25"},                      // Monday → Friday
      {withCycle(the25th), "2026-12-25", "2026-12-25"},                     // today counts
      {withCycle(the25th), "2026-12-26", "2027-01-25"},                     // past this month's: next month's
      {withCycle(lastDay), "2027-02-03", "2027-02-28"},                     // the month's last day
      {withCycle(lastDay), "2028-02-29", "2028-02-29"},                     // a leap year
      {withCycle(std::nullopt), "2026-12-21", std::nullopt},                // nothing set
  };
  for (const auto& c : cases) EXPECT_EQ(nextPayDate(c.config, c.today), c.next) << c.today;
}

TEST(OverviewPayDate, Labels) {
  EXPECT_EQ(payCycleLabel({PayCycle::Every::week, 5, 1}), "매주 금요일");
  EXPECT_EQ(payCycleLabel({PayCycle::Every::month, 0, -1}), "매월 말일");
  EXPECT_EQ(payCycleLabel({PayCycle::Every::month, 0, 10}), "매월 10일");
  EXPECT_EQ(payDateLabel("2026-12-25"), "12월 25일 (금)");
}

TEST(OverviewPayDate, NoticeByDaysAndConfirmation) {
  struct Case {
    // Days until the pay date: zero is the day itself and a negative number means it has passed.
    std::int64_t days;
    bool confirmed;
    std::int64_t amount;
    std::string text;
    NoticeTone tone;
    bool due;
  };
  // An unconfirmed season becomes due between three and two days before the date, and turns from
  // warning to danger on the day itself. Confirmed seasons are not due in these cases, even after
  // the date, and warn only on the day. With a zero amount the text speaks of the date instead of
  // naming a sum.
  const std::vector<Case> cases = {
      {3, false, 120000, "3일 뒤 120,000원을 보낼 예정이에요", NoticeTone::plain, false},
      {2, false, 120000, "2일 뒤 120,000원을 보낼 예정이에요. 아직 확정 전이에요", NoticeTone::warn, true},
      {1, false, 0, "정산 예정일까지 1일 남았어요. 아직 확정 전이에요", NoticeTone::warn, true},
      {0, false, 5000, "오늘 5,000원을 보낼 예정이에요. 아직 확정 전이에요", NoticeTone::danger, true},
      {0, false, 0, "오늘이 정산 예정일이에요. 아직 확정 전이에요", NoticeTone::danger, true},
      {-4, false, 5000, "정산 예정일이 4일 지났는데 아직 확정 전이에요", NoticeTone::danger, true},
      {5, true, 5000, "5일 뒤 5,000원을 보낼 예정이에요. 확정해 둬서 이체 목록 그대로 보내면 돼요", NoticeTone::plain, false},
      {0, true, 5000, "오늘 5,000원을 보낼 예정이에요. 확정한 이체 목록을 보내 주세요", NoticeTone::warn, false},
      {-2, true, 5000, "정산 예정일이 2일 지났어요. 이체를 마쳤으면 이체 목록에서 「보냄」으로 표시해 두세요", NoticeTone::plain, false},
  };
  for (const auto& c : cases) {
    PayDateNotice n = payDateNotice(c.days, c.confirmed, c.amount);
    EXPECT_EQ(n.text, c.text);
    EXPECT_EQ(n.tone, c.tone) << c.text;
    EXPECT_EQ(n.due, c.due) << c.text;
  }
}

}  // namespace
}  // namespace moasem
