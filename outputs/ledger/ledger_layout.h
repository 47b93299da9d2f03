#pragma once
// Guessing where a ledger sheet keeps its header row, its name column and
// its amount columns.

#include <cstddef>
#include <vector>

#include "outputs/ledger/ledger_types.h"

namespace moasem::ledger {

// The name and metric columns the headers of one row name.
LedgerLayout layoutOfHeaderRow(const LedgerSheet& sheet, std::size_t headerRow);

// The header row among the first 20, its columns and the sheet's score
// (100 for a name column, 10 per metric, up to 9 for the rows below).
LedgerLayout guessLedgerLayout(const LedgerSheet& sheet);

// The index of the sheet with the best guessed layout (the first on ties).
std::size_t bestLedgerSheet(const std::vector<LedgerSheet>& sheets);

}  // namespace moasem::ledger
