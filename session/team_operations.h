#pragma once
// A team's store split into the part every member opens and the owner-only
// part, and merged back: outside any session.

#define MOASEM_TEAM_ENGINE_OPERATIONS(X)                                                                        \
  X(splitTeamBundle, SettingsFileArgs, TeamParts, "A WorkspaceBundle as the team text and the owner-only text") \
  X(mergeTeamBundle, TeamParts, SettingsLayout, "The store of a member: the team text with the owner-only text, if any")
