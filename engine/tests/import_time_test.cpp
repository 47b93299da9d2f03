/*
 * Sends each text through both normalizeDonationTime and sortableDonationTime and expects the same
 * answer, so the two readers cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include "engine/import/donation_time.h"

namespace moasem {
namespace {

TEST(ImportTime, NormalizesTheWaysExportsWriteTimes) {
  struct Case {
    const char* text;
    std::optional<std::string> normalized;
  };
  // A date needs its separators and a year. An unreadable time costs no more than itself: 8:5
  // falls back to midnight with the date kept, and 20:15:0x loses just its seconds.
  const Case cases[] = {
      {"2026-03-01 20:15:03", "2026-03-01 20:15:03"},
      {"2026-03-01T20:15:03", "2026-03-01 20:15:03"},  // the written layout but one byte
      {"2026-03-01 20:15:0x", "2026-03-01 20:15:00"},
      {"2026-3-01 20:15:03", "2026-03-01 20:15:03"},
      {"2026. 3. 1. 20:15", "2026-03-01 20:15:00"},
      {"2026년 3월 1일 20:15", "2026-03-01 20:15:00"},
      {"2026/12/31", "2026-12-31 00:00:00"},
      {"후원 2026.3.9 7:05:09", "2026-03-09 07:05:09"},
      {"2026-03-01 8:5", "2026-03-01 00:00:00"},  // a one-digit minute is no time
      {"20260301", std::nullopt},
      {"3월 1일", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalizeDonationTime(c.text), c.normalized) << c.text;
    auto sortable = sortableDonationTime(c.text);
    // The view is copied into a string so that both sides compare as the same optional type.
    EXPECT_EQ(sortable ? std::optional<std::string>(std::string(sortable->view())) : std::nullopt, c.normalized);
  }
}

}  // namespace
}  // namespace moasem
