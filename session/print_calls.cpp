// The printed documents and what the export bar says the package holds, from the session's current settlement.
#include "base/json.h"
#include "base/user_error.h"
#include "engine/payout/round_breakdown.h"
#include "outputs/package/document_settings.h"
#include "outputs/package/export_files.h"
#include "outputs/package/export_titles.h"
#include "outputs/package/package_description.h"
#include "outputs/print/print_document.h"
#include "session/operation_handlers.h"

namespace moasem::session {
namespace {

// Turns the session's current settlement into printable HTML, and separately describes the export
// package. Printing goes through settledFor, which asks for the computed import first and then
// throws if the payout has no settlement. The package plan needs just the computed import and
// hands the settlement on as a pointer that may be null.
const SettlementResult& settledFor(OperationCall& c, const char* what) {
  needComputed(c);
  const SettlementResult* result = c.session->settlement();
  if (!result) throw SessionError(kComputeFailed, std::string("정산을 켜야 ") + what);
  return *result;
}

// A missing kind is read as empty text and goes through the same lookup as a given one; a missing
// name stays empty for the layout code to deal with.
PrintTarget printTargetOf(const Json& value) {
  if (!value.is_object()) badArgument("target must be an object");
  auto kind = printTargetKindFromText(value.value("kind", std::string()));
  if (!kind) badArgument("target.kind must be bj, agency, statements or all");
  PrintTarget target{*kind, value.value("name", std::string())};
  return target;
}

// The rounds the screen has chosen (all when none are chosen), in round order.
std::vector<std::string> selectedRounds(const Session& s) {
  const ImportResult& computed = *s.computed();
  // An unset choice means every round, but a choice that is set and empty matches nothing and
  // returns an empty list.
  if (!s.working().rounds) return computed.rounds;
  std::vector<std::string> out;
  // Walking the computed rounds on the outside keeps their order: computed A, B, C with chosen C,
  // A, A gives A, C. The break stops a repeated choice from adding its round twice, and a chosen
  // name the import lacks drops out.
  for (const auto& round : computed.rounds)
    for (const auto& chosen : *s.working().rounds)
      if (chosen == round) {
        out.push_back(round);
        break;
      }
  return out;
}

}  // namespace

Json printDocumentOperation(OperationCall& c) {
  const SettlementResult& result = settledFor(c, "인쇄할 수 있어요");
  Session& s = *c.session;
  PrintTarget target = printTargetOf(field(c.args, "target"));
  const DocumentSettings documents = documentSettingsFromJson(c.args.contains("documentSettings") ? c.args["documentSettings"] : Json::object());
  PrintContext context;
  context.fileName = s.merged()->name;
  context.today = s.today();
  context.roundLabels = selectedRounds(s);
  context.rounds = roundBreakdown(roundSummariesOf(*s.computed(), s.working().includeRepresentative, s.working().includeUnassigned), s.state().rules,
                                  s.state().config, result);
  context.signatureDataUrl = documentSignature(documents);
  context.watermark = documentWatermark(documents);
  context.hideProfit = c.args.value("hideProfit", false);
  Json answer;
  // Titles and HTML are built from the same result, target and context, so both must stay inside
  // this one call to describe the same pages.
  computing([&] { answer = Json{{"titles", printPageTitles(result, target, context)}, {"html", buildPrintDocument(result, target, context)}}; });
  return answer;
}

Json packagePlanOperation(OperationCall& c) {
  const ImportResult& computed = needComputed(c);
  Session& s = *c.session;
  const std::vector<std::string> parts = packageParts(packageCounts(computed, s.settlement()));
  return Json{{"parts", parts},
              {"fileCount", packageFileCount(parts)},
              {"tooltip", exportBarTooltip(parts)},
              {"zipName", zipName(s.merged()->name, s.state().config)}};
}

}  // namespace moasem::session
