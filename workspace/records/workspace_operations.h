#pragma once
// The workspace operations: the open workspace's state is held apart from
// the meta, the others' states sit in the meta as text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"
#include "workspace/records/bj_channels.h"
#include "workspace/records/company_record.h"
#include "workspace/records/memory_note.h"
#include "workspace/records/payout_state.h"
#include "workspace/records/workspace_meta.h"

namespace moasem {

struct OpenWorkspaces {
  WorkspaceMeta meta;
  PayoutState open;  // the state of meta.active
  bool operator==(const OpenWorkspaces&) const = default;
};

// Ignored (false) for the active or an unknown id. Otherwise the open state
// is parked under the old id and the target's state is read (the default
// state when it has none).
bool switchWorkspace(OpenWorkspaces& ws, std::string_view id);

// The name trimmed, "작업공간 {n}" when blank (n = count + 1); appended under
// `newId` and opened. Returns false, changing nothing, when `newId` is taken.
bool addWorkspace(OpenWorkspaces& ws, std::string_view name, const std::string& newId);

// Trimmed; a blank name or an unknown id changes nothing.
bool renameWorkspace(WorkspaceMeta& meta, std::string_view id, std::string_view name);

// Refused for the only workspace and for an unknown id. Removing the open one
// first opens the first other workspace in list order.
bool removeWorkspace(OpenWorkspaces& ws, std::string_view id);

// Stored as read back (cleaned).
void setCompanyRecord(WorkspaceMeta& meta, const std::optional<CompanyRecord>& record);
void setMemoryNotes(WorkspaceMeta& meta, const std::vector<MemoryNote>& notes);

// Edits of one BJ in any workspace; the open one goes through `ws.open`.
// False for an unknown workspace. The account edit needs the BJ to have a
// rule already, else nothing changes.
bool setBjChannelsIn(OpenWorkspaces& ws, std::string_view id, const std::string& bjName, const BjChannels& channels);
bool setBjAccountIn(OpenWorkspaces& ws, std::string_view id, const std::string& bjName, const std::string& account);

// "w" + base-36 time + 4 random base-36 characters.
std::string newWorkspaceId(std::int64_t nowMs, ByteView random4);

}  // namespace moasem
