// What the session's operations answer.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Builds the declarations for the session's answers, from opening a session and importing files to
// paging, exports, workspaces and stored settings. SettlementAnswer is the shared piece:
// ImportAnswer embeds it, so a change to its fields reaches both. Type names inside the strings
// are plain text to C++, so a misspelt or renamed one still compiles here. Some names, such as
// SettlementResult and DonationRow, are not declared in this list and must come from another one.
std::vector<TypeDecl> answerTypeDecls() {
  // The state in SettlementAnswer is the one field here that may be absent; elsewhere a missing
  // value is an explicit null, as in ImportAnswer, where file, cards, computed and problem can
  // each be null. The paged answers carry a total beside their list, so a reader must not take the
  // list's length for the total. Bulk bytes stay out of these records: the ZIP and the cross-check
  // workbook travel separately, and the answer holds names and findings. For account-scoped
  // storage, key K, separator S and account A combine as K, then S, then A.
  return {
      record("OpenedSession", {F("session", "number")}),
      record("Nothing", {}),
      record("FileName", {F("name", "string")}),
      record("SettlementAnswer",
             {F("result", "SettlementResult | null", "Null while the payout is off or nothing is computed."), F("passKey", "string"),
              O("state", "string", "The PayoutState text after the change, for the workspace store to keep.")}),
      record("ImportAnswer", {F("file", "FileName | null"), F("imported", "ImportReport | null"), F("cards", "FileCards | null"),
                              F("computed", "ImportView | null"), F("computeError", "string | null"), F("problem", "UsabilityCheck | null"),
                              F("fileSeason", "string", "The season name the first file's name suggests."), F("settlement", "SettlementAnswer")}),
      record("UsabilityAnswer", {F("problem", "string | null"), F("message", "string | null")}),
      record("PreviewAnswer", {F("result", "SettlementResult | null")}),
      record("RowsPage", {F("total", "number"), F("rows", "DonationRow[]")}),
      record("DonorsPage", {F("total", "number"), F("donors", "DonorTotal[]")}),
      record("IssuesPage", {F("total", "number"), F("issues", "ImportIssue[]")}),
      record("UnassignedPage", {F("total", "number"), F("donations", "UnassignedDonation[]")}),
      record("SkippedPage", {F("total", "number"), F("rows", "SkippedRow[]")}),
      record("StatementPage", {F("fileName", "string"), F("html", "string")}),
      record("ExportPackageAnswer", {F("zipName", "string"), F("paths", "string[]", "Entry names as stored, in order.")},
             "The ZIP itself arrives in pieces (the client joins them into a Blob)."),
      record("LedgerCheckAnswer",
             {F("check", "Record<string, unknown>", "The comparison as `moasem crosscheck` prints it."), F("workbookName", "string")},
             "The cross-check workbook's bytes arrive as the call's one blob."),
      record("DecodedText", {F("text", "string"), F("encoding", "'utf-16le' | 'utf-16be' | 'utf-8' | 'cp949'"),
                             F("replaced", "number", "Characters that could not be read, now U+FFFD.")}),
      record("StateText", {F("state", "string")}),
      record("SettingsLayout", {F("text", "string")}),
      record("WorkspaceEntry", {F("id", "string"), F("name", "string")}),
      record("WorkspacesAnswer",
             {F("meta", "string", "The WorkspaceMeta text to store."), F("open", "string", "The open PayoutState text to store."),
              F("active", "string"), F("list", "WorkspaceEntry[]"), F("changed", "boolean", "False when the operation was refused.")}),
      record("BundleSummary", {F("version", "number"), F("active", "string"), F("list", "WorkspaceEntry[]")}),
      record("StorageKeys",
             {F("payoutState", "string"), F("workspaces", "string"), F("presets", "string"), F("docSettings", "string"), F("notebook", "string"),
              F("vaultKeyPrefix", "string"), F("vaultDirtyPrefix", "string"), F("overviewView", "string"), F("rankWon", "string"),
              F("oldPersistFlag", "string"), F("settleOverview", "string"), F("join", "string"), F("loginReturn", "string"),
              F("accountScoped", "string[]", "Stored as the key followed by accountSeparator and the account id."), F("accountSeparator", "string")}),
      record("SettingsParams", {F("iterations", "number"), F("salt", "string"), F("iv", "string"), F("sealed", "string")}, "Base64 of each piece."),
  };
}

}  // namespace moasem::session::schema
