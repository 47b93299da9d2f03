#include "outputs/ledger/ledger_check_json.h"

#include "outputs/ledger/ledger_metrics.h"
#include "outputs/ledger/ledger_texts.h"

namespace moasem::ledger {
namespace {

Json optionalNumber(const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(nullptr); }

Json layoutJson(const LedgerLayout& layout) {
  Json columns = Json::object();
  for (const auto& mc : layout.metricColumns) columns[std::string(metricId(mc.metric))] = mc.column;
  return {{"headerRow", layout.headerRow},
          {"headers", layout.headers},
          {"nameColumn", layout.nameColumn ? Json(*layout.nameColumn) : Json(nullptr)},
          {"columns", columns},
          {"summary", mappingSummary(layout)}};
}

Json lineJson(const LedgerLine& line, const std::vector<Metric>& metrics) {
  Json cells = Json::array();
  for (std::size_t m = 0; m < line.cells.size(); ++m) {
    const LedgerCell& c = line.cells[m];
    cells.push_back({{"metric", std::string(metricId(metrics[m]))},
                     {"app", optionalNumber(c.app)},
                     {"theirs", optionalNumber(c.theirs)},
                     {"diff", optionalNumber(c.diff)},
                     {"status", c.status ? Json(std::string(statusId(*c.status))) : Json(nullptr)},
                     {"text", cellText(metrics[m], c)}});
  }
  return {{"name", line.name},
          {"theirName", line.theirName},
          {"theirRows", line.theirRows},
          {"status", std::string(statusId(line.status))},
          {"label", std::string(statusLabel(line.status))},
          {"tone", std::string(toneId(statusTone(line.status)))},
          {"title", lineTitleText(line)},
          {"cells", cells}};
}

}  // namespace

Json ledgerComparisonJson(const LedgerComparison& comparison) {
  Json metrics = Json::array();
  Json diffSum = Json::object();
  for (std::size_t m = 0; m < comparison.metrics.size(); ++m) {
    Metric metric = comparison.metrics[m];
    metrics.push_back({{"id", std::string(metricId(metric))},
                       {"label", std::string(metricLabel(metric))},
                       {"unit", std::string(metricUnit(metric))}});
    diffSum[std::string(metricId(metric))] = comparison.diffSum[m];
  }
  Json lines = Json::array();
  for (const auto& line : comparison.lines) lines.push_back(lineJson(line, comparison.metrics));
  Json counts = Json::object();
  for (LineStatus s : {LineStatus::diff, LineStatus::onlyTheirs, LineStatus::excluded, LineStatus::onlyApp,
                       LineStatus::round, LineStatus::match})
    counts[std::string(statusId(s))] = comparison.count(s);
  std::string allMatch = allMatchText(comparison);
  return {{"metrics", metrics},
          {"lines", lines},
          {"counts", counts},
          {"diffSum", diffSum},
          {"summary", comparisonSummary(comparison)},
          {"allMatch", allMatch.empty() ? Json(nullptr) : Json(allMatch)}};
}

Json ledgerCheckJson(const LedgerCheck& check) {
  Json sheets = Json::array();
  for (const auto& s : check.sheets) sheets.push_back(s.name);
  Json out = {{"file", check.fileName},
              {"sheet", check.sheets.empty() ? std::string() : check.sheets[check.sheet].name},
              {"sheets", sheets},
              {"layout", layoutJson(check.layout)}};
  Json comparison = ledgerComparisonJson(check.comparison);
  for (auto it = comparison.begin(); it != comparison.end(); ++it) out[it.key()] = it.value();
  return out;
}

}  // namespace moasem::ledger
