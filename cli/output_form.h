#pragma once
// What `moasem import` and `moasem settle` print: JSON for scripts (piped,
// or with --json), a readable Korean summary on a terminal (or with --table).
#include <set>
#include <string>

#include "cli/args.h"

namespace moasem::cli {

enum class OutputForm { json, table };

extern const std::set<std::string> kOutputSwitches;  // --table, --json

// Throws UsageError when both switches are given.
OutputForm outputFormOf(const Args& args);

}  // namespace moasem::cli
