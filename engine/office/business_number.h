#pragma once
// Business registration numbers (사업자등록번호): ten digits whose last is a
// check digit, and the kind of business its middle two digits name.

#include <optional>
#include <string>
#include <string_view>

namespace moasem {

enum class BusinessNumberState { empty, notDigits, tooShort, tooLong, badCheck, valid };

struct BusinessNumberCheck {
  BusinessNumberState state = BusinessNumberState::empty;
  std::string digits;     // spaces and hyphens removed
  std::string formatted;  // "123-45-67891" for ten digits, else empty
  std::string kind;       // for a valid number; empty when its middle digits name none
};

inline constexpr std::size_t kBusinessNumberInputChars = 16;

BusinessNumberCheck checkBusinessNumber(std::string_view typed);

// The check digit of the first nine digits.
int businessNumberCheckDigit(std::string_view nineDigits);

// "개인 과세사업자", "영리법인 본점", …; empty for 00, 83 and 84.
std::string businessKind(std::string_view middleTwoDigits);

// The business number tool's line: "숫자와 - 만 넣어 주세요",
// "10자리 중 {n}자리를 넣었어요", "10자리보다 많아요", "검증 숫자가 맞지 않아요",
// "올바른 형식의 번호예요"; empty for an empty field.
std::string businessNumberMessage(const BusinessNumberCheck& check);

// The quote form's warning under the field: "숫자와 - 만 넣어 주세요",
// "10자리 중 {n}자리예요", "검증 숫자가 맞지 않아요. 번호를 확인해 주세요";
// empty when blank or valid.
std::string businessNumberWarning(const BusinessNumberCheck& check);

}  // namespace moasem
