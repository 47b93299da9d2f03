// Any text read as a saved workspace state and as the workspace list: the
// tolerant readers never fail, and what they keep is already clean (reading
// their own text back changes nothing); the state's text, written straight
// out, is the text of its tree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/services.h"
#include "workspace/records/payout_state.h"
#include "workspace/records/workspace_meta.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  moasem::installPlatformServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const moasem::PayoutState state = moasem::payoutStateFromText(text);
  const std::string once = moasem::payoutStateToText(state);
  if (once != moasem::dumpJson(moasem::payoutStateToJson(state))) {
    std::fprintf(stderr, "the state's text is not the text of its tree:\n%s\n", once.c_str());
    std::abort();
  }
  if (moasem::payoutStateToText(moasem::payoutStateFromText(once)) != once) {
    std::fprintf(stderr, "cleaning a cleaned state changed it:\n%s\n", once.c_str());
    std::abort();
  }
  const moasem::WorkspaceMeta meta = moasem::workspaceMetaFromText(text);
  const std::string metaText = moasem::workspaceMetaToText(meta);
  if (moasem::workspaceMetaToText(moasem::workspaceMetaFromText(metaText)) != metaText) {
    std::fprintf(stderr, "cleaning a cleaned workspace list changed it:\n%s\n", metaText.c_str());
    std::abort();
  }
  return 0;
}
