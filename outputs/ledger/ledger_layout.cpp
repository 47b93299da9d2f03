/*
 * Finds the header row of a grid by scoring rows, and the best sheet by scoring layouts.
 * layoutOfHeaderRow reads one row; guessLedgerLayout tries it on the top rows, runs it again on
 * the winner and sets the score that bestLedgerSheet compares. recognisedScore ranks rows within
 * one sheet, while LedgerLayout::score ranks sheets, so the two scales must not be mixed.
 */
#include "outputs/ledger/ledger_layout.h"

#include <algorithm>

#include "outputs/ledger/ledger_metrics.h"

namespace moasem::ledger {
namespace {

constexpr std::size_t kHeaderSearchRows = 20;

int recognisedScore(const LedgerLayout& layout) { return (layout.nameColumn ? 10 : 0) + static_cast<int>(layout.metricColumns.size()); }

}  // namespace

LedgerLayout layoutOfHeaderRow(const LedgerSheet& sheet, std::size_t headerRow) {
  LedgerLayout layout;
  layout.headerRow = headerRow;
  if (headerRow < sheet.rows.size()) layout.headers = sheet.rows[headerRow];
  const auto& headers = layout.headers;
  for (std::size_t c = 0; c < headers.size(); ++c)
    if (isNameHeader(headers[c])) {
      layout.nameColumn = c;
      break;
    }
  std::vector<bool> taken(kAllMetrics.size(), false);
  for (std::size_t c = 0; c < headers.size(); ++c) {
    if (headers[c].empty() || layout.nameColumn == c) continue;
    for (Metric m : kAllMetrics) {
      auto index = static_cast<std::size_t>(m);
      // A column takes the first metric still free that its header names, so no metric is listed
      // twice.
      if (taken[index] || !headerMatches(headers[c], m)) continue;
      taken[index] = true;
      layout.metricColumns.push_back({m, c});
      break;
    }
  }
  std::stable_sort(layout.metricColumns.begin(), layout.metricColumns.end(),
                   [](const MetricColumn& a, const MetricColumn& b) { return a.metric < b.metric; });
  return layout;
}

LedgerLayout guessLedgerLayout(const LedgerSheet& sheet) {
  std::size_t searched = std::min(kHeaderSearchRows, sheet.rows.size());
  std::optional<std::size_t> best;
  // A name column alone scores 10, so a row needs at least one metric as well to win. The strict
  // comparison below keeps the topmost row on ties.
  int bestScore = 10;
  for (std::size_t r = 0; r < searched; ++r) {
    LedgerLayout candidate = layoutOfHeaderRow(sheet, r);
    if (!candidate.nameColumn) continue;
    int score = recognisedScore(candidate);
    if (score > bestScore) {
      bestScore = score;
      best = r;
    }
  }
  // Without a recognised row, the first one with two filled cells is used, which passes over
  // single-cell title rows.
  if (!best) {
    best = 0;
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
      auto filled = std::count_if(sheet.rows[r].begin(), sheet.rows[r].end(), [](const std::string& cell) { return !cell.empty(); });
      if (filled >= 2) {
        best = r;
        break;
      }
    }
  }
  LedgerLayout layout = layoutOfHeaderRow(sheet, *best);
  // The test keeps the unsigned subtraction from wrapping when the sheet has no rows.
  std::size_t below = sheet.rows.size() > *best ? sheet.rows.size() - *best - 1 : 0;
  // A name, 3 metrics and 40 rows below give 100 + 30 + 9 = 139; the cap keeps row count below one
  // metric's worth.
  layout.score =
      (layout.nameColumn ? 100 : 0) + 10 * static_cast<int>(layout.metricColumns.size()) + static_cast<int>(std::min<std::size_t>(9, below));
  return layout;
}

std::size_t bestLedgerSheet(const std::vector<LedgerSheet>& sheets) {
  std::size_t best = 0;
  int bestScore = -1;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    int score = guessLedgerLayout(sheets[i]).score;
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

}  // namespace moasem::ledger
