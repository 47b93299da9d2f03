/*
 * Puts statuses, comparisons and layouts into ids and Korean text. The functions hold no state and
 * only read what they are given, and the longer sentences are built from the short labels and
 * number texts, so a changed label shows up in each sentence using it. Metric names and units come
 * from the metric table, column names from columnLabel.
 */
#include "outputs/ledger/ledger_texts.h"

#include <vector>

#include "engine/common/won_text.h"
#include "outputs/ledger/ledger_compare.h"
#include "outputs/ledger/ledger_mapping.h"
#include "outputs/ledger/ledger_metrics.h"

namespace moasem::ledger {

// Without a default case, compilers can warn when a new status is not handled; the last return
// serves values outside the enum.
std::string_view statusId(LineStatus status) {
  switch (status) {
    case LineStatus::diff: return "diff";
    case LineStatus::onlyTheirs: return "onlyTheirs";
    case LineStatus::excluded: return "excluded";
    case LineStatus::onlyApp: return "onlyApp";
    case LineStatus::round: return "round";
    case LineStatus::match: return "match";
  }
  return "";
}

std::string_view statusLabel(LineStatus status) {
  switch (status) {
    case LineStatus::diff: return "다름";
    case LineStatus::onlyTheirs: return "내 파일에만";
    case LineStatus::excluded: return "뺀 출연자";
    case LineStatus::onlyApp: return "앱에만";
    // The number is part of the wording here, while allMatchText reads kRoundTolerance, so the two
    // have to be kept in step.
    case LineStatus::round: return "1원 차이";
    case LineStatus::match: return "일치";
  }
  return "";
}

Tone statusTone(LineStatus status) {
  switch (status) {
    case LineStatus::diff: return Tone::danger;
    // A line missing on either side gets the same tone; danger is left to lines whose amounts
    // differ.
    case LineStatus::onlyTheirs:
    case LineStatus::onlyApp: return Tone::warning;
    case LineStatus::excluded:
    case LineStatus::round: return Tone::plain;
    case LineStatus::match: return Tone::good;
  }
  return Tone::plain;
}

std::string_view toneId(Tone tone) {
  switch (tone) {
    case Tone::danger: return "danger";
    case Tone::warning: return "warning";
    case Tone::plain: return "plain";
    case Tone::good: return "good";
  }
  return "";
}

// Only the plus is added here; the sign of a negative value is left to groupedDigits.
std::string signedNumberText(std::int64_t value) { return (value > 0 ? "+" : "") + groupedDigits(value); }

std::string comparisonSummary(const LedgerComparison& comparison) {
  std::vector<std::string> parts;
  // The list sets the reading order, which is not the enum's; a new status has to be added here to
  // appear in the summary.
  for (LineStatus s : {LineStatus::match, LineStatus::round, LineStatus::diff, LineStatus::onlyTheirs, LineStatus::excluded, LineStatus::onlyApp})
    if (comparison.count(s) > 0) parts.push_back(std::string(statusLabel(s)) + " " + std::to_string(comparison.count(s)));
  // diffSum runs parallel to metrics and must be as long. Differences of +500 and −500 cancel out,
  // so the metric is not mentioned, though the count of differing lines still is.
  for (std::size_t m = 0; m < comparison.metrics.size(); ++m)
    if (comparison.diffSum[m] != 0)
      parts.push_back(std::string(metricLabel(comparison.metrics[m])) + " 차이 합 " + signedNumberText(comparison.diffSum[m]));
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : " · ") + p;
  return out;
}

std::string allMatchText(const LedgerComparison& comparison) {
  // Excluded lines do not stand in the way of the message, and rounding lines only add the bracket
  // below.
  if (comparison.count(LineStatus::diff) || comparison.count(LineStatus::onlyApp) || comparison.count(LineStatus::onlyTheirs)) return "";
  std::string text = "모든 BJ가 맞아요";
  if (auto rounds = comparison.count(LineStatus::round))
    text += " (" + std::to_string(kRoundTolerance) + "원 반올림 차이 " + std::to_string(rounds) + "명)";
  return text + ".";
}

std::string mappingSummary(const LedgerLayout& layout) {
  // This also guards the dereference of nameColumn below.
  if (!layout.nameColumn || layout.metricColumns.empty()) return "칸 고르기";
  // A blank header still gets a readable name, as in "이름 「3번째 칸」".
  auto header = [&](std::size_t column) { return columnLabel(layout, column); };
  std::string text = "칸: 이름 「" + header(*layout.nameColumn) + "」 · ";
  for (std::size_t i = 0; i < layout.metricColumns.size(); ++i) {
    const auto& mc = layout.metricColumns[i];
    if (i) text += " · ";
    text += std::string(metricLabel(mc.metric)) + " 「" + header(mc.column) + "」";
  }
  return text + " · 바꾸기";
}

std::string cellText(Metric metric, const LedgerCell& cell) {
  auto value = [](const std::optional<std::int64_t>& v) { return v ? groupedDigits(*v) : std::string("—"); };
  std::string text = std::string(metricLabel(metric)) + " · 앱 " + value(cell.app) + " · 내 파일 " + value(cell.theirs);
  // The difference is absent when one side is missing. With net at 1,000 in the app and 1,200 in
  // the file, the text ends in " · 차이 +200원".
  if (cell.diff && *cell.diff != 0) text += " · 차이 " + signedNumberText(*cell.diff) + std::string(metricUnit(metric));
  return text;
}

std::string theirNameText(const LedgerLine& line) {
  std::string text = line.theirName;
  if (line.theirRows > 1) text += " (" + std::to_string(line.theirRows) + "줄 합)";
  return text;
}

std::string lineTitleText(const LedgerLine& line) {
  std::string text = line.name;
  // Lines found only in the app have no file name, and file-only lines carry the same name twice,
  // so neither gets an arrow.
  if (!line.theirName.empty() && line.theirName != line.name) text += " ← " + line.theirName;
  if (line.theirRows > 1) text += " (" + std::to_string(line.theirRows) + "줄 합)";
  return text;
}

}  // namespace moasem::ledger
