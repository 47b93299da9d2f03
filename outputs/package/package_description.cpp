/*
 * Turns the counts of a package into Korean part names, a file total and the export bar's texts.
 * The part strings are the only link between the steps: packageFileCount reads back the numbers
 * that packageParts wrote at their ends, so the wording of both must stay in step.
 */
#include "outputs/package/package_description.h"

#include <algorithm>

#include "engine/common/korean_particle.h"

namespace moasem {
namespace {

std::string counted(const std::string& what, std::size_t n) { return what + " " + std::to_string(n) + "개"; }

constexpr std::string_view kGae = "개";

}  // namespace

std::vector<std::string> packageParts(const PackageCounts& counts) {
  std::vector<std::string> parts;
  parts.push_back(counted(counts.payout ? "BJ별 지급 명세" : "BJ별 후원 집계", counts.statements));
  parts.push_back("담당자 보고용");
  // From here on everything but the round ledger needs payout, so the agency, share and BJ page
  // counts are ignored when it is off.
  if (counts.payout) parts.push_back("대표용 최종 집계");
  if (counts.rounds) parts.push_back("회차 장부");
  if (counts.payout && counts.agencies > 0) parts.push_back(counted("엔터 정산서", counts.agencies));
  if (counts.payout) parts.push_back("은행 대량이체 파일");
  if (counts.payout && counts.shares > 0) parts.push_back(counted("확인용 페이지", counts.shares));
  if (counts.payout && counts.bjPages > 0) parts.push_back(counted("BJ용 정산서", counts.bjPages));
  if (counts.payout) parts.push_back("이체 목록 CSV 파일");
  return parts;
}

std::size_t packageFileCount(const std::vector<std::string>& parts) {
  std::size_t total = 0;
  for (const auto& part : parts) {
    std::size_t n = 1;
    if (part.size() > kGae.size() && part.compare(part.size() - kGae.size(), kGae.size(), kGae) == 0) {
      std::size_t end = part.size() - kGae.size();
      // Walks back over the digits before the suffix: "엔터 정산서 12개" gives 12. With no digit there,
      // n stays 1 and stoull, which throws on an empty string, is not called.
      std::size_t begin = end;
      while (begin > 0 && part[begin - 1] >= '0' && part[begin - 1] <= '9') --begin;
      if (begin < end) n = static_cast<std::size_t>(std::stoull(part.substr(begin, end - begin)));
    }
    total += n;
  }
  return total;
}

std::string exportBarText(std::size_t count, std::optional<std::size_t> built) {
  if (!built) return "파일 " + std::to_string(count) + "개를 ZIP 하나로 받아요";
  // The clamp keeps a built count above the total from reading as 9 of 8.
  return "파일 " + std::to_string(count) + "개 중 " + std::to_string(std::min(*built, count)) + "개를 만들었어요";
}

std::string exportBarTooltip(const std::vector<std::string>& parts) {
  std::string joined;
  for (const auto& part : parts) joined += (joined.empty() ? "" : " + ") + part;
  // The particle is added after joining, since 을 or 를 depends on the last syllable of the whole
  // text.
  return withParticle(joined, Particle::EulReul) + " ZIP 하나로 받아요";
}

}  // namespace moasem
