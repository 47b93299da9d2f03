#pragma once
// Reading the operator's own settlement file: a workbook (.xlsx) sheet by
// sheet, anything else as CSV text.

#include <string>
#include <vector>

#include "engine/import/import_types.h"
#include "outputs/ledger/ledger_types.h"

namespace moasem::ledger {

// The sheets that have rows, in file order. A file named *.xlsx must carry
// its bytes; another file its text (or bytes, decoded like a donation file).
// Every failure is a UserError "파일을 읽지 못했어요. {reason}".
std::vector<LedgerSheet> readLedgerFile(const DonationFile& file);

// Grid rows without the empty ones, cells trimmed, every row as wide as the
// widest.
std::vector<std::vector<std::string>> ledgerGrid(const std::vector<std::vector<std::string>>& rows);

}  // namespace moasem::ledger
