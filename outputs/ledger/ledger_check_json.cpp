/*
 * Writes a comparison, alone or together with its file, sheets and layout, as one JSON object. The
 * stream writers do the work; the Json versions collect their output as text and parse it, so both
 * forms come from the same code. The comparison's members go into an object that the caller has
 * already opened, which puts them at the top level in both outputs.
 */
#include "outputs/ledger/ledger_check_json.h"

#include "base/json_writer.h"
#include "outputs/ledger/ledger_metrics.h"
#include "outputs/ledger/ledger_texts.h"

namespace moasem::ledger {
namespace {

void writeLayout(JsonWriter& w, const LedgerLayout& layout) {
  w.beginObject().member("headerRow", layout.headerRow).member("headers", layout.headers);
  w.member("nameColumn", layout.nameColumn);
  // A metric found twice keeps its first place and its last column.
  w.key("columns").beginObject();
  const auto& found = layout.metricColumns;
  // Metrics A, B, A in columns 2, 3, 5 come out as A: 5, then B: 3. Writing each entry as it comes
  // would repeat the key A.
  for (std::size_t i = 0; i < found.size(); ++i) {
    bool seenBefore = false;
    for (std::size_t j = 0; j < i; ++j) seenBefore = seenBefore || found[j].metric == found[i].metric;
    if (seenBefore) continue;
    auto column = found[i].column;
    for (std::size_t j = i + 1; j < found.size(); ++j)
      if (found[j].metric == found[i].metric) column = found[j].column;
    w.member(metricId(found[i].metric), column);
  }
  w.endObject();
  w.member("summary", mappingSummary(layout)).endObject();
}

void writeLine(JsonWriter& w, const LedgerLine& line, const std::vector<Metric>& metrics) {
  w.beginObject()
      .member("name", line.name)
      .member("theirName", line.theirName)
      .member("theirRows", line.theirRows)
      .member("status", statusId(line.status))
      .member("label", statusLabel(line.status))
      .member("tone", toneId(statusTone(line.status)))
      .member("title", lineTitleText(line));
  w.key("cells").beginArray();
  // cells[m] belongs to metrics[m], so a line must not hold more cells than the comparison has
  // metrics.
  for (std::size_t m = 0; m < line.cells.size(); ++m) {
    const LedgerCell& c = line.cells[m];
    w.beginObject().member("metric", metricId(metrics[m])).member("app", c.app).member("theirs", c.theirs).member("diff", c.diff).key("status");
    // A cell has no status when one side has no value to compare. It is written as null so that
    // the member is present in every cell.
    if (c.status) w.value(statusId(*c.status));
    else w.value(nullptr);
    w.member("text", cellText(metrics[m], c)).endObject();
  }
  w.endArray().endObject();
}

// The comparison's members, inside an object the caller opened.
void writeComparisonMembers(JsonWriter& w, const LedgerComparison& comparison) {
  w.key("metrics").beginArray();
  for (Metric metric : comparison.metrics)
    w.beginObject().member("id", metricId(metric)).member("label", metricLabel(metric)).member("unit", metricUnit(metric)).endObject();
  w.endArray();
  w.key("lines").beginArray();
  for (const auto& line : comparison.lines) writeLine(w, line, comparison.metrics);
  w.endArray();
  w.key("counts").beginObject();
  // A status that no line has is written too. The order is that of the keys only: the lines
  // themselves are sorted with onlyApp before excluded.
  for (LineStatus s : {LineStatus::diff, LineStatus::onlyTheirs, LineStatus::excluded, LineStatus::onlyApp, LineStatus::round, LineStatus::match})
    w.member(statusId(s), comparison.count(s));
  w.endObject();
  w.key("diffSum").beginObject();
  // diffSum has one entry per metric, in the same order as metrics.
  for (std::size_t m = 0; m < comparison.metrics.size(); ++m) w.member(metricId(comparison.metrics[m]), comparison.diffSum[m]);
  w.endObject();
  w.member("summary", comparisonSummary(comparison));
  std::string allMatch = allMatchText(comparison);
  w.key("allMatch");
  // An empty text means there is no such message to show, and readers get null instead of an empty
  // string.
  if (allMatch.empty()) w.value(nullptr);
  else w.value(allMatch);
}

}  // namespace

void writeLedgerComparison(JsonWriter& w, const LedgerComparison& comparison) {
  w.beginObject();
  writeComparisonMembers(w, comparison);
  w.endObject();
}

void writeLedgerCheck(JsonWriter& w, const LedgerCheck& check) {
  // Without sheets the index 0 points at nothing, so the name is written empty instead of being
  // looked up.
  w.beginObject().member("file", check.fileName).member("sheet", check.sheets.empty() ? std::string() : check.sheets[check.sheet].name);
  w.key("sheets").beginArray();
  for (const auto& s : check.sheets) w.value(s.name);
  w.endArray();
  w.key("layout"), writeLayout(w, check.layout);
  writeComparisonMembers(w, check.comparison);
  w.endObject();
}

Json ledgerComparisonJson(const LedgerComparison& comparison) {
  return Json::parse(jsonText([&](JsonWriter& w) { writeLedgerComparison(w, comparison); }));
}

Json ledgerCheckJson(const LedgerCheck& check) {
  return Json::parse(jsonText([&](JsonWriter& w) { writeLedgerCheck(w, check); }));
}

}  // namespace moasem::ledger
