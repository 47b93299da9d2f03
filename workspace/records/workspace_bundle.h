#pragma once
// All workspaces in one text: what the vault, the team sync and the settings
// file carry. Its reader is the one strict reader of the workspace records:
// a bundle it cannot take whole is refused with a message, never half-applied.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "workspace/records/company_record.h"
#include "workspace/records/memory_note.h"
#include "workspace/records/workspace_meta.h"
#include "workspace/records/workspace_operations.h"

namespace moasem {

struct WorkspaceBundle {
  int version = 2;  // 4 with memory notes, else 3 with a company record, else 2
  std::string active;
  std::vector<WorkspaceEntry> list;
  OrderedMap<std::string, std::string> states;  // id → PayoutState text, the active one included
  std::optional<CompanyRecord> company;
  std::vector<MemoryNote> memory;
  bool operator==(const WorkspaceBundle&) const = default;
};

inline constexpr std::string_view kBundleUnreadableMessage = "보관함 내용을 읽지 못했어요";
// "이 버전이 읽지 못하는 보관함 내용이에요 (v{version}). 앱을 새 버전으로 바꿔 주세요"
std::string bundleVersionMessage(std::string_view version);

// Throws UserError with one of the two messages above. Version 1 (a lone
// `payout` text) reads as the one workspace "main" named "기본".
WorkspaceBundle readWorkspaceBundle(std::string_view text);
std::string workspaceBundleToText(const WorkspaceBundle& bundle);

// The open state's text goes under the active id.
WorkspaceBundle buildWorkspaceBundle(const OpenWorkspaces& ws);
// The meta with every other state, and the active one read back as the open
// state (the default state when the bundle has none for it).
OpenWorkspaces applyWorkspaceBundle(const WorkspaceBundle& bundle);

}  // namespace moasem
