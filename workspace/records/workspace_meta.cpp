/*
 * Reads and writes the workspace list together with the inactive states and the shared records.
 * Reading repairs instead of refusing: it settles the list first, then the active id against that
 * list, then the other states against both, so these steps must keep their order.
 * applyWorkspaceBundle passes through the same reader.
 */
#include "workspace/records/workspace_meta.h"

#include "workspace/records/json_field.h"

namespace moasem {

std::optional<std::vector<WorkspaceEntry>> workspaceListFromJson(const Json& value) {
  // An empty array is refused too, so a list that is returned has at least one entry and
  // workspaceMetaFromJson can take its front.
  if (!value.is_array() || value.empty()) return std::nullopt;
  std::vector<WorkspaceEntry> list;
  for (const auto& entry : value) {
    auto id = cleanOptionalText(jsonField(entry, "id"));
    auto name = cleanOptionalText(jsonField(entry, "name"));
    // One bad entry rejects the whole list instead of being skipped, unlike a repeated id.
    if (!id || !name) return std::nullopt;
    bool repeated = false;
    for (const auto& seen : list) repeated = repeated || seen.id == *id;
    // Two entries under one id would share one stored state.
    if (!repeated) list.push_back({std::move(*id), std::move(*name)});
  }
  return list;
}

Json workspaceListToJson(const std::vector<WorkspaceEntry>& list) {
  Json out = Json::array();
  for (const auto& w : list) out.push_back(Json{{"id", w.id}, {"name", w.name}});
  return out;
}

// The pointer leads into meta.list, so it must not be kept across a change to that list.
const WorkspaceEntry* findWorkspace(const WorkspaceMeta& meta, std::string_view id) {
  for (const auto& w : meta.list)
    if (w.id == id) return &w;
  return nullptr;
}

WorkspaceMeta workspaceMetaFromJson(const Json& value) {
  WorkspaceMeta meta;
  auto list = workspaceListFromJson(fieldOrNull(value, "list"));
  // Without a usable list the other fields are not read either, and the default meta is returned.
  if (!list) return meta;
  meta.list = std::move(*list);
  auto active = cleanOptionalText(jsonField(value, "active"));
  meta.active = active && findWorkspace(meta, *active) ? *active : meta.list.front().id;
  // With a and b listed and a active, stored texts for a, b and c leave only b.
  if (const Json* others = jsonField(value, "others"); others && others->is_object())
    for (const auto& [id, text] : others->items())
      if (text.is_string() && id != meta.active && findWorkspace(meta, id)) meta.others[id] = text.get<std::string>();
  meta.company = companyRecordFromJson(fieldOrNull(value, "company"));
  meta.memory = memoryNotesFromJson(fieldOrNull(value, "memory"));
  return meta;
}

WorkspaceMeta workspaceMetaFromText(std::string_view text) { return workspaceMetaFromJson(parseJsonOrDiscard(text)); }

Json workspaceMetaToJson(const WorkspaceMeta& meta) {
  Json out = Json::object();
  out["active"] = meta.active;
  out["list"] = workspaceListToJson(meta.list);
  out["others"] = orderedMapToJson(meta.others, [](const std::string& t) { return Json(t); });
  if (meta.company) out["company"] = companyRecordToJson(*meta.company);
  // An empty list of notes is left out, as an absent one.
  if (!meta.memory.empty()) out["memory"] = memoryNotesToJson(meta.memory);
  return out;
}

std::string workspaceMetaToText(const WorkspaceMeta& meta) { return dumpJson(workspaceMetaToJson(meta)); }

}  // namespace moasem
