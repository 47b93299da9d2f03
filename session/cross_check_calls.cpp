// The cross-check with the operator's own ledger: the picked file is read
// once and kept in the session; its sheet and columns can then be chosen by
// hand and the comparison asked again (also after the settlement changed).
#include <memory>

#include "base/json_writer.h"
#include "outputs/ledger/ledger_check.h"
#include "outputs/ledger/ledger_check_json.h"
#include "outputs/ledger/ledger_check_workbook.h"
#include "outputs/ledger/ledger_metrics.h"
#include "session/operation_handlers.h"

namespace moasem::session {
namespace {

// Ties every comparison to a computed import with a settlement. The reference points to the
// session's own result, which is not copied.
const SettlementResult& settlementFor(OperationCall& c) {
  needComputed(c);
  const SettlementResult* result = c.session->settlement();
  if (!result) throw SessionError(kComputeFailed, "정산을 켜야 만들 수 있어요");
  return *result;
}

// No column is null and not 0, because 0 is a valid column number.
Json optionalColumn(const std::optional<std::size_t>& column) { return column ? Json(*column) : Json(nullptr); }

Json mappingJson(const ledger::LedgerMappingView& view) {
  Json columns = Json::array();
  for (const auto& option : view.columns) columns.push_back(Json{{"column", option.column}, {"label", option.label}});
  Json metrics = Json::array();
  for (const auto& m : view.metrics)
    metrics.push_back(Json{{"metric", std::string(ledger::metricId(m.metric))}, {"label", m.label}, {"column", optionalColumn(m.column)}});
  return Json{{"summary", view.summary},       {"complete", view.complete},
              {"sheets", view.sheets},         {"sheet", view.sheet},
              {"columns", std::move(columns)}, {"nameColumn", optionalColumn(view.nameColumn)},
              {"metrics", std::move(metrics)}, {"problem", view.problem ? Json(*view.problem) : Json(nullptr)}};
}

// Null means nothing chosen. The sign is checked before the cast, since -1 would turn into a huge
// unsigned index. The sheet number is read by the same rule.
std::optional<std::size_t> columnIndex(const Json& value, const char* what) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0) badArgument(std::string(what) + " must be a column number or null");
  return static_cast<std::size_t>(value.get<std::int64_t>());
}

// Missing or null columns mean that no choice was made by hand. An empty object is a choice with
// nothing in it, and the check receives the two as different values.
std::optional<ledger::ColumnChoice> columnsOf(const Json& args) {
  if (!args.contains("columns") || args["columns"].is_null()) return std::nullopt;
  const Json& columns = args["columns"];
  if (!columns.is_object()) badArgument("columns must be an object");
  ledger::ColumnChoice choice;
  if (columns.contains("name")) choice.nameColumn = columnIndex(columns["name"], "columns.name");
  if (columns.contains("metrics")) {
    const Json& metrics = columns["metrics"];
    if (!metrics.is_object()) badArgument("columns.metrics must be an object");
    for (auto it = metrics.begin(); it != metrics.end(); ++it) {
      auto metric = ledger::metricFromId(it.key());
      if (!metric) badArgument("unknown metric " + it.key());
      // A metric set to null gets no entry: with one metric at column 3 and another at null, the
      // list holds one pair.
      if (auto column = columnIndex(it.value(), "a metric column")) choice.metricColumns.push_back({*metric, *column});
    }
  }
  return choice;
}

Json checkedAnswer(OperationCall& c, const ledger::LedgerFile& file, std::optional<std::size_t> sheet,
                   const std::optional<ledger::ColumnChoice>& columns) {
  // Fetched on each call, so asking again after the settlement changed compares with the new
  // figures.
  const SettlementResult& result = settlementFor(c);
  Session& s = *c.session;
  ledger::ChosenLedgerCheck chosen;
  computing([&] { chosen = ledger::checkLedgerChoice(file, sheet, columns, result, s.state().aliases); });
  Json check = ledger::ledgerCheckJson(chosen.check);
  Json workbookName = nullptr;
  // A workbook is made only when the mapping is complete. Its bytes go into the answer's blobs and
  // its name into the JSON, so a null name tells the reader that no workbook came along.
  if (chosen.mapping.complete) {
    ledger::LedgerCheckWorkbookOptions options;
    options.title = ledger::ledgerCheckTitle(s.state().config.season, s.merged()->name);
    options.theirFile = file.fileName;
    options.madeOn = s.today();
    c.blobs.push_back(ledger::ledgerCheckWorkbookBytes(chosen.check.comparison, options));
    workbookName = ledger::ledgerCheckFileName(options.title);
  } else {
    // Nothing was compared: no result line to show.
    check["summary"] = "";
    // Null instead of false, because false would claim that differences were found.
    check["allMatch"] = nullptr;
  }
  return Json{{"check", std::move(check)}, {"workbookName", std::move(workbookName)}, {"mapping", mappingJson(chosen.mapping)}};
}

}  // namespace

Json crossCheckOperation(OperationCall& c) {
  // Called only for its checks: without a settlement the operation ends before the file is read,
  // and the ledger kept earlier is untouched.
  settlementFor(c);
  std::vector<DonationFile> files = pickedFiles(c, Json::array({field(c.args, "ledger")}));
  std::shared_ptr<const ledger::LedgerFile> kept;
  try {
    kept = std::make_shared<const ledger::LedgerFile>(ledger::readLedger(files.front()));
  } catch (const UserError& e) {
    throw SessionError(kFileUnreadable, e.what());  // the ledger kept before stays
  }
  // Kept only after a successful read but before the check, so that if the check throws, the sheet
  // and columns can still be chosen for this file.
  c.session->keepLedger(kept);
  return checkedAnswer(c, *kept, std::nullopt, std::nullopt);
}

// Works on the ledger the session kept, so the file is not sent again. A sheet that is missing or
// null is passed on as not chosen.
Json crossCheckColumnsOperation(OperationCall& c) {
  Session& s = needSession(c);
  const ledger::LedgerFile* kept = s.keptLedger();
  if (!kept) throw SessionError(kNoFile, "비교할 내 파일을 먼저 골라 주세요");
  std::optional<std::size_t> sheet;
  if (c.args.contains("sheet")) sheet = columnIndex(c.args["sheet"], "sheet");
  return checkedAnswer(c, *kept, sheet, columnsOf(c.args));
}

}  // namespace moasem::session
