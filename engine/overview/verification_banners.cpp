/*
 * Turns what the import found about repeated rows and summary sheets into sentences for the
 * overview. The files are walked twice: first to join the duplicate messages into one banner, then
 * to collect the files whose summary sheet takes part in the comparison. The comparison banner
 * lists the mismatches if there are some, and otherwise says that the amounts agree, with matched
 * and compared counts per file.
 */
#include "engine/overview/verification_banners.h"

#include <algorithm>

#include "engine/common/korean_particle.h"
#include "engine/common/won_text.h"
#include "engine/import/import_messages.h"

namespace moasem {
namespace {

std::string roundPrefix(const ImportedFile& file) { return file.round && !file.round->empty() ? *file.round + " " : std::string(); }

}  // namespace

std::vector<std::string> verificationBanners(const MergedImport& merged, double unitKrw) {
  std::vector<std::string> out;
  std::string duplicates;
  for (const auto& file : merged.files) {
    if (!file.duplicates) continue;
    if (!duplicates.empty()) duplicates += " / ";
    // The round, or the file name when there is no round, goes in front only if the rows repeat
    // something other than this same file.
    if (file.duplicates->sameAs != file.name) duplicates += (file.round && !file.round->empty() ? *file.round : file.name) + ": ";
    duplicates += duplicateMessage(merged, file, unitKrw);
  }
  if (!duplicates.empty()) out.push_back(std::move(duplicates));

  std::vector<const ImportedFile*> compared;
  std::vector<std::string> sheets;
  for (const auto& file : merged.files) {
    // A file that is a duplicate as a whole is left out, so its summary adds neither mismatches
    // nor counts.
    if (!file.summary || (file.duplicates && file.duplicates->whole)) continue;
    compared.push_back(&file);
    if (std::find(sheets.begin(), sheets.end(), file.summary->sheet) == sheets.end()) sheets.push_back(file.summary->sheet);
  }
  if (compared.empty()) return out;
  // The sheet is quoted by name only when the compared files share one name; the general wording
  // already carries its particle.
  const std::string prefix = sheets.size() == 1 ? withParticle("「" + sheets.front() + "」 시트", Particle::GwaWa) : std::string("요약 시트와");
  std::vector<std::string> mismatches;
  for (const auto* file : compared)
    for (const auto& m : file->summary->mismatches)
      mismatches.push_back(roundPrefix(*file) + m.name + " 요약 " + wonText(m.summary) + " / 후원 줄 " + wonText(m.rows));
  if (!mismatches.empty()) {
    std::string line = prefix + " 다른 BJ " + std::to_string(mismatches.size()) + "명: ";
    // Three entries at most are written out, while the number in front covers them all: five
    // mismatches give "5명" and three entries.
    for (std::size_t i = 0; i < mismatches.size() && i < 3; ++i) line += (i ? ", " : "") + mismatches[i];
    out.push_back(std::move(line));
    return out;
  }
  std::string counts;
  for (const auto* file : compared)
    counts += (counts.empty() ? "" : " · ") + roundPrefix(*file) + std::to_string(file->summary->matched) + "/" +
              std::to_string(file->summary->compared) + "명";
  out.push_back(prefix + " BJ별 금액이 모두 맞아요 (" + counts + ")");
  return out;
}

}  // namespace moasem
