// The season memory of a pass (marks, holds, closed seasons, baseline) as the
// operation seasonRecords answers it.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Declares the season memory group, with SeasonRecords as its outermost record. The key string
// links its parts: statuses, changedAccounts, paidNotes and the recipient deltas carry it, and
// returned is a plain list of such keys. The name returned has a different type in each record
// that has it: a string in PaidMark, a number in StatusCounts, a string or null in ChangedAccount
// and a list in SeasonRecords. Check which record is at hand before copying a value across.
// SettlementCheck comes from settlementTypeDecls(), so the season's check list has the same shape
// as the settlement's own.
std::vector<TypeDecl> seasonTypeDecls() {
  // In SeasonRecords, null fits just the five fields typed with "| null": currentFinal, lastFinal,
  // comparison, sameConditions and baselineDelta. The lists must be present even with nothing to
  // tell, so with no current final transferDifferences and changeLog have to be empty arrays
  // rather than null. sameConditions has three states: null without a baseline, true when the
  // conditions match and false when they differ. Null also counts as false in a TypeScript
  // condition, so a client must compare it with null first. The before and after amounts are
  // nullable too, which keeps a side without an amount apart from one of 0 won.
  return {
      record("PaidMark", {F("amount", "number"), F("on", "string"), O("keyed", "true"), O("returned", "string"), O("account", "string")}),
      record("HoldMark", {F("reason", "string"), F("on", "string")}),
      alias("TransferStatus", "'none' | 'returned' | 'done' | 'changed'"),
      record("RecipientStatus", {F("key", "string"), F("name", "string"), F("kind", "string"), F("transferKrw", "number"),
                                 F("status", "TransferStatus"), F("mark", "PaidMark | null"), F("hold", "HoldMark | null")}),
      record("StatusCounts", {F("total", "number"), F("done", "number"), F("changed", "number"), F("returned", "number"), F("returnedKrw", "number"),
                              F("remainingKrw", "number")}),
      record("ChangedAccount",
             {F("key", "string"), F("name", "string"), F("was", "string"), F("now", "string"), F("on", "string"), F("returned", "string | null")}),
      record("AlreadyPaidNote", {F("key", "string"), F("on", "string"), F("was", "number"), F("changed", "boolean")}),
      record("FinalRow", {F("ratePct", "number"), F("taxMode", "TaxMode"), F("payee", "string"), F("netPay", "number")}),
      record("FinalSummary", {F("platform", "string"), F("revenueGrossKrw", "number"), F("companyReceiptKrw", "number"), F("payoutKrw", "number"),
                              F("agencyFeeKrw", "number"), F("expenseKrw", "number"), F("profitKrw", "number"), F("bjCount", "number")}),
      record("SeasonFinal",
             {F("season", "string"), F("on", "string"), F("rows", "Record<string, FinalRow>"), F("transfers", "Record<string, number>"),
              F("transferTotal", "number"), O("keyed", "true"), O("summary", "FinalSummary"), O("excluded", "string[]")}),
      record("TransferDifference", {F("name", "string"), F("before", "number | null"), F("after", "number | null")}),
      record("ChangeLogEntry", {F("name", "string"), F("what", "string")}),
      record("SeasonCompareRow", {F("name", "string"), F("before", "number | null"), F("after", "number | null"), F("diff", "number | null"),
                                  F("rateBefore", "number | null"), F("rateAfter", "number | null")}),
      record("SeasonComparison", {F("season", "string"), F("rows", "SeasonCompareRow[]"), F("up", "number"), F("down", "number"),
                                  F("added", "number"), F("gone", "number"), F("diffTotal", "number")}),
      record("RecipientDelta", {F("key", "string"), F("diffKrw", "number")}),
      record("GoneRecipient", {F("key", "string"), F("baselineKrw", "number")}),
      record("BjDelta", {F("name", "string"), F("diffKrw", "number")}),
      record("BaselineDelta", {F("companyReceiptKrw", "number"), F("payoutPreTaxTotal", "number"), F("agencyFeeTotal", "number"),
                               F("expenseTotal", "number"), F("profitKrw", "number"), F("netTransferTotal", "number"),
                               F("transfers", "RecipientDelta[]"), F("gone", "GoneRecipient[]"), F("bjs", "BjDelta[]")}),
      record("SeasonRecords",
             {F("passKey", "string", "The paid-marks key of this pass."), F("statuses", "RecipientStatus[]"), F("counts", "StatusCounts"),
              F("returned", "string[]", "Recipient keys whose transfer came back."), F("changedAccounts", "ChangedAccount[]"),
              F("paidNotes", "AlreadyPaidNote[]"), F("currentFinal", "SeasonFinal | null"), F("changedSinceClose", "boolean"),
              F("transferDifferences", "TransferDifference[]", "Against the current final."),
              F("changeLog", "ChangeLogEntry[]", "Against the current final."), F("lastFinal", "SeasonFinal | null"),
              F("comparison", "SeasonComparison | null"), F("sameConditions", "boolean | null", "Null without a baseline."),
              F("baselineDelta", "BaselineDelta | null", "While the conditions differ from the baseline."),
              F("checks", "SettlementCheck[]", "The overview's season check list.")},
             "What the season memory says about the current pass; null parts where nothing applies."),
  };
}

}  // namespace moasem::session::schema
