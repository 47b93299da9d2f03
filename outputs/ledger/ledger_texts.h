#pragma once
// The words of the comparison: status labels and tones, the summary line,
// the column-mapping summary and the text of one metric of a line.

#include <string>
#include <string_view>

#include "outputs/ledger/ledger_types.h"

namespace moasem::ledger {

std::string_view statusId(LineStatus status);     // "diff", "onlyTheirs", …
std::string_view statusLabel(LineStatus status);  // "다름", "내 파일에만", …
Tone statusTone(LineStatus status);
std::string_view toneId(Tone tone);  // "danger", "warning", "plain", "good"

// "+1,200", "−1,200", "0".
std::string signedNumberText(std::int64_t value);

// "일치 3 · 다름 1 · 실이체액 차이 합 +1,200": non-zero statuses in the order
// match, round, diff, onlyTheirs, excluded, onlyApp, then the metrics whose
// differences do not add up to 0.
std::string comparisonSummary(const LedgerComparison& comparison);

// "모든 BJ가 맞아요." (with " (1원 반올림 차이 {n}명)" when some lines are
// rounding), or empty when some line is diff, onlyApp or onlyTheirs.
std::string allMatchText(const LedgerComparison& comparison);

// "칸: 이름 「이름」 · 실이체액 「실지급액」 · 바꾸기", or "칸 고르기" while the
// name column or every metric is unset.
std::string mappingSummary(const LedgerLayout& layout);

// "{label} · 앱 {app} · 내 파일 {theirs}" + " · 차이 {signed diff}{unit}"
// for a non-zero difference; a missing value is "—".
std::string cellText(Metric metric, const LedgerCell& cell);

// "{file name}" + " ({n}줄 합)" for several file rows.
std::string theirNameText(const LedgerLine& line);

// The line as listed: the app's name, " ← {file name}" when the file writes
// it differently, " ({n}줄 합)" for several file rows.
std::string lineTitleText(const LedgerLine& line);

}  // namespace moasem::ledger
