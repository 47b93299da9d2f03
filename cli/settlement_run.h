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
// the import flags, then imports and settles.
SettlementRun runSettlement(const Args& args);

}  // namespace moasem::cli
