#pragma once
// The short texts a statement page writes under a broadcaster's name.

#include <string>
#include <string_view>

#include "engine/payout/payout_types.h"
#include "outputs/pages/page_context.h"

namespace moasem {

// "고정 지급", or "지급률 {rate} · {tax label}".
std::string rowRateText(const SettlementRow& row);
// "세전 … + 부가세 …", "세전 … − 원천징수 …" or "세전 … · 세금 없음".
std::string rowTaxText(const SettlementRow& row);
// "후원 {n}건 · {sources}" / "후원 {n}건 · 총 후원 {gross}"; empty without donations.
std::string rowDonationText(const SettlementRow& row);

// "지급 기준" on the fee-deducted basis, "총 후원액" on the gross basis.
std::string_view rowBaseWord(const SettlementRow& row);

const BjRoundBreakdown* breakdownOf(const PageContext& context, std::string_view name);
// The date of a round from the context, looked up by the label as written or
// by its normalised form; empty when undated.
std::string roundDateOf(const PageContext& context, std::string_view round);

}  // namespace moasem
