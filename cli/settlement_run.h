#pragma once
// The settlement as the settlement screen computes it, from a saved workspace
// state, the import options and the donation files. Shared by every command
// that works on a settled season.
#include <string>

#include "cli/args.h"
#include "engine/import/import_types.h"
#include "engine/payout/payout_types.h"
#include "workspace/records/payout_state.h"

namespace moasem::cli {

struct SettlementRun {
  PayoutState state;
  MergedImport merged;
  ImportOptions options;
  ImportResult import;
  PayoutInputs inputs;
  SettlementResult result;
  std::string today;  // "YYYY-MM-DD"
};

// The value flags a settlement command accepts besides the import flags.
extern const std::set<std::string> kSettlementValueFlags;

// Reads --state (tolerantly), --today (default: the clock's local date) and
// the import flags, then imports and settles. A file that holds no donation
// rows is refused (UserError) as the import refuses it; `makesFiles` words the
// refusal as the export does ("받을 파일을 만들지 않았어요. …").
SettlementRun runSettlement(const Args& args, bool makesFiles = false);

// Throws UserError with the file problem of an import that cannot be used:
// "{file}: {problem}", or for a command that writes documents "받을 파일을
// 만들지 않았어요. {problem}".
void requireUsableImport(const MergedImport& merged, const ImportResult& import, bool makesFiles);

}  // namespace moasem::cli
