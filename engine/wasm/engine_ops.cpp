/*
 * Runs engine operations by name. runEngineOp looks the name up in a fixed table, parses the
 * arguments into an object and lets the handler write its answer into one string. The handlers
 * keep nothing between calls: the state, the mapping or the merged import comes in again with the
 * arguments each time. Failures leave as exceptions, so a half-written answer is dropped.
 */
#include "engine/wasm/engine_ops.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "base/json.h"
#include "base/json_writer.h"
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
#include "workspace/records/payout_state.h"

namespace moasem {

namespace {

// Each operation writes its answer straight into the writer.
using Op = std::function<void(JsonWriter& out, const Json& args, ByteView bytes)>;

// Returns a reference into args. The contains() check has to come first, since nlohmann's const
// operator[] is undefined for a missing key. A key holding null passes, and its reader must deal
// with it.
const Json& field(const Json& args, const char* key) {
  if (!args.contains(key)) throw std::invalid_argument(std::string("missing argument ") + key);
  return args[key];
}

std::string textField(const Json& args, const char* key) {
  const Json& v = field(args, key);
  if (!v.is_string()) throw std::invalid_argument(std::string(key) + " must be text");
  return v.get<std::string>();
}

// Needs no arguments: the whole byte buffer is taken as one text.
void decodeText(JsonWriter& out, const Json&, ByteView bytes) {
  out.beginObject().member("text", decodeDonationText(bytes)).endObject();
}

// The merged table's text rides along last, so the rest reads as the CLI prints it.
void mergeFiles(JsonWriter& out, const Json& args, ByteView bytes) {
  MergedImport merged = mergeDonationFiles(donationFilesFromJson(field(args, "files"), bytes));
  writeJson(out, merged, /*withText=*/true);
}

void computeImportOp(JsonWriter& out, const Json& args, ByteView) {
  std::optional<ColumnMapping> mapping;
  // A missing mapping and a null one both reach computeImport as nullopt; an object must be a
  // complete, valid mapping or it throws.
  if (args.contains("mapping") && !args["mapping"].is_null()) mapping = columnMappingFromJson(args["mapping"]);
  const Json options = args.contains("options") ? args["options"] : Json::object();
  writeJson(out, computeImport(textField(args, "text"), importOptionsFromJson(options), mapping));
}

void detectRoles(JsonWriter& out, const Json& args, ByteView) {
  // The conversion throws the JSON library's type error if a header is not a string.
  writeJson(out, detectColumnRoles(field(args, "headers").get<std::vector<std::string>>()));
}

void reassign(JsonWriter& out, const Json& args, ByteView) {
  writeJson(out, reassignColumn(columnMappingFromJson(field(args, "mapping")), textField(args, "header"),
                               columnRoleFromJson(field(args, "role"))));
}

// Reads only what the check looks at: the import's mapping and readCount.
void usability(JsonWriter& out, const Json& args, ByteView) {
  const Json& import = field(args, "import");
  // Fields of the result not filled here keep their defaults. If the check starts to read another
  // one, it has to be taken from the arguments as well.
  ImportResult result;
  result.mapping = columnMappingFromJson(import.at("mapping"));
  result.readCount = import.at("readCount").get<std::int64_t>();
  auto problem = importUsabilityProblem(textField(args, "text"), result);
  // key() leaves the member open, so exactly one value has to follow on either branch; the message
  // is null when no problem was found.
  out.beginObject().member("problem", problem).key("message");
  if (problem) out.value(usabilityFailureText(*problem));
  else out.value(nullptr);
  out.endObject();
}

void fileCards(JsonWriter& out, const Json& args, ByteView) {
  MergedImport merged = mergedImportFromJson(field(args, "merged"));
  // A missing or non-text platform is treated as an empty one instead of failing the call.
  std::string seasonPlatform = args.contains("seasonPlatform") && args["seasonPlatform"].is_string()
                                   ? args["seasonPlatform"].get<std::string>()
                                   : std::string();
  // Won of one unit as the screen shows amounts (the overlap amounts are units).
  double unitKrw = args.contains("unitKrw") && args["unitKrw"].is_number() ? args["unitKrw"].get<double>() : 1.0;
  std::vector<std::string> names;
  out.beginObject().key("files").beginArray();
  // One answer per file in the order of merged.files, so the front end can match them by index.
  // The names are gathered on the way because date gaps are judged over the whole set, after the
  // loop.
  for (std::size_t i = 0; i < merged.files.size(); ++i) {
    out.value(importedFileMessages(merged, i, seasonPlatform, unitKrw));
    names.push_back(merged.files[i].name);
  }
  out.endArray().member("dateGaps", fileDateGapMessages(names)).endObject();
}

// The same object `moasem settle` prints.
void settle(JsonWriter& out, const Json& args, ByteView bytes) {
  // The state arrives as text inside the JSON, not as a nested object. It is read before the
  // files, so a state that can't be read fails before any import work.
  PayoutState state = payoutStateFromText(textField(args, "state"));
  const Json options = args.contains("options") ? args["options"] : Json::object();
  FileSettlement run = settleDonationFiles(donationFilesFromJson(field(args, "files"), bytes),
                                           importOptionsFromJson(options), state.config, state.rules, state.aliases);
  writeSettlementReport(out, run.merged, run.import, run.inputs, run.result);
}

void cleanState(JsonWriter& out, const Json& args, ByteView) {
  // Reads the state and writes it back, so the answer has the form the reader and writer give it.
  // The text is already JSON and goes in raw; as a value it would become a quoted string.
  out.raw(payoutStateToText(payoutStateFromText(textField(args, "state"))));
}

// Built on the first call and then kept. std::less<> lets find() take the string_view without
// making a std::string.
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
  auto found = ops().find(op);
  if (found == ops().end()) throw std::invalid_argument("unknown engine operation " + std::string(op));
  // Empty text stands for no arguments. Valid JSON of another kind, such as a list, is refused by
  // the next check, so handlers can rely on an object.
  Json args = argsJson.empty() ? Json::object() : parseJsonOrDiscard(argsJson);
  if (!args.is_object()) throw std::invalid_argument("engine arguments must be a JSON object");
  std::string answer;
  // The writer fills answer, which is therefore declared first and outlives it.
  JsonWriter out(answer);
  found->second(out, args, bytes);
  return answer;
}

}  // namespace moasem
