/*
 * Switches, adds, renames, removes and edits workspaces, with the active state held as a struct in
 * `ws.open` and a parked one as text in `meta.others`. switchWorkspace moves states between the
 * two, and adding or removing the open workspace goes through it. Editing a parked workspace is a
 * round trip through its text.
 */
#include "workspace/records/workspace_operations.h"

#include "base/text.h"
#include "workspace/records/record_text.h"

namespace moasem {
namespace {

// Reads another workspace's state, lets `edit` change it and writes it back
// when it did.
template <class Edit>
bool editStoredState(OpenWorkspaces& ws, std::string_view id, Edit edit) {
  if (!findWorkspace(ws.meta, id)) return false;
  if (id == ws.meta.active) return edit(ws.open);
  const std::string key(id);
  const std::string* text = ws.meta.others.find(key);
  PayoutState state = text ? payoutStateFromText(*text) : PayoutState{};
  // A refused edit leaves before the write, so the parked text stays as it was and no entry
  // appears for a workspace that had none.
  if (!edit(state)) return false;
  ws.meta.others.set(key, payoutStateToText(state));
  return true;
}

}  // namespace

bool switchWorkspace(OpenWorkspaces& ws, std::string_view id) {
  if (id == ws.meta.active || !findWorkspace(ws.meta, id)) return false;
  const std::string target(id);
  // The open state is written out before `ws.open` is overwritten; the other way round it would be
  // lost.
  ws.meta.others.set(ws.meta.active, payoutStateToText(ws.open));
  const std::string* text = ws.meta.others.find(target);
  ws.open = text ? payoutStateFromText(*text) : PayoutState{};
  // The target now lives in `ws.open`, so its text goes, else a stale copy would stay behind.
  ws.meta.others.erase(target);
  ws.meta.active = target;
  return true;
}

bool addWorkspace(OpenWorkspaces& ws, std::string_view name, const std::string& newId) {
  if (newId.empty() || findWorkspace(ws.meta, newId)) return false;
  std::string clean = trim(name);
  // Counted before the push: with two in the list a blank name becomes "작업공간 3".
  if (clean.empty()) clean = "작업공간 " + std::to_string(ws.meta.list.size() + 1);
  // Listed first, because switchWorkspace refuses an id it cannot find in the list.
  ws.meta.list.push_back({newId, std::move(clean)});
  switchWorkspace(ws, newId);
  return true;
}

bool renameWorkspace(WorkspaceMeta& meta, std::string_view id, std::string_view name) {
  std::string clean = trim(name);
  if (clean.empty()) return false;
  for (auto& w : meta.list)
    if (w.id == id) {
      w.name = std::move(clean);
      return true;
    }
  return false;
}

bool removeWorkspace(OpenWorkspaces& ws, std::string_view id) {
  if (ws.meta.list.size() <= 1 || !findWorkspace(ws.meta, id)) return false;
  // Copied because `id` may view the very entry erased below.
  const std::string removed(id);
  if (removed == ws.meta.active) {
    for (const auto& w : ws.meta.list)
      if (w.id != removed) {
        switchWorkspace(ws, w.id);
        break;
      }
  }
  std::erase_if(ws.meta.list, [&](const WorkspaceEntry& w) { return w.id == removed; });
  // Has to follow the switch, which parks the removed workspace's state under its old id.
  ws.meta.others.erase(removed);
  return true;
}

void setCompanyRecord(WorkspaceMeta& meta, const std::optional<CompanyRecord>& record) {
  meta.company = record ? cleanCompanyRecord(*record) : std::nullopt;
}

void setMemoryNotes(WorkspaceMeta& meta, const std::vector<MemoryNote>& notes) { meta.memory = cleanMemoryNotes(notes); }

bool setBjChannelsIn(OpenWorkspaces& ws, std::string_view id, const std::string& bjName, const BjChannels& channels) {
  return editStoredState(ws, id, [&](PayoutState& state) {
    setBjChannels(state.channels, bjName, channels);
    return true;
  });
}

bool setBjAccountIn(OpenWorkspaces& ws, std::string_view id, const std::string& bjName, const std::string& account) {
  return editStoredState(ws, id, [&](PayoutState& state) {
    BjRule* rule = state.rules.find(bjName);
    if (!rule) return false;
    rule->account = account;
    return true;
  });
}

std::string newWorkspaceId(std::int64_t nowMs, ByteView random4) { return recordId("w", nowMs, random4); }

}  // namespace moasem
