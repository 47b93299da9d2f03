/*
 * Converts a settled run into the request the package builder takes. Whatever is derived from the
 * run, such as rounds, holds and paid notes, is worked out first, while its parts are still in
 * place. Only then are the large parts moved across, so a new derived field belongs above the
 * moves.
 */
#include "cli/export_request_of.h"

#include "engine/season/changed_accounts.h"
#include "engine/season/paid_marks_key.h"
#include "engine/season/transfer_status.h"

namespace moasem::cli {

std::vector<BjRoundBreakdown> roundsOf(const SettlementRun& run) {
  return roundBreakdown(roundSummariesOf(run.import, run.options.includeRepresentative, run.options.includeUnassigned), run.state.rules,
                        run.state.config, run.result);
}

ExportRequest exportRequestOf(SettlementRun run, const DocumentSettings& documents) {
  ExportRequest request;
  // Swapping with a temporary gives the buffer back at once; clear() could keep its capacity.
  std::string().swap(run.merged.text);  // before the round summaries, which copy the rows for a while
  request.rounds = roundsOf(run);
  // Holds and paid marks are both looked up under this one key, built from the season, the
  // imported rounds and the chosen rounds.
  std::string pass = paidMarksKey(run.state.config.season, run.import.rounds, run.options.rounds);
  if (const auto* holds = run.state.holds.find(pass)) request.holds = *holds;
  // Reads request.holds, so it must follow the line that fills it.
  request.accountChanges = changedAccounts(run.state.paid, run.result.recipients, &request.holds);
  if (const auto* marks = run.state.paid.find(pass)) request.alreadyPaid = alreadyPaidNotes(*marks, run.result.recipients);
  request.signatureDataUrl = documentSignature(documents);
  request.watermark = documentWatermark(documents);

  request.fileName = std::move(run.merged.name);
  request.computed = std::move(run.import);
  // With the state not enabled, payout keeps its default value.
  if (run.state.enabled) request.payout = std::move(run.result);
  if (run.inputs.roundRanks) request.roundRanks = std::move(*run.inputs.roundRanks);
  request.config = std::move(run.state.config);
  request.madeOn = std::move(run.today);
  return request;
}

}  // namespace moasem::cli
