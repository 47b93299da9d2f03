#pragma once
// The workspace records' operations (the engine's own, outside any session):
// the stored texts go in, the new texts and what a screen lists come out.
#include "base/json.h"

namespace moasem::session {

// Each takes the call's arguments and answers its record (operations.h).
Json defaultStateCall(const Json& args);
Json readWorkspacesCall(const Json& args);
Json switchWorkspaceCall(const Json& args);
Json addWorkspaceCall(const Json& args);
Json renameWorkspaceCall(const Json& args);
Json removeWorkspaceCall(const Json& args);
Json setBjChannelsInCall(const Json& args);
Json setBjAccountInCall(const Json& args);
Json buildBundleCall(const Json& args);
Json readBundleCall(const Json& args);
Json applyBundleCall(const Json& args);
Json settingsFileNameCall(const Json& args);
Json storageKeysCall(const Json& args);

}  // namespace moasem::session
