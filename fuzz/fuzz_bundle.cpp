// Any text read as a workspace bundle (strict: accepted or refused with one
// of its two sentences), applied when accepted; and as a settings file, whose
// reader refuses with its own sentences before any key is derived.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/services.h"
#include "base/user_error.h"
#include "workspace/records/settings_file.h"
#include "workspace/records/workspace_bundle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  moasem::installPlatformServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace moasem;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const WorkspaceBundle bundle = readWorkspaceBundle(text);
    const OpenWorkspaces applied = applyWorkspaceBundle(bundle);
    const std::string rebuilt = workspaceBundleToText(buildWorkspaceBundle(applied));
    readWorkspaceBundle(rebuilt);  // what the program writes, it reads back
  } catch (const UserError&) {
  }
  try {
    const SettingsFileParams params = parseSettingsFile(text);
    if (params.salt.size() != kSettingsSaltBytes || params.iv.size() != kSettingsIvBytes) std::abort();
  } catch (const UserError&) {
  }
  try {
    openedSettingsPayload(text);
  } catch (const UserError&) {
  }
  return 0;
}
