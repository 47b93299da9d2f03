/*
 * Gathers one session's import, settlement, holds, paid marks and document settings into a
 * self-contained request and wraps it in a job that builds the package step by step. startExport
 * checks the session before copying anything. A settlement, when there is one, brings in the
 * rounds, the payout and the account changes; without it the request carries the import and
 * settings alone. The job's listing later becomes the JSON answer.
 */
#include "session/export_job.h"

#include "base/json.h"
#include "engine/payout/round_breakdown.h"
#include "engine/season/changed_accounts.h"
#include "engine/season/transfer_status.h"
#include "outputs/package/document_settings.h"
#include "session/engine_calls.h"
#include "session/session_error.h"

namespace moasem::session {

ExportJob::ExportJob(ExportRequest request, ExportKind kind, ZipSink out) : job_(std::move(request), kind, std::move(out)) {}

std::string ExportJob::answerJson() const {
  const ExportListing& listing = job_.listing();
  return dumpJson(Json{{"zipName", listing.zipName}, {"paths", listing.paths}});
}

// The request as the settlement screen builds it from its state; the
// session's own records are copied, so the session keeps working meanwhile.
std::unique_ptr<ExportJob> Engine::startExport(std::int64_t id, std::string_view argsJson, ZipSink out) {
  Session& s = sessionAt(id);
  Json args = argsJson.empty() ? Json::object() : parseJsonOrDiscard(argsJson);
  const ImportResult* computed = s.computed();
  const MergedImport* merged = s.merged();
  // The lines below dereference both pointers, so a session lacking either the computed import or
  // the merged one stops here, before usability is even asked.
  if (!computed || !merged) throw SessionError(kNoFile, std::string(kNoFileMessage));
  if (auto problem = s.usabilityProblem()) throw SessionError(kFileUnusable, *problem);
  const std::string kindText = args.value("kind", std::string("all"));
  // Only "final" narrows the package; a missing kind or other text exports everything.
  const ExportKind kind = kindText == "final" ? ExportKind::final : ExportKind::all;
  const PayoutState& state = s.state();
  const SettlementResult* result = s.settlement();

  ExportRequest request;
  request.fileName = merged->name;
  request.computed = *computed;
  if (result) {
    request.rounds = roundBreakdown(roundSummariesOf(*computed, s.working().includeRepresentative, s.working().includeUnassigned), state.rules,
                                    state.config, *result);
    request.payout = *result;
  }
  const std::string pass = s.passKey();
  // Holds are copied before the account changes, which read them through a pointer into the
  // request.
  if (const auto* holds = state.holds.find(pass)) request.holds = *holds;
  if (result) {
    request.accountChanges = changedAccounts(state.paid, result->recipients, &request.holds);
    if (const auto* marks = state.paid.find(pass)) request.alreadyPaid = alreadyPaidNotes(*marks, result->recipients);
  }
  const Json settings = args.contains("documentSettings") ? args["documentSettings"] : Json::object();
  DocumentSettings documents = documentSettingsFromJson(settings);
  request.signatureDataUrl = documentSignature(documents);
  request.watermark = documentWatermark(documents);
  if (s.inputs().roundRanks) request.roundRanks = *s.inputs().roundRanks;
  request.config = state.config;
  request.madeOn = s.today();
  request.hideProfit = args.value("hideProfit", false);
  return std::make_unique<ExportJob>(std::move(request), kind, std::move(out));
}

}  // namespace moasem::session
