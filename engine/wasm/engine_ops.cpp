#include "engine/wasm/engine_ops.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "base/json.h"
#include "base/text.h"
#include "engine/import/column_roles.h"
#include "engine/import/compute_import.h"
#include "engine/import/import_json.h"
#include "engine/import/import_messages.h"
#include "engine/import/import_options_json.h"
#include "engine/import/merge_files.h"
#include "engine/import/usability_check.h"
#include "engine/payout/payout_json.h"
#include "engine/payout/settle_donation_files.h"
#include "engine/payout/settlement_report_json.h"
#include "engine/wasm/donation_files_json.h"
#include "engine/wasm/import_records_from_json.h"
#include "engine/wasm/screen_ops.h"
#include "workspace/records/payout_state.h"

namespace moasem {

namespace {

using Op = std::function<Json(const Json& args, ByteView bytes)>;

const Json& field(const Json& args, const char* key) {
  if (!args.contains(key)) throw std::invalid_argument(std::string("missing argument ") + key);
  return args[key];
}

std::string textField(const Json& args, const char* key) {
  const Json& v = field(args, key);
  if (!v.is_string()) throw std::invalid_argument(std::string(key) + " must be text");
  return v.get<std::string>();
}

Json optionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json decodeText(const Json&, ByteView bytes) { return Json{{"text", decodeDonationText(bytes)}}; }

// The merged table's text rides along last, so the rest reads as the CLI prints it.
Json mergeFiles(const Json& args, ByteView bytes) {
  MergedImport merged = mergeDonationFiles(donationFilesFromJson(field(args, "files"), bytes));
  Json out = toJson(merged);
  out["text"] = std::move(merged.text);
  return out;
}

Json computeImportOp(const Json& args, ByteView) {
  std::optional<ColumnMapping> mapping;
  if (args.contains("mapping") && !args["mapping"].is_null()) mapping = columnMappingFromJson(args["mapping"]);
  const Json options = args.contains("options") ? args["options"] : Json::object();
  return toJson(computeImport(textField(args, "text"), importOptionsFromJson(options), mapping));
}

Json detectRoles(const Json& args, ByteView) {
  return toJson(detectColumnRoles(field(args, "headers").get<std::vector<std::string>>()));
}

Json reassign(const Json& args, ByteView) {
  return toJson(reassignColumn(columnMappingFromJson(field(args, "mapping")), textField(args, "header"),
                               columnRoleFromJson(field(args, "role"))));
}

// Reads only what the check looks at: the import's mapping and readCount.
Json usability(const Json& args, ByteView) {
  const Json& import = field(args, "import");
  ImportResult result;
  result.mapping = columnMappingFromJson(import.at("mapping"));
  result.readCount = import.at("readCount").get<std::int64_t>();
  auto problem = importUsabilityProblem(textField(args, "text"), result);
  return Json{{"problem", optionalText(problem)},
              {"message", problem ? Json(usabilityFailureText(*problem)) : Json(nullptr)}};
}

Json fileCards(const Json& args, ByteView) {
  MergedImport merged = mergedImportFromJson(field(args, "merged"));
  std::string seasonPlatform = args.contains("seasonPlatform") && args["seasonPlatform"].is_string()
                                   ? args["seasonPlatform"].get<std::string>()
                                   : std::string();
  double unitKrw = args.contains("unitKrw") && args["unitKrw"].is_number() ? args["unitKrw"].get<double>() : 1.0;
  Json files = Json::array();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < merged.files.size(); ++i) {
    files.push_back(importedFileMessages(merged, i, seasonPlatform, unitKrw));
    names.push_back(merged.files[i].name);
  }
  return Json{{"files", std::move(files)}, {"dateGaps", fileDateGapMessages(names)}};
}

// The same object `moasem settle` prints.
Json settle(const Json& args, ByteView bytes) {
  PayoutState state = payoutStateFromText(textField(args, "state"));
  const Json options = args.contains("options") ? args["options"] : Json::object();
  FileSettlement run = settleDonationFiles(donationFilesFromJson(field(args, "files"), bytes),
                                           importOptionsFromJson(options), state.config, state.rules, state.aliases);
  return settlementReportJson(run.merged, run.import, run.inputs, run.result);
}

Json cleanState(const Json& args, ByteView) { return payoutStateToJson(payoutStateFromText(textField(args, "state"))); }

const std::map<std::string, Op, std::less<>>& ops() {
  static const std::map<std::string, Op, std::less<>> table = {
      {"decodeDonationText", decodeText}, {"mergeDonationFiles", mergeFiles}, {"computeImport", computeImportOp},
      {"detectColumnRoles", detectRoles}, {"reassignColumn", reassign},       {"usabilityCheck", usability},
      {"fileCardMessages", fileCards},    {"settle", settle},                 {"cleanState", cleanState},
  };
  return table;
}

}  // namespace

std::string runEngineOp(std::string_view op, std::string_view argsJson, ByteView bytes) {
  Json args = argsJson.empty() ? Json::object() : parseJsonOrDiscard(argsJson);
  if (!args.is_object()) throw std::invalid_argument("engine arguments must be a JSON object");
  auto found = ops().find(op);
  if (found != ops().end()) return dumpJson(found->second(args, bytes));
  if (auto answer = runScreenOp(op, args)) return dumpJson(*answer);
  throw std::invalid_argument("unknown engine operation " + std::string(op));
}

}  // namespace moasem
