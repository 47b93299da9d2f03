/*
 * Finds the next pay date and words what the overview says about it. nextPayDate prefers a fixed
 * date and otherwise steps the cycle forward from today. payDateNotice turns the days left, the
 * confirmation state and the amount into a sentence, a tone and the flag that puts it among the
 * checks.
 */
#include "engine/overview/pay_date_notice.h"

#include "engine/common/date_text.h"
#include "engine/common/won_text.h"

namespace moasem {
namespace {

constexpr const char* kWeekdays[] = {"일", "월", "화", "수", "목", "금", "토"};

// A negative day, or one the month does not have, becomes the month's last day: 31 in April gives
// 30.
CalendarDate monthlyDay(int year, int month, int day) {
  const int last = daysInMonth(year, month);
  return {year, month, day < 0 || day > last ? last : day};
}

}  // namespace

std::optional<std::string> nextPayDate(const SeasonConfig& config, std::string_view today) {
  // A valid fixed date is not compared with today, so the result may lie in the past;
  // payDateNotice has wordings for negative days.
  if (config.payDate && isRealCalendarDate(*config.payDate)) return *config.payDate;
  if (!config.payCycle) return std::nullopt;
  auto now = parseStoredDate(today);
  if (!now) return std::nullopt;
  const PayCycle& cycle = *config.payCycle;
  if (cycle.every == PayCycle::Every::week) {
    const int wanted = ((cycle.weekday % 7) + 7) % 7;
    // From Friday (5) to Monday (1) this is (1 - 5 + 7) % 7 = 3 days. The same weekday gives 0, so
    // today counts.
    return storedDateText(addDays(*now, (wanted - weekdayOf(*now) + 7) % 7));
  }
  CalendarDate date = monthlyDay(now->year, now->month, cycle.day);
  // Only a day already past moves to the next month, where it is fitted again: day 30 seen on 31
  // January gives the last day of February.
  if (daysSinceEpoch(date) < daysSinceEpoch(*now))
    date = now->month == 12 ? monthlyDay(now->year + 1, 1, cycle.day) : monthlyDay(now->year, now->month + 1, cycle.day);
  return storedDateText(date);
}

std::string payCycleLabel(const PayCycle& cycle) {
  if (cycle.every == PayCycle::Every::week) return std::string("매주 ") + kWeekdays[((cycle.weekday % 7) + 7) % 7] + "요일";
  if (cycle.day < 0) return "매월 말일";
  return "매월 " + std::to_string(cycle.day) + "일";
}

std::string payDateLabel(std::string_view date) {
  auto parsed = parseStoredDate(date);
  if (!parsed) return std::string(date);
  return monthDayText(date) + " (" + kWeekdays[weekdayOf(*parsed)] + ")";
}

std::string_view noticeToneText(NoticeTone tone) {
  switch (tone) {
    case NoticeTone::warn: return "warn";
    case NoticeTone::danger: return "danger";
    default: return "plain";
  }
}

PayDateNotice payDateNotice(std::int64_t days, bool confirmed, std::int64_t amountKrw) {
  std::string base;
  // Negative days also pass through here, but the overdue returns below build their own text and
  // do not use base.
  if (amountKrw > 0) base = (days == 0 ? std::string("오늘") : std::to_string(days) + "일 뒤") + " " + wonText(amountKrw) + "을 보낼 예정이에요";
  else if (days == 0) base = "오늘이 정산 예정일이에요";
  else base = "정산 예정일까지 " + std::to_string(days) + "일 남았어요";
  // A confirmed season is never due, whatever the days.
  if (confirmed) {
    if (days > 0) return {base + ". 확정해 둬서 이체 목록 그대로 보내면 돼요", NoticeTone::plain, false};
    if (days == 0) return {base + ". 확정한 이체 목록을 보내 주세요", NoticeTone::warn, false};
    return {"정산 예정일이 " + std::to_string(-days) + "일 지났어요. 이체를 마쳤으면 이체 목록에서 「보냄」으로 표시해 두세요", NoticeTone::plain,
            false};
  }
  // Before confirmation, three days or more stay plain, two or one warn, and the day itself or
  // later is danger.
  if (days > 2) return {base, NoticeTone::plain, false};
  if (days >= 1) return {base + ". 아직 확정 전이에요", NoticeTone::warn, true};
  if (days == 0) return {base + ". 아직 확정 전이에요", NoticeTone::danger, true};
  return {"정산 예정일이 " + std::to_string(-days) + "일 지났는데 아직 확정 전이에요", NoticeTone::danger, true};
}

std::string_view noPayDateText() { return "BJ · 엔터에 보내는 날을 정해 두면 2일 전부터 알려 드려요."; }

}  // namespace moasem
