// The operations of operations.h: each reads its arguments, changes or reads
// the session, and writes its answer.
#include <cctype>
#include <functional>
#include <stdexcept>

#include "base/base64.h"
#include "base/json.h"
#include "base/text.h"
#include "base/user_error.h"
#include "engine/common/safe_file_name.h"
#include "engine/import/column_roles.h"
#include "engine/import/import_json.h"
#include "engine/payout/payout_json.h"
#include "engine/payout/bj_rule.h"
#include "engine/payout/round_breakdown.h"
#include "engine/platform/season_config_json.h"
#include "outputs/ledger/ledger_check.h"
#include "outputs/ledger/ledger_check_json.h"
#include "outputs/ledger/ledger_check_workbook.h"
#include "outputs/package/export_titles.h"
#include "outputs/pages/statement_pages.h"
#include "session/answers.h"
#include "session/engine_calls.h"
#include "session/operations.h"
#include "session/screen_calls.h"
#include "session/season_records.h"
#include "session/session_error.h"
#include "session/workspace_calls.h"
#include "workspace/records/payout_state.h"
#include "workspace/records/settings_file.h"

namespace moasem::session {
namespace {

struct Call {
  Engine& engine;
  Session* session;  // null for the engine's own operations
  const Json& args;
  std::vector<Bytes>& files;
  std::vector<Bytes> blobs;
};

[[noreturn]] void badArgument(const std::string& what) { throw SessionError(kInternal, "bad arguments: " + what); }

const Json& field(const Json& args, const char* key) {
  if (!args.contains(key)) badArgument(std::string("missing ") + key);
  return args[key];
}
std::string textField(const Json& args, const char* key) {
  const Json& v = field(args, key);
  if (!v.is_string()) badArgument(std::string(key) + " must be text");
  return v.get<std::string>();
}
std::int64_t numberField(const Json& args, const char* key) {
  const Json& v = field(args, key);
  if (!v.is_number()) badArgument(std::string(key) + " must be a number");
  return v.get<std::int64_t>();
}
std::vector<std::string> textList(const Json& v, const char* key) {
  if (!v.is_array()) badArgument(std::string(key) + " must be a list");
  std::vector<std::string> out;
  for (const auto& item : v) {
    if (!item.is_string()) badArgument(std::string(key) + " must hold texts");
    out.push_back(item.get<std::string>());
  }
  return out;
}

ColumnRole roleOf(const Json& v) {
  auto role = v.is_string() ? columnRoleFromName(v.get<std::string>()) : std::nullopt;
  if (!role) badArgument("unknown column role");
  return *role;
}
ColumnMapping mappingOf(const Json& v) {
  if (!v.is_object()) badArgument("a mapping must be an object");
  ColumnMapping mapping;
  for (auto it = v.begin(); it != v.end(); ++it) mapping.set(it.key(), roleOf(it.value()));
  return mapping;
}

Session& needSession(Call& c) {
  if (!c.session) throw SessionError(kSessionClosed, std::string(kSessionClosedMessage));
  return *c.session;
}
const ImportResult& needComputed(Call& c) {
  const ImportResult* computed = needSession(c).computed();
  if (!computed) throw SessionError(kNoFile, std::string(kNoFileMessage));
  return *computed;
}

bool isWorkbookName(std::string_view name) {
  if (name.size() < 5) return false;
  std::string end(name.substr(name.size() - 5));
  for (auto& ch : end) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return end == ".xlsx";
}

DonationFile donationFileOf(std::string name, Bytes bytes) {
  DonationFile file;
  file.name = std::move(name);
  if (isWorkbookName(file.name))
    file.bytes = std::move(bytes);
  else
    file.text = decodeDonationText(bytes);
  return file;
}

std::vector<DonationFile> pickedFiles(Call& c, const Json& entries) {
  if (!entries.is_array() || entries.size() != c.files.size()) badArgument("one file entry per file sent");
  std::vector<DonationFile> files;
  for (std::size_t i = 0; i < entries.size(); ++i) files.push_back(donationFileOf(textField(entries[i], "name"), std::move(c.files[i])));
  return files;
}

// A UserError while computing keeps its sentence, under the operation's code.
template <class F>
void computing(F&& change) {
  try {
    change();
  } catch (const UserError& e) {
    throw SessionError(kComputeFailed, e.what());
  }
}

Json acceptFiles(Call& c) {
  Session& s = needSession(c);
  std::vector<DonationFile> files = pickedFiles(c, field(c.args, "files"));
  try {
    s.acceptFiles(std::move(files));
  } catch (const UserError& e) {
    throw SessionError(kFileUnreadable, e.what());
  }
  return importAnswerJson(s);
}

Json forgetFile(Call& c) {
  needSession(c).forgetFile();
  return importAnswerJson(*c.session);
}

Json setImportOptions(Call& c) {
  Session& s = needSession(c);
  WorkingOptions options = s.working();
  const Json& a = c.args;
  if (a.contains("includeRepresentative")) options.includeRepresentative = a["includeRepresentative"].get<bool>();
  if (a.contains("includeUnassigned")) options.includeUnassigned = a["includeUnassigned"].get<bool>();
  if (a.contains("rounds"))
    options.rounds = a["rounds"].is_null() ? std::nullopt : std::optional(textList(a["rounds"], "rounds"));
  if (a.contains("exclude")) options.exclude = textList(a["exclude"], "exclude");
  if (a.contains("platform")) options.platform = textField(a, "platform");
  computing([&] { s.setWorkingOptions(std::move(options)); });
  return importAnswerJson(s);
}

Json setMapping(Call& c) {
  Session& s = needSession(c);
  WorkingOptions options = s.working();
  const Json& mapping = field(c.args, "mapping");
  options.mapping = mapping.is_null() ? std::nullopt : std::optional(mappingOf(mapping));
  computing([&] { s.setWorkingOptions(std::move(options)); });
  return importAnswerJson(s);
}

Json assignDonation(Call& c) {
  Session& s = needSession(c);
  WorkingOptions options = s.working();
  std::string key = textField(c.args, "key");
  std::string name(trimView(textField(c.args, "name")));
  if (name.empty())
    options.assign.erase(key);
  else
    options.assign.set(key, name);
  computing([&] { s.setWorkingOptions(std::move(options)); });
  return importAnswerJson(s);
}

Json setRank(Call& c) {
  Session& s = needSession(c);
  WorkingOptions options = s.working();
  std::string round = textField(c.args, "round");
  std::string name = textField(c.args, "name");
  std::string rank(trimView(textField(c.args, "rank")));
  auto* ranks = options.manualRanks.find(round);
  if (!rank.empty()) {
    if (!ranks) {
      options.manualRanks.set(round, {});
      ranks = options.manualRanks.find(round);
    }
    ranks->set(name, rank);
  } else if (ranks) {
    ranks->erase(name);
  }
  computing([&] { s.setWorkingOptions(std::move(options)); });
  return settlementAnswerJson(s, false);
}

Json setPayoutState(Call& c) {
  Session& s = needSession(c);
  PayoutState state = payoutStateFromText(textField(c.args, "state"));
  computing([&] { s.setPayoutState(std::move(state)); });
  return settlementAnswerJson(s, false);
}

bool isNoShareGroup(const Session& s, const std::string& name) {
  if (const ImportResult* computed = s.computed())
    for (const auto& group : computed->result.groups)
      if (group.name == name) return group.isRepresentative || group.isUnassigned;
  return false;
}

// Patches applied to the stored form, read back tolerantly as any saved state.
PayoutState changedState(const Session& s, const Json& change) {
  Json state = payoutStateToJson(s.state());
  if (change.contains("set")) {
    const Json& set = change["set"];
    if (!set.is_object()) badArgument("set must be an object");
    for (auto it = set.begin(); it != set.end(); ++it) state[it.key()] = it.value();
  }
  if (change.contains("config")) {
    const Json& patch = change["config"];
    if (!patch.is_object()) badArgument("config must be an object");
    for (auto it = patch.begin(); it != patch.end(); ++it) state["config"][it.key()] = it.value();
  }
  PayoutState out = payoutStateFromJson(state);
  if (change.contains("rules")) {
    const Json& rules = change["rules"];
    if (!rules.is_object()) badArgument("rules must be an object");
    for (auto it = rules.begin(); it != rules.end(); ++it) {
      if (it.value().is_null()) {
        out.rules.erase(it.key());
        continue;
      }
      const BjRule* current = out.rules.find(it.key());
      BjRule base = current ? *current : defaultBjRule(isNoShareGroup(s, it.key()));
      out.rules.set(it.key(), mergeBjRule(base, it.value()));
    }
  }
  return out;
}

Json changePayoutState(Call& c) {
  Session& s = needSession(c);
  PayoutState state = changedState(s, c.args);
  computing([&] { s.setPayoutState(std::move(state)); });
  return settlementAnswerJson(s, true);
}

Json settle(Call& c) { return settlementAnswerJson(needSession(c), false); }

Json previewPayout(Call& c) {
  Session& s = needSession(c);
  Json change = Json::object();
  if (c.args.contains("rules")) change["rules"] = c.args["rules"];
  if (c.args.contains("config")) change["config"] = c.args["config"];
  PayoutState state = changedState(s, change);
  std::optional<SettlementResult> result;
  computing([&] { result = s.preview(state.rules, state.config); });
  return Json{{"result", result ? settlementResultToJson(*result) : Json(nullptr)}};
}

Json rows(Call& c) {
  std::optional<std::string> group;
  if (c.args.contains("group") && !c.args["group"].is_null()) group = textField(c.args, "group");
  return rowsPageJson(needComputed(c), group, numberField(c.args, "offset"), numberField(c.args, "limit"));
}

Json donors(Call& c) {
  return donorsPageJson(needComputed(c), textField(c.args, "group"), numberField(c.args, "offset"),
                        numberField(c.args, "limit"));
}

Json issues(Call& c) {
  return issuesPageJson(needComputed(c), numberField(c.args, "offset"), numberField(c.args, "limit"));
}

Json skippedRows(Call& c) {
  return skippedPageJson(needComputed(c), numberField(c.args, "offset"), numberField(c.args, "limit"));
}

Json usability(Call& c) {
  Json answer = importAnswerJson(needSession(c))["problem"];
  if (answer.is_null()) return Json{{"problem", nullptr}, {"message", nullptr}};
  return answer;
}

Json seasonRecords(Call& c) { return seasonRecordsJson(needSession(c)); }

const SettlementResult& needSettlement(Call& c) {
  needComputed(c);
  const SettlementResult* result = c.session->settlement();
  if (!result) throw SessionError(kComputeFailed, "정산을 켜야 만들 수 있어요");
  return *result;
}

std::vector<BjRoundBreakdown> roundsOf(const Session& s) {
  const ImportResult& computed = *s.computed();
  return roundBreakdown(roundSummariesOf(computed, s.working().includeRepresentative, s.working().includeUnassigned),
                        s.state().rules, s.state().config, *s.settlement());
}

Json statementPage(Call& c) {
  const SettlementResult& result = needSettlement(c);
  Session& s = *c.session;
  std::string name = textField(c.args, "recipient");
  bool broadcaster = c.args.value("broadcaster", false);
  PageContext context{exportTitle(s.merged()->name, s.state().config), s.today(), roundsOf(s), s.computed()->roundDates};
  std::string html;
  try {
    html = broadcaster ? buildBjPage(result, name, context) : buildSharePage(result, name, context);
  } catch (const UserError& e) {
    throw SessionError(kComputeFailed, e.what());
  }
  std::string fileName = safeFileNamePart(name) + (broadcaster ? "_BJ정산서.html" : "_정산서.html");
  return Json{{"fileName", fileName}, {"html", std::move(html)}};
}

Json crossCheck(Call& c) {
  const SettlementResult& result = needSettlement(c);
  Session& s = *c.session;
  std::vector<DonationFile> files = pickedFiles(c, Json::array({field(c.args, "ledger")}));
  ledger::LedgerCheck check;
  try {
    check = ledger::checkLedgerFile(files.front(), result, s.state().aliases);
  } catch (const UserError& e) {
    throw SessionError(kFileUnreadable, e.what());
  }
  ledger::LedgerCheckWorkbookOptions options;
  options.title = ledger::ledgerCheckTitle(s.state().config.season, s.merged()->name);
  options.theirFile = files.front().name;
  options.madeOn = s.today();
  c.blobs.push_back(ledger::ledgerCheckWorkbookBytes(check.comparison, options));
  return Json{{"check", ledger::ledgerCheckJson(check)}, {"workbookName", "정산대조표_" + options.title + ".xlsx"}};
}

Json exportPackage(Call&) {
  // Built as a job (Engine::startExport) so that it can report progress and stop.
  throw SessionError(kInternal, "exportPackage runs as a job");
}

// The engine's own operations.

Json openSession(Call& c) { return Json{{"session", c.engine.openSessionWith(c.args.value("today", std::string()))}}; }

Json closeSession(Call& c) {
  c.engine.closeSessionAt(numberField(c.args, "session"));
  return Json::object();
}

Json detectColumnRoles(Call& c) { return toJson(moasem::detectColumnRoles(textList(field(c.args, "headers"), "headers"))); }

Json reassignColumn(Call& c) {
  return toJson(moasem::reassignColumn(mappingOf(field(c.args, "mapping")), textField(c.args, "header"),
                                       roleOf(field(c.args, "role"))));
}

Json cleanState(Call& c) { return Json{{"state", payoutStateToText(payoutStateFromText(textField(c.args, "state")))}}; }

Json decodeDonationText(Call& c) {
  if (c.files.size() != 1) badArgument("one file to decode");
  return Json{{"text", moasem::decodeDonationText(c.files.front())}};
}

Json settingsFileLayout(Call& c) {
  return Json{{"text", moasem::settingsFileLayout(textField(c.args, "salt"), textField(c.args, "iv"),
                                                  static_cast<std::uint32_t>(numberField(c.args, "iterations")),
                                                  textField(c.args, "sealed"), textField(c.args, "madeAt"),
                                                  numberField(c.args, "workspaces"))}};
}

Json parseSettingsFile(Call& c) {
  SettingsFileParams params;
  try {
    params = moasem::parseSettingsFile(textField(c.args, "text"));
  } catch (const UserError& e) {
    throw SessionError(kFileUnreadable, e.what());
  }
  return Json{{"iterations", params.iterations}, {"salt", base64Encode(params.salt)}, {"iv", base64Encode(params.iv)},
              {"sealed", base64Encode(params.sealed)}};
}

Json openedSettingsPayload(Call& c) {
  try {
    return Json{{"text", moasem::openedSettingsPayload(textField(c.args, "text"))}};
  } catch (const UserError& e) {
    throw SessionError(kFileUnreadable, e.what());
  }
}

#define MOASEM_WORKSPACE_CALL(name) \
  Json name(Call& c) { return name##Call(c.args); }
MOASEM_WORKSPACE_CALL(defaultState)
MOASEM_WORKSPACE_CALL(readWorkspaces)
MOASEM_WORKSPACE_CALL(switchWorkspace)
MOASEM_WORKSPACE_CALL(addWorkspace)
MOASEM_WORKSPACE_CALL(renameWorkspace)
MOASEM_WORKSPACE_CALL(removeWorkspace)
MOASEM_WORKSPACE_CALL(setBjChannelsIn)
MOASEM_WORKSPACE_CALL(setBjAccountIn)
MOASEM_WORKSPACE_CALL(buildBundle)
MOASEM_WORKSPACE_CALL(readBundle)
MOASEM_WORKSPACE_CALL(applyBundle)
MOASEM_WORKSPACE_CALL(settingsFileName)
MOASEM_WORKSPACE_CALL(storageKeys)
#undef MOASEM_WORKSPACE_CALL

#define MOASEM_SCREEN_CALL(name) \
  Json name(Call& c) { return name##Call(needSession(c), c.args); }
MOASEM_SCREEN_CALL(choosePlatform)
MOASEM_SCREEN_CALL(applyDefaultRate)
MOASEM_SCREEN_CALL(setSourceDeduction)
MOASEM_SCREEN_CALL(carryOver)
MOASEM_SCREEN_CALL(clearForNewSeason)
MOASEM_SCREEN_CALL(screenFacts)
#undef MOASEM_SCREEN_CALL
Json platformPresets(Call& c) { return platformPresetsCall(c.args); }

using Handler = Json (*)(Call&);

struct Entry {
  std::string_view name;
  Handler handler;
  bool ofSession;
};

#define MOASEM_SESSION_ENTRY(name, args, answer, doc) Entry{#name, &name, true},
#define MOASEM_ENGINE_ENTRY(name, args, answer, doc) Entry{#name, &name, false},
const Entry kOperations[] = {MOASEM_SESSION_OPERATIONS(MOASEM_SESSION_ENTRY) MOASEM_ENGINE_OPERATIONS(MOASEM_ENGINE_ENTRY)};
#undef MOASEM_SESSION_ENTRY
#undef MOASEM_ENGINE_ENTRY

}  // namespace

Engine::Engine() = default;
Engine::~Engine() = default;

std::int64_t Engine::openSessionWith(std::string today) {
  std::int64_t id = nextId_++;
  sessions_.emplace(id, std::make_unique<Session>(std::move(today)));
  return id;
}

void Engine::closeSessionAt(std::int64_t id) { sessions_.erase(id); }

Session& Engine::sessionAt(std::int64_t id) {
  auto found = sessions_.find(id);
  if (found == sessions_.end()) throw SessionError(kSessionClosed, std::string(kSessionClosedMessage));
  return *found->second;
}

CallAnswer Engine::call(std::int64_t session, std::string_view op, std::string_view argsJson, std::vector<Bytes> files) {
  const Entry* entry = nullptr;
  for (const auto& e : kOperations)
    if (e.name == op) entry = &e;
  if (!entry) throw SessionError(kInternal, "unknown operation " + std::string(op));
  Json args = argsJson.empty() ? Json::object() : parseJsonOrDiscard(argsJson);
  if (!args.is_object()) throw SessionError(kInternal, "arguments must be a JSON object");
  Call c{*this, entry->ofSession ? &sessionAt(session) : nullptr, args, files, {}};
  Json answer;
  try {
    answer = entry->handler(c);
  } catch (const SessionError&) {
    throw;
  } catch (const UserError& e) {
    throw SessionError(kComputeFailed, e.what());
  } catch (const Json::exception& e) {
    throw SessionError(kInternal, std::string("bad arguments: ") + e.what());
  }
  return CallAnswer{dumpJson(answer), std::move(c.blobs)};
}

}  // namespace moasem::session
