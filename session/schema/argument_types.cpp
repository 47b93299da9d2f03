// What the session's operations take. Every call carries a change, never
// the data again; file bytes travel beside the arguments, in order.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Declares what callers send to the session: import options, payout changes, paging, exports,
// sealed settings and workspace edits. The distinction between an absent, a null and an empty
// value carries meaning, so a field's F or O and its null union are part of the contract. File
// arguments name the files while the bytes come beside them, paired by position. The workspace and
// bj records work on texts passed with the request, and each of them takes both the meta text and
// the open state.
std::vector<TypeDecl> argumentTypeDecls() {
  // PayoutStateChange has three ways to write: config merges into the settings, rules merge per
  // broadcaster, and set replaces whole fields. Sending rules with A set to null removes A's rule,
  // while A with one field changes that field and starts from the default rule. Passing a partial
  // list through set would therefore lose the entries left out. In ImportOptionsChange, null
  // rounds select every round and an empty platform selects the season's enabled one. Empty text
  // also acts as removal for an assigned name and for a rank. With two picked files, the second
  // entry must match the second set of bytes.
  return {
      record("NoArgs", {}),
      record("OpenSessionArgs", {O("today", "string", "YYYY-MM-DD: the making date of documents and marks."),
                                 O("changes", "boolean",
                                   "Answers after the first carry only what changed in the settlement (SettlementChange); the client puts it "
                                   "in place.")}),
      record("CloseSessionArgs", {F("session", "number")}),
      record("PickedFileName", {F("name", "string")}),
      record("AcceptFilesArgs", {F("files", "PickedFileName[]", "One entry per file, its bytes sent in the same order.")}),
      record("ImportOptionsChange",
             {O("includeRepresentative", "boolean"), O("includeUnassigned", "boolean"), O("rounds", "string[] | null", "Null: every round."),
              O("exclude", "string[]"), O("platform", "string", "\"\": the season's enabled platform.")}),
      record("MappingChange", {F("mapping", "ColumnMapping | null", "Null: automatic recognition.")}),
      record("AssignDonationArgs", {F("key", "string"), F("name", "string", "Empty removes the assignment.")}),
      record("SetRankArgs", {F("round", "string"), F("name", "string"), F("rank", "string", "Empty removes it.")}),
      record("SetPayoutStateArgs", {F("state", "string", "The saved PayoutState text, read tolerantly.")}),
      record("PayoutStateChange", {O("config", "Record<string, unknown>", "Merged into the season settings."),
                                   O("rules", "Record<string, Record<string, unknown> | null>",
                                     "Per broadcaster: merged into the rule (starting from the default rule), or null to remove it."),
                                   O("set", "Record<string, unknown>",
                                     "Whole fields of the PayoutState replaced (enabled, aliases, paid, holds, finals, baseline, answered, …).")}),
      record("PreviewArgs", {O("rules", "Record<string, Record<string, unknown>>"), O("config", "Record<string, unknown>")}),
      record("RowsArgs", {O("group", "string | null", "Null or absent: every row."), F("offset", "number"), F("limit", "number")}),
      record("DonorsArgs", {F("group", "string"), F("offset", "number"), F("limit", "number")}),
      record("PageArgs", {F("offset", "number"), F("limit", "number")}),
      record("StatementPageArgs", {F("recipient", "string"), O("broadcaster", "boolean", "The broadcaster's own page.")}),
      record("ExportPackageArgs",
             {F("kind", "'all' | 'final'"), O("documentSettings", "Record<string, unknown>", "The stored document settings (signature, watermark)."),
              O("hideProfit", "boolean")}),
      record("CrossCheckArgs", {F("ledger", "PickedFileName", "The operator's ledger workbook; its bytes sent beside.")}),
      record("DetectColumnRolesArgs", {F("headers", "string[]")}),
      record("ReassignColumnArgs", {F("mapping", "ColumnMapping"), F("header", "string"), F("role", "ColumnRole")}),
      record("CleanStateArgs", {F("state", "string")}),
      record("SettingsLayoutArgs",
             {F("salt", "string"), F("iv", "string"), F("iterations", "number"), F("sealed", "string"), F("madeAt", "string"),
              F("workspaces", "number")},
             "Base64 pieces of a sealed settings file."),
      record("SettingsFileArgs", {F("text", "string")}),
      record("SealSettingsArgs",
             {F("bundle", "string", "The WorkspaceBundle text."), F("password", "string"), F("madeAt", "string", "ISO time written into the file.")}),
      record("OpenSettingsArgs", {F("text", "string", "The settings file's text."), F("password", "string")}),
      record("DateArgs", {F("date", "string", "YYYY-MM-DD")}),
      record("WorkspacesArgs",
             {F("meta", "string", "The stored WorkspaceMeta text."), F("open", "string", "The open workspace's PayoutState text.")}),
      record("WorkspaceIdArgs", {F("meta", "string"), F("open", "string"), F("id", "string")}),
      record("AddWorkspaceArgs", {F("meta", "string"), F("open", "string"), F("name", "string"), F("nowMs", "number"),
                                  F("random", "string", "Base64 of 4 random bytes.")}),
      record("RenameWorkspaceArgs", {F("meta", "string"), F("open", "string"), F("id", "string"), F("name", "string")}),
      record("BjChannelsArgs", {F("meta", "string"), F("open", "string"), F("id", "string"), F("bjName", "string"),
                                F("channels", "Record<string, string>", "panda, soop, youtube ids; invalid ones dropped.")}),
      record("BjAccountArgs", {F("meta", "string"), F("open", "string"), F("id", "string"), F("bjName", "string"), F("account", "string")}),
  };
}

}  // namespace moasem::session::schema
