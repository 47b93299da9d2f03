/*
 * Packs all workspaces into one text and unpacks them. Reading chooses a reader by the stored
 * version and gives either a whole bundle or a UserError. Building and applying convert between a
 * bundle, which holds every state as text, and the open workspaces, where the active state is
 * parsed and the others stay text. The version written comes from the contents, not from the
 * bundle's own version field.
 */
#include "workspace/records/workspace_bundle.h"

#include "base/user_error.h"
#include "workspace/records/json_field.h"

namespace moasem {
namespace {

// Memory is tested first because listedStates reads it only from version 4 on, and the company
// record from 3 on. With both present the answer is 4, which covers both; a lower number would
// lose the notes on reading.
int versionFor(const std::optional<CompanyRecord>& company, const std::vector<MemoryNote>& memory) {
  if (!memory.empty()) return 4;
  return company ? 3 : 2;
}

// What the version message shows for the stored `v`.
std::string versionText(const Json& value) {
  const Json* v = jsonField(value, "v");
  if (v == nullptr) return "?";
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number_integer()) return dumpJson(*v);
  if (v->is_number()) return formatShortestDouble(v->get<double>());
  return dumpJson(*v);
}

// Compared as a double, so 2.0 counts as 2, while 2.5 and 5 give none.
std::optional<int> versionNumber(const Json& value) {
  auto v = jsonFiniteNumber(jsonField(value, "v"));
  for (int known : {1, 2, 3, 4})
    if (v && *v == known) return known;
  return std::nullopt;
}

std::optional<WorkspaceBundle> legacySingleState(const Json& value) {
  auto payout = cleanOptionalText(jsonField(value, "payout"));
  if (!payout) return std::nullopt;
  WorkspaceBundle bundle;
  bundle.version = 1;
  bundle.active = std::string(kDefaultWorkspaceId);
  bundle.list = {{std::string(kDefaultWorkspaceId), std::string(kDefaultWorkspaceName)}};
  bundle.states[bundle.active] = *payout;
  return bundle;
}

std::optional<WorkspaceBundle> listedStates(const Json& value, int version) {
  auto list = workspaceListFromJson(fieldOrNull(value, "list"));
  auto active = cleanOptionalText(jsonField(value, "active"));
  const Json* states = jsonField(value, "states");
  // Each `return std::nullopt` in this function ends in the version message of
  // readWorkspaceBundle.
  if (!list || !active || states == nullptr || !states->is_object()) return std::nullopt;
  bool listed = false;
  for (const auto& w : *list) listed = listed || w.id == *active;
  // Strict where workspaceMetaFromJson falls back to the first id: a bundle naming an unlisted
  // active workspace is refused.
  if (!listed) return std::nullopt;
  WorkspaceBundle bundle;
  bundle.version = version;
  bundle.active = std::move(*active);
  bundle.list = std::move(*list);
  for (const auto& [id, text] : states->items()) {
    // One state that is not text refuses the whole bundle. The ids are not compared with the list
    // here; applyWorkspaceBundle leaves out the unlisted ones.
    if (!text.is_string()) return std::nullopt;
    bundle.states[id] = text.get<std::string>();
  }
  if (version >= 3) bundle.company = companyRecordFromJson(fieldOrNull(value, "company"));
  if (version >= 4) bundle.memory = memoryNotesFromJson(fieldOrNull(value, "memory"));
  return bundle;
}

}  // namespace

std::string bundleVersionMessage(std::string_view version) {
  return "이 버전이 읽지 못하는 보관함 내용이에요 (v" + std::string(version) + "). 앱을 새 버전으로 바꿔 주세요";
}

WorkspaceBundle readWorkspaceBundle(std::string_view text) {
  Json value = parseJsonOrDiscard(text);
  // Only text that does not parse gets this message. Parsed JSON that fails later gets the version
  // message even for a known version: `v` 3 with an empty list is reported as v3.
  if (value.is_discarded()) throw UserError(std::string(kBundleUnreadableMessage));
  std::optional<WorkspaceBundle> bundle;
  if (auto version = versionNumber(value)) bundle = *version == 1 ? legacySingleState(value) : listedStates(value, *version);
  if (!bundle) throw UserError(bundleVersionMessage(versionText(value)));
  return std::move(*bundle);
}

std::string workspaceBundleToText(const WorkspaceBundle& bundle) {
  Json out = Json::object();
  out["v"] = versionFor(bundle.company, bundle.memory);
  out["active"] = bundle.active;
  out["list"] = workspaceListToJson(bundle.list);
  out["states"] = orderedMapToJson(bundle.states, [](const std::string& t) { return Json(t); });
  if (bundle.company) out["company"] = companyRecordToJson(*bundle.company);
  if (!bundle.memory.empty()) out["memory"] = memoryNotesToJson(bundle.memory);
  return dumpJson(out);
}

WorkspaceBundle buildWorkspaceBundle(const OpenWorkspaces& ws) {
  WorkspaceBundle bundle;
  bundle.version = versionFor(ws.meta.company, ws.meta.memory);
  bundle.active = ws.meta.active;
  bundle.list = ws.meta.list;
  for (const auto& w : ws.meta.list) {
    // The active state is written from ws.open, since meta.others holds only the inactive ones. A
    // listed workspace without a stored text gets no entry.
    if (w.id == ws.meta.active) bundle.states[w.id] = payoutStateToText(ws.open);
    else if (const std::string* text = ws.meta.others.find(w.id)) bundle.states[w.id] = *text;
  }
  bundle.company = ws.meta.company;
  bundle.memory = ws.meta.memory;
  return bundle;
}

OpenWorkspaces applyWorkspaceBundle(const WorkspaceBundle& bundle) {
  // Through the meta's own reader, so the states of unlisted ids and the
  // company and memory records are cleaned exactly as stored ones are.
  Json meta = Json::object();
  meta["active"] = bundle.active;
  meta["list"] = workspaceListToJson(bundle.list);
  Json others = Json::object();
  // The active state is kept apart here and parsed into ws.open below.
  for (const auto& [id, text] : bundle.states)
    if (id != bundle.active) others[id] = text;
  meta["others"] = std::move(others);
  if (bundle.company) meta["company"] = companyRecordToJson(*bundle.company);
  meta["memory"] = memoryNotesToJson(bundle.memory);
  OpenWorkspaces ws;
  ws.meta = workspaceMetaFromJson(meta);
  // Looked up by the id the meta reader settled on, not by bundle.active. When bundle.active is
  // not listed, the reader picks the first id, and the open state must belong to that workspace.
  const std::string* openText = bundle.states.find(ws.meta.active);
  ws.open = openText ? payoutStateFromText(*openText) : PayoutState{};
  return ws;
}

}  // namespace moasem
