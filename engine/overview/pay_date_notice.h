#pragma once
// The pay-date card of the overview: the next pay date from a fixed date or
// a weekly or monthly cycle, its labels, and the notice of what is due.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/season_config.h"

namespace moasem {

// A valid `payDate`; else the next day of the cycle from `today` (today
// itself counts); none without either or with `today` not a stored date.
std::optional<std::string> nextPayDate(const SeasonConfig& config, std::string_view today);

// "매주 금요일", "매월 말일", "매월 25일".
std::string payCycleLabel(const PayCycle& cycle);

// "3월 7일 (토)".
std::string payDateLabel(std::string_view date);

enum class NoticeTone { plain, warn, danger };
std::string_view noticeToneText(NoticeTone tone);

struct PayDateNotice {
  std::string text;
  NoticeTone tone = NoticeTone::plain;
  bool due = false;  // listed among the checks
};

// `days` from today to the pay date; `amountKrw` is the confirmed transfer
// total when confirmed, else the current one.
PayDateNotice payDateNotice(std::int64_t days, bool confirmed, std::int64_t amountKrw);

// "BJ · 엔터에 보내는 날을 정해 두면 2일 전부터 알려 드려요."
std::string_view noPayDateText();

}  // namespace moasem
