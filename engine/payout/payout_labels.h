#pragma once
// Texts the settlement shows for its modes, bases and check types.

#include <string_view>

#include "engine/platform/season_enums.h"

namespace moasem {

std::string_view taxModeLabel(TaxMode mode);         // "세금 없음", "3.3% 원천징수", "부가세 10%"
std::string_view shareBasisLabel(ShareBasis basis);  // "총 후원액", "수수료 뺀 금액"
// Short label of a check type ("요율미설정" → "지급률 미정"); the type itself when unknown.
std::string_view checkTypeLabel(std::string_view type);

}  // namespace moasem
