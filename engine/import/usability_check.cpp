/*
 * Decides whether an import is fit to produce output and words the reason when it is not.
 * importUsabilityProblem tests from the most basic cause to the most specific and stops at the
 * first hit, so the user sees the root problem and not its consequences.
 */
#include "engine/import/usability_check.h"

#include "engine/import/import_text.h"

namespace moasem {

namespace {

// Stops as soon as `enough` lines are found, so a large file is not scanned to its end. CR LF is
// split twice, but the empty piece between is blank and not counted: "a\r\nb" gives 2.
int nonBlankLines(std::string_view text, int enough) {
  int count = 0;
  std::size_t start = 0;
  while (start <= text.size() && count < enough) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (!isBlankText(text.substr(start, end - start))) ++count;
    start = end + 1;
  }
  return count;
}

bool maps(const ColumnMapping& mapping, ColumnRole role) {
  for (const auto& [h, r] : mapping)
    if (r == role) return true;
  return false;
}

}  // namespace

std::optional<std::string> importUsabilityProblem(std::string_view mergedText, const ImportResult& result) {
  // Two is enough, as the checks only tell apart none, one and more.
  int lines = nonBlankLines(mergedText, 2);
  if (lines == 0) return "파일이 비어 있어요. 플랫폼에서 후원 내역을 다시 받아 올려 주세요";
  if (lines == 1) return "제목 줄만 있고 후원 줄이 없어요. 후원이 있었던 기간으로 다시 받아 주세요";
  // Both columns are required; finding just one of them gives the same message.
  if (!maps(result.mapping, ColumnRole::subject) || !maps(result.mapping, ColumnRole::amount))
    return "후원자와 금액 칸을 찾지 못했어요. 플랫폼에서 받은 후원 내역 파일이 맞는지 확인하거나 「열 인식 바꾸기」로 칸을 정해 주세요";
  if (result.readCount == 0) return "후원 줄을 하나도 읽지 못했어요. 열 인식을 바꾸거나 다른 파일을 올려 주세요";
  return std::nullopt;
}

std::string usabilityFailureText(std::string_view problem) { return "받을 파일을 만들지 않았어요. " + std::string(problem); }

}  // namespace moasem
