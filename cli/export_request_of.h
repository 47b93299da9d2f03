#pragma once
// The export request the settlement screen would hand to the package builder,
// from a settled season and the document settings.
#include <vector>

#include "cli/settlement_run.h"
#include "engine/payout/round_breakdown.h"
#include "outputs/package/document_settings.h"
#include "outputs/package/export_request.h"

namespace moasem::cli {

std::vector<BjRoundBreakdown> roundsOf(const SettlementRun& run);
// Takes the run apart: the import and the settlement move into the request
// and the rest of the run (the merged table's text among it) is let go.
ExportRequest exportRequestOf(SettlementRun run, const DocumentSettings& documents);

}  // namespace moasem::cli
