#pragma once
// Donation times as the exports write them ("2026-03-01 20:15:03",
// "2026. 3. 1. 오후 8:15", "2026년 3월 1일 20:15") in one sortable form.

#include <optional>
#include <string>
#include <string_view>

namespace moasem {

// "YYYY-MM-DD HH:MM:SS" (missing time parts 00), or none without a date.
std::optional<std::string> normalizeDonationTime(std::string_view text);

}  // namespace moasem
