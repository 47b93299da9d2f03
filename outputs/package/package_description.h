#pragma once
// What the export bar says the package holds, before and while it is built.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace moasem {

struct PackageCounts {
  std::size_t statements = 0;  // donation groups (payout off) or settlement rows (payout on)
  bool payout = false;
  bool rounds = false;
  std::size_t agencies = 0;  // agency recipients with an agency statement
  std::size_t shares = 0;    // agency recipients with a confirmation page
  std::size_t bjPages = 0;   // bjPageRows
};

// The parts of an "all" package, in package order ("BJ별 지급 명세 3개", "담당자 보고용", …).
std::vector<std::string> packageParts(const PackageCounts& counts);
// The number before a final "개" of each part, 1 for the others.
std::size_t packageFileCount(const std::vector<std::string>& parts);

// "파일 {count}개를 ZIP 하나로 받아요" idle, "파일 {count}개 중 {min(built, count)}개를 만들었어요" while building.
std::string exportBarText(std::size_t count, std::optional<std::size_t> built);
// The parts joined by " + ", the object particle, " ZIP 하나로 받아요".
std::string exportBarTooltip(const std::vector<std::string>& parts);

}  // namespace moasem
