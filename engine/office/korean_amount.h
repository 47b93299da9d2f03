#pragma once
// An amount written out in Korean for contracts and receipts: the contract
// form "일금 …원정 (₩…)", the reading form, the formal characters (갖은자)
// and the short form counted in 만, 억 and 조.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace moasem {

inline constexpr std::size_t kKoreanAmountDigits = 16;  // up to 9,999조

struct KoreanAmount {
  std::string digits;     // without leading zeros; "0" for zero
  std::string grouped;    // "1,250,000"
  std::string contract;   // "일금 일백이십오만원정 (₩1,250,000)"
  std::string plain;      // "백이십오만 원"
  std::string daeja;      // "金 壹佰貳拾伍萬 원整"
  std::string shortForm;  // "125만"
};

// The digits of a typed amount: digits only, leading zeros removed (a lone
// 0 stays), at most 16 kept. Empty when the text has no digit.
std::string koreanAmountDigits(std::string_view typed);

// The four forms of a digit string of at most 16 digits; none for an empty
// or longer one, or one holding anything but digits.
std::optional<KoreanAmount> koreanAmount(std::string_view digits);

// The contract form of a won amount; none when it is negative or has more
// than 16 digits.
std::optional<std::string> koreanContractText(std::int64_t krw);

}  // namespace moasem
