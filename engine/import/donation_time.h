#pragma once
// Donation times as the exports write them ("2026-03-01 20:15:03",
// "2026. 3. 1. 오후 8:15", "2026년 3월 1일 20:15") in one sortable form.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace moasem {

// "YYYY-MM-DD HH:MM:SS" (missing time parts 00), or none without a date.
std::optional<std::string> normalizeDonationTime(std::string_view text);

// The same text in a fixed buffer, for comparing many rows without allocating.
struct SortableTime {
  std::array<char, 19> chars{};
  std::string_view view() const { return {chars.data(), chars.size()}; }
};
std::optional<SortableTime> sortableDonationTime(std::string_view text);

}  // namespace moasem
