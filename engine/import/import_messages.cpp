/*
 * Turns the import's records into the Korean sentences shown to the user. importedFileMessages
 * picks one file of the merge and lets the helpers append their lines in a fixed order; a helper
 * whose optional record is absent appends nothing. The remaining functions each build their text
 * from their arguments alone. Nothing is kept between calls, and the records are only read.
 */
#include "engine/import/import_messages.h"

#include <algorithm>

#include "engine/common/date_text.h"
#include "engine/common/korean_particle.h"
#include "engine/common/won_text.h"
#include "engine/import/file_name_rules.h"
#include "engine/import/import_text.h"
#include "engine/import/stream_donate.h"
#include "engine/payout/payout_rounding.h"

namespace moasem {

namespace {

std::string countText(std::int64_t n) { return groupedDigits(n); }

// The sheet name leads only for an xlsx file that has one, so a csv line starts at the donation
// count. Dropped lines are mentioned only when there were some.
std::string rowsLine(const ImportedFile& file) {
  std::string line;
  if (file.kind == "xlsx" && file.sheet) line = "「" + *file.sheet + "」 시트 · ";
  line += "후원 " + countText(file.rows) + "건";
  if (file.skipped > 0) line += " · 합계·빈 줄 " + countText(file.skipped) + "줄 뺌";
  return line;
}

// Both outcomes start with the same label, whose particle reads as "with the sheet". No mismatch
// gives a single line with matched/compared and, if the sheet had one, its total; otherwise all
// differing names go into one line, the sheet's figure before the one from the rows.
void addSummaryLines(const ImportedFile& file, std::vector<std::string>& lines) {
  if (!file.summary) return;
  const SummaryCheck& check = *file.summary;
  std::string label = withParticle("「" + check.sheet + "」 시트", Particle::GwaWa);
  if (check.mismatches.empty()) {
    std::string total = check.summaryTotal ? " · " + wonText(*check.summaryTotal) : std::string();
    lines.push_back(label + " BJ별 금액이 모두 맞아요 (" + countText(check.matched) + "/" + countText(check.compared) + "명" + total + ")");
  } else {
    std::string line = label + " 다른 BJ " + countText(static_cast<std::int64_t>(check.mismatches.size())) + "명: ";
    for (std::size_t i = 0; i < check.mismatches.size(); ++i) {
      const auto& m = check.mismatches[i];
      if (i) line += " · ";
      line += m.name + " 요약 " + wonText(m.summary) + " / 목록 " + wonText(m.rows);
    }
    lines.push_back(line);
  }
}

// Prefers the file's round name over its file name. The first file with that name decides, and a
// name not in the merge comes back unchanged.
std::string fileCalled(const MergedImport& merged, const std::string& name) {
  for (const auto& f : merged.files)
    if (f.name == name) return f.round && !f.round->empty() ? *f.round : f.name;
  return name;
}

void addOverlapLine(const MergedImport& merged, const ImportedFile& file, double unitKrw, std::vector<std::string>& lines) {
  if (file.duplicates) lines.push_back(duplicateMessage(merged, file, unitKrw));
}

void addStreamDonateLines(const MergedImport& merged, const ImportedFile& file, std::string_view seasonPlatform, std::vector<std::string>& lines) {
  if (!file.streamDonate) return;
  const FileStreamDonate& sd = *file.streamDonate;
  lines.push_back(sd.platform ? "스트림 도네이트 · " + std::string(streamDonateCategoryLabel(*sd.platform)) + " 후원 파일"
                              : std::string("스트림 도네이트 · 플랫폼을 알 수 없는 파일"));
  // The platform settled for the whole merge goes before the one detected in this file. Without a
  // result there is nothing to measure categories against, so only the first line remains.
  std::optional<std::string> used = streamDonatePlatformInUse(seasonPlatform, merged.sdPlatform ? merged.sdPlatform : sd.platform);
  if (!used) return;
  std::string left;
  for (auto category : kStreamDonateCategories) {
    const auto& mix = categoryMix(sd.mix, category);
    // Only categories that have rows and do not belong to the platform in use are listed; when
    // none remain, no sentence is added.
    if (mix.rows == 0 || categoryBelongsTo(category, *used)) continue;
    std::string label(streamDonateCategoryLabel(category));
    // The general label gives way to the codes themselves, so codes A and B read "A · B" before
    // their shared count and sum.
    if (category == "other" && !sd.mix.otherCodes.empty()) {
      label.clear();
      for (std::size_t i = 0; i < sd.mix.otherCodes.size(); ++i) label += (i ? " · " : "") + sd.mix.otherCodes[i];
    }
    if (!left.empty()) left += " · ";
    left += label + " " + countText(mix.rows) + "건 " + wonText(mix.won);
  }
  if (left.empty()) return;
  left += "은 " + std::string(streamDonateCategoryLabel(*used)) + " 정산에 넣지 않았어요";
  if (*used == "panda") left += " (원화라 하트와 섞지 않아요)";
  left += ". 따로 정산해 주세요";
  lines.push_back(left);
}

}  // namespace

// The order of the cases matters: a file picked twice is recognised by its own name first, and a
// file flagged both within and whole gets the within sentence. What is left is a partial overlap.
std::string duplicateMessage(const MergedImport& merged, const ImportedFile& file, double unitKrw) {
  if (!file.duplicates) return std::string();
  const FileDuplicates& d = *file.duplicates;
  // Cells of a stream-donate table are already won; converting them would multiply them again.
  // Elsewhere 50 units at 100 won each show as 5,000 won.
  std::string amount = wonText(file.streamDonate ? d.amount : wonOfUnits(d.amount, unitKrw));
  std::string n = countText(d.rows);
  if (d.sameAs == file.name) return "같은 파일을 두 번 골랐어요. 이 파일의 " + n + "건 · " + amount + "은 한 번만 셌어요";
  if (d.within)
    return n + "건 · " + amount + "이 모두 「" + fileCalled(merged, d.sameAs) +
           "」에 들어 있어요. 같은 방송을 중간에 받은 파일이라 그쪽에서 한 번만 셌어요";
  if (d.whole) return "「" + fileCalled(merged, d.sameAs) + "」와 같은 내용이라 " + n + "건 · " + amount + "을 한 번만 셌어요";
  return n + "건 · " + amount + "이 「" + fileCalled(merged, d.sameAs) + "」와 겹쳐 한 번만 셌어요";
}

// An index past the end gives an empty list. Otherwise the row count is the first line, and the
// warnings follow the summary, overlap and platform lines.
std::vector<std::string> importedFileMessages(const MergedImport& merged, std::size_t fileIndex, std::string_view seasonPlatform, double unitKrw) {
  std::vector<std::string> lines;
  if (fileIndex >= merged.files.size()) return lines;
  const ImportedFile& file = merged.files[fileIndex];
  lines.push_back(rowsLine(file));
  addSummaryLines(file, lines);
  addOverlapLine(merged, file, unitKrw, lines);
  addStreamDonateLines(merged, file, seasonPlatform, lines);
  if (file.replaced > 0)
    lines.push_back("읽지 못한 글자 " + countText(file.replaced) +
                    "개를 �로 바꿔 읽었어요. 파일이 깨졌을 수 있으니 원본 파일과 금액 · 이름을 맞춰 보세요");
  if (file.noDonorId)
    lines.emplace_back(
        "이 파일에는 후원자 아이디가 없어서 P2P 사이트 후원(아이디 끝 @사이트)을 가려낼 수 없어요. P2P를 따로 계산하려면 "
        "아이디가 있는 팬더티비 후원 내역 CSV로 정산해 주세요");
  if (file.summary && file.summary->unassigned.count > 0)
    lines.push_back("BJ가 정해지지 않은 후원 " + countText(file.summary->unassigned.count) + "건 · " + wonText(file.summary->unassigned.amount) +
                    "은 BJ별 대조에서 뺐어요. 매출에는 넣고 주인 없는 후원으로 표시해요");
  return lines;
}

// Names without a date are passed over, so each gap is measured between neighbouring dated files.
// Fewer than two dated names give no lines.
std::vector<std::string> fileDateGapMessages(const std::vector<std::string>& fileNames) {
  struct Dated {
    std::string name;
    std::int64_t day;
  };
  std::vector<Dated> dated;
  for (std::size_t i : nameOrder(fileNames)) {
    auto date = dateInFileName(fileNames[i]);
    if (!date) continue;
    dated.push_back({fileNames[i], daysSinceEpoch(CalendarDate{date->year, date->month, date->day})});
  }
  // Sorting is stable, so files of the same day stay in the order nameOrder gave them.
  std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) { return a.day < b.day; });
  std::vector<std::string> lines;
  for (std::size_t i = 1; i < dated.size(); ++i) {
    std::int64_t days = dated[i].day - dated[i - 1].day;
    // January 1 to January 31 is 30 days and passes; January 1 to February 1 is 31 and gives a
    // line.
    if (days > 30)
      lines.push_back("「" + dated[i - 1].name + "」과 「" + dated[i].name + "」 사이가 " + std::to_string(days) +
                      "일 떨어져 있어요. 한 시즌 파일이 맞는지 확인해 주세요");
  }
  return lines;
}

// An account word in the source is required but not enough: the nick must also equal the source,
// or the amount must not be a multiple of 100. For example 12,340 leaves 40 and qualifies, while
// 12,300 depends on the nick.
bool looksLikeUnmatchedAccountTransfer(const UnassignedDonation& donation) {
  std::string source = asciiLower(donation.source);
  bool account = false;
  for (std::string_view word : {"계좌", "입금", "account", "bank"})
    if (source.find(word) != std::string::npos) account = true;
  return account && (donation.nick == donation.source || donation.amount % 100 != 0);
}

std::string invalidAmountLinesMessage(std::int64_t lines) {
  return "금액 칸을 읽지 못한 후원 " + countText(lines) + "줄(음수 · 숫자 아님)을 계산에서 뺐어요. 원본 파일에서 그 줄을 확인해 주세요";
}

std::string notUnitLinesMessage(std::int64_t lines) {
  return "하트 단위(100원)로 나누어떨어지지 않는 팬더티비 후원 " + countText(lines) +
         "줄을 어림하지 않고 뺐어요. 원본 파일에서 그 줄을 확인해 주세요";
}

// The new label goes through withParticle because the Korean particle changes with the word's last
// sound.
std::string streamDonatePlatformSwitchNotice(std::string_view toLabel, std::string_view fromLabel) {
  std::string notice =
      "스트림 도네이트 파일이 " + std::string(toLabel) + " 후원이라 플랫폼을 " + withParticle(toLabel, Particle::EuroRo) + " 바꿨어요";
  if (!fromLabel.empty()) notice += " (전에는 " + std::string(fromLabel) + ")";
  return notice + ". 플랫폼마다 설정은 따로 기억해요";
}

}  // namespace moasem
