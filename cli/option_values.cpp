/*
 * Checks the values given to flags by their text alone, throwing a UserError that quotes the wrong
 * value where there is one to quote. The date check is a chain in which each test makes the next
 * one possible: shape, then digits, then the numbers against the calendar.
 */
#include "cli/option_values.h"

#include "base/user_error.h"

namespace moasem::cli {
namespace {

bool isDigits(const std::string& text, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// Plain decimal reading with no checks of its own: isDigits must have passed for the same range.
// At most four digits are read here, so the int cannot overflow.
int number(const std::string& text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

bool isCalendarDate(const std::string& text) {
  // The length test comes first because the indexing here and in isDigits relies on exactly ten
  // bytes.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  if (!isDigits(text, 0, 4) || !isDigits(text, 5, 2) || !isDigits(text, 8, 2)) return false;
  int year = number(text, 0, 4), month = number(text, 5, 2), day = number(text, 8, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // 2024-02-29 passes, as 28 + 1 days are allowed; 1900-02-29 fails, since 1900 divides by 100 but
  // not by 400. The month was checked above, so the index stays within 0 to 11.
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

void checkOptionValues(const Args& args) {
  for (const auto& [flag, value] : args.flags) {
    if (flag == "--platform" && value != "panda" && value != "youtube" && value != "soop" && value != "chzzk")
      throw UserError("「" + value +
                      "」은(는) 모르는 플랫폼이에요. --platform 에는 panda, youtube, soop, chzzk 중 "
                      "하나를 넣어 주세요");
    if (flag == "--today" && !isCalendarDate(value))
      throw UserError("「" + value + "」은(는) 날짜가 아니에요. --today 에는 2026-03-10처럼 YYYY-MM-DD로 넣어 주세요");
    if (flag == "-o" && value.empty()) throw UserError("-o 에 저장할 파일 이름을 넣어 주세요");
  }
}

}  // namespace moasem::cli
