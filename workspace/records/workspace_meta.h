#pragma once
// The workspace list: which workspace is open, the others' saved states, and
// the records shared by all workspaces (company figures, assistant memory).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "workspace/records/company_record.h"
#include "workspace/records/memory_note.h"

namespace moasem {

struct WorkspaceEntry {
  std::string id;
  std::string name;
  bool operator==(const WorkspaceEntry&) const = default;
};

inline constexpr std::string_view kDefaultWorkspaceId = "main";
inline constexpr std::string_view kDefaultWorkspaceName = "기본";

struct WorkspaceMeta {
  std::string active{kDefaultWorkspaceId};
  std::vector<WorkspaceEntry> list{{std::string(kDefaultWorkspaceId), std::string(kDefaultWorkspaceName)}};
  // id → PayoutState text, for every workspace but the active one (whose
  // state is stored on its own).
  OrderedMap<std::string, std::string> others;
  std::optional<CompanyRecord> company;
  std::vector<MemoryNote> memory;  // empty: absent
  bool operator==(const WorkspaceMeta&) const = default;
};

// A non-empty array of objects with text `id` and `name`; anything else is
// none. A repeated id keeps its first entry.
std::optional<std::vector<WorkspaceEntry>> workspaceListFromJson(const Json& value);
Json workspaceListToJson(const std::vector<WorkspaceEntry>& list);

// Tolerant: an invalid list gives the default meta; `others` keeps text
// values of listed ids other than the active one; an unlisted `active`
// becomes the first id.
WorkspaceMeta workspaceMetaFromJson(const Json& value);
WorkspaceMeta workspaceMetaFromText(std::string_view text);
Json workspaceMetaToJson(const WorkspaceMeta& meta);
std::string workspaceMetaToText(const WorkspaceMeta& meta);

const WorkspaceEntry* findWorkspace(const WorkspaceMeta& meta, std::string_view id);

}  // namespace moasem
