/*
 * Checks a typed business registration number and words the outcome for two screens.
 * checkBusinessNumber strips separators, tests characters, length and check digit in that order,
 * and records the first failure as the state. The two text functions work from that result alone,
 * so they never parse the input again.
 */
#include "engine/office/business_number.h"

#include <array>

namespace moasem {

// Reads nine characters without checking, so the caller must pass at least nine ASCII digits. For
// 123456789 the weighted sum is 165; the ninth digit adds 9 * 5 / 10 = 4, making 169, and the
// check digit is 1.
int businessNumberCheckDigit(std::string_view d) {
  constexpr std::array<int, 9> weights = {1, 3, 7, 1, 3, 7, 1, 3, 5};
  int sum = 0;
  for (std::size_t i = 0; i < 9; ++i) sum += (d[i] - '0') * weights[i];
  sum += (d[8] - '0') * 5 / 10;
  // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
  return (10 - sum % 10) % 10;
}

std::string businessKind(std::string_view mid) {
  if (mid.size() != 2) return {};
  int n = (mid[0] - '0') * 10 + (mid[1] - '0');
  if (n >= 1 && n <= 79) return "개인 과세사업자";
  if (n == 80) return "개인 아닌 단체 (아파트관리사무소 등)";
  if (n == 81 || n == 86 || n == 87 || n == 88) return "영리법인 본점";
  if (n == 82) return "비영리법인";
  if (n == 85) return "영리법인 지점";
  if (n == 89) return "법인 아닌 종교단체";
  if (n >= 90 && n <= 99) return "개인 면세사업자";
  return {};
}

BusinessNumberCheck checkBusinessNumber(std::string_view typed) {
  BusinessNumberCheck check;
  bool other = false;
  for (char c : typed) {
    // Separators are ignored wherever they stand, not just at the usual places.
    if (c == ' ' || c == '-') continue;
    if (c >= '0' && c <= '9') check.digits += c;
    else other = true;
  }
  // A stray character outranks a wrong length. The digits gathered so far stay in the result.
  if (other) {
    check.state = BusinessNumberState::notDigits;
    return check;
  }
  // The state is still `empty` here, which also covers input made up of spaces and hyphens.
  if (check.digits.empty()) return check;
  if (check.digits.size() < 10) {
    check.state = BusinessNumberState::tooShort;
    return check;
  }
  if (check.digits.size() > 10) {
    check.state = BusinessNumberState::tooLong;
    return check;
  }
  const std::string& d = check.digits;
  // Set before the check digit is tested, so a number with a bad check digit has its formatted
  // text too, while `kind` is filled for valid numbers only.
  check.formatted = d.substr(0, 3) + "-" + d.substr(3, 2) + "-" + d.substr(5);
  if (businessNumberCheckDigit(d) != d[9] - '0') {
    check.state = BusinessNumberState::badCheck;
    return check;
  }
  check.state = BusinessNumberState::valid;
  check.kind = businessKind(d.substr(3, 2));
  return check;
}

std::string businessNumberMessage(const BusinessNumberCheck& check) {
  switch (check.state) {
    case BusinessNumberState::empty: return {};
    case BusinessNumberState::notDigits: return "숫자와 - 만 넣어 주세요";
    case BusinessNumberState::tooShort: return "10자리 중 " + std::to_string(check.digits.size()) + "자리를 넣었어요";
    case BusinessNumberState::tooLong: return "10자리보다 많아요";
    case BusinessNumberState::badCheck: return "검증 숫자가 맞지 않아요";
    case BusinessNumberState::valid: return "올바른 형식의 번호예요";
  }
  return {};
}

std::string businessNumberWarning(const BusinessNumberCheck& check) {
  switch (check.state) {
    case BusinessNumberState::notDigits: return "숫자와 - 만 넣어 주세요";
    case BusinessNumberState::tooShort:
    case BusinessNumberState::tooLong: return "10자리 중 " + std::to_string(check.digits.size()) + "자리예요";
    case BusinessNumberState::badCheck: return "검증 숫자가 맞지 않아요. 번호를 확인해 주세요";
    // Empty and valid input both give no warning.
    default: return {};
  }
}

}  // namespace moasem
