/*
 * Turns the settlement's enums into fixed texts, through switches without a default or a ternary,
 * and check types into short labels by scanning a small constant table.
 */
#include "engine/payout/payout_labels.h"

#include <array>
#include <utility>

#include "engine/payout/payout_types.h"

namespace moasem {

std::string_view taxModeLabel(TaxMode mode) {
  switch (mode) {
    case TaxMode::withholding33: return "3.3% 원천징수";
    case TaxMode::vat10: return "부가세 10%";
    case TaxMode::none: break;
  }
  return "세금 없음";
}

std::string_view shareBasisLabel(ShareBasis basis) { return basis == ShareBasis::net ? "수수료 뺀 금액" : "총 후원액"; }

std::string_view checkTypeLabel(std::string_view type) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> labels = {{
      {"요율미설정", "지급률 미정"},
      {"지급음수", "지급 음수"},
      {"집계제외", "표 밖 후원"},
      {"출연자제외", "뺀 출연자"},
      {"미지정후원", "주인 없는 후원"},
      {"출처없음", "출처 칸 없음"},
      {"엔터미등록", "엔터 미등록"},
      {"MC대상없음", "MC 이름 없음"},
      {"계좌없음", "계좌 없음"},
      {"계좌확인", "계좌 확인"},
      {"세금확인", "세금 확인"},
      {"지급보류", "지급 보류"},
      {"읽지못한줄", "읽지 못한 줄"},
  }};
  for (const auto& [t, label] : labels)
    if (t == type) return label;
  // An unknown type comes back as the caller's own view, so the result lives only as long as the
  // text passed in; the table's labels live for the whole program.
  return type;
}

std::string_view rateFromText(RateFrom from) {
  switch (from) {
    case RateFrom::bj: return "bj";
    case RateFrom::season: return "season";
    case RateFrom::unset: break;
  }
  return "unset";
}

}  // namespace moasem
