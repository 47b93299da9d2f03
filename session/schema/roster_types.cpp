// The records of the roster's account operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Declares the account group, in which AccountFields goes both ways: AccountForm hands the fields
// to the editor, and AccountEditorArgs sends them back beside the text the editor opened with. A
// change to AccountFields therefore alters a request and an answer at once.
std::vector<TypeDecl> rosterTypeDecls() {
  // Bank codes and account numbers are strings so that leading zeros survive: a code 004 would
  // become 4 as a number. Forms pair with texts by position, so texts[1] is answered by forms[1],
  // and dropping an entry would shift the later ones.
  return {
      record("BankEntry", {F("name", "string"), F("code", "string", "The three-digit transfer code.")}),
      record("BankTable", {F("banks", "BankEntry[]")}),
      record("AccountFields", {F("bank", "string"), F("number", "string"), F("holder", "string")}),
      record("AccountFormsArgs", {F("texts", "string[]")}),
      record("AccountForm", {F("text", "string", "As asked."),
                             F("fields", "AccountFields", "The editor's fields; empty for an old one-line account. The bank under its table name."),
                             F("oldOneLine", "boolean"),
                             F("short", "string", "\"{bank} ···{last 4}\", \"적어 둔 계좌\", \"{bank} · 번호 없음\" or \"\"."), F("full", "string")}),
      record("AccountFormsAnswer", {F("forms", "AccountForm[]", "One per text, in order.")}),
      record("AccountEditorArgs", {F("stored", "string", "The account text the editor opened with."), F("fields", "AccountFields"),
                                   F("numberLeft", "boolean", "The number field was left since it was last typed in.")}),
      record("AccountHint", {F("text", "string"), F("warning", "boolean")}),
      record("AccountEditorAnswer", {F("text", "string", "The account text the fields write."), F("hint", "AccountHint | null")}),
  };
}

}  // namespace moasem::session::schema
