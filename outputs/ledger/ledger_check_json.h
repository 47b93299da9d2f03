#pragma once
// The cross-check as JSON, for the command line and the screens.

#include "base/json.h"
#include "base/json_writer.h"
#include "outputs/ledger/ledger_check.h"

namespace moasem::ledger {

// {file, sheet, sheets, layout {headerRow, headers, nameColumn, columns,
// summary}, metrics [{id, label, unit}], lines [{name, theirName, theirRows,
// status, label, tone, title, cells [{metric, app, theirs, diff, status,
// text}]}], counts, diffSum, summary, allMatch}. Rows and columns count from 0; missing values
// and statuses are null.
Json ledgerComparisonJson(const LedgerComparison& comparison);
Json ledgerCheckJson(const LedgerCheck& check);

// The same, written straight to a stream.
void writeLedgerComparison(JsonWriter& w, const LedgerComparison& comparison);
void writeLedgerCheck(JsonWriter& w, const LedgerCheck& check);

}  // namespace moasem::ledger
