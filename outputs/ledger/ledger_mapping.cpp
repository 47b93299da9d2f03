/*
 * Lays hand-picked columns over a guessed layout and prepares the contents of the selectors.
 * chosenLedgerLayout settles the layout, and ledgerMappingView turns a layout and the sheet list
 * into labels, current selections and the problem still open. Neither changes its input.
 */
#include "outputs/ledger/ledger_mapping.h"

#include <algorithm>

#include "engine/common/korean_particle.h"
#include "outputs/ledger/ledger_compare.h"
#include "outputs/ledger/ledger_layout.h"
#include "outputs/ledger/ledger_metrics.h"
#include "outputs/ledger/ledger_texts.h"

namespace moasem::ledger {

LedgerLayout chosenLedgerLayout(const LedgerSheet& sheet, const std::optional<ColumnChoice>& columns) {
  LedgerLayout layout = guessLedgerLayout(sheet);
  if (!columns) return layout;
  const std::size_t width = sheet.columnCount();
  // A choice replaces the guess as a whole: an unset or out-of-range name column leaves none
  // instead of falling back to the guessed one. The header row and score stay as guessed.
  layout.nameColumn.reset();
  if (columns->nameColumn && *columns->nameColumn < width) layout.nameColumn = columns->nameColumn;
  layout.metricColumns.clear();
  for (Metric metric : kAllMetrics) {
    std::optional<std::size_t> column;
    // There is no break, so later valid picks overwrite earlier ones. In a sheet of 4 columns, net
    // picked at 2 and then at 5 stays at 2.
    for (const MetricColumn& picked : columns->metricColumns)
      if (picked.metric == metric && picked.column < width) column = picked.column;
    if (column) layout.metricColumns.push_back({metric, *column});
  }
  return layout;
}

std::string columnLabel(const LedgerLayout& layout, std::size_t column) {
  if (column < layout.headers.size() && !layout.headers[column].empty()) return layout.headers[column];
  // Columns are 0-based inside but counted from 1 for people, so column 0 reads "1번째 칸".
  return std::to_string(column + 1) + "번째 칸";
}

LedgerMappingView ledgerMappingView(const std::vector<LedgerSheet>& sheets, std::size_t sheet, const LedgerLayout& layout) {
  LedgerMappingView view;
  view.summary = mappingSummary(layout);
  view.problem = layoutProblem(layout);
  view.complete = !view.problem;
  for (const LedgerSheet& s : sheets) view.sheets.push_back(s.name);
  view.sheet = sheet;
  // A sheet index past the list is allowed and leaves the header cells alone to set the width.
  const std::size_t width = sheet < sheets.size() ? std::max(sheets[sheet].columnCount(), layout.headers.size()) : layout.headers.size();
  for (std::size_t c = 0; c < width; ++c) view.columns.push_back({c, columnLabel(layout, c)});
  view.nameColumn = layout.nameColumn;
  for (Metric metric : kAllMetrics) {
    MetricChoice choice;
    choice.metric = metric;
    std::string label(metricLabel(metric));
    choice.label = "앱 「" + label + "」" + particleFor(label, Particle::GwaWa) + " 맞출 칸";
    for (const MetricColumn& mc : layout.metricColumns)
      if (mc.metric == metric) choice.column = mc.column;
    view.metrics.push_back(std::move(choice));
  }
  return view;
}

}  // namespace moasem::ledger
