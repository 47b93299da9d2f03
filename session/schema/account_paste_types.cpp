// The records of the account paste operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Declares the shapes for pasting a block of accounts: the text sent in, a reading of it line by
// line with counts, and the answer once it is applied. Records refer to one another by name inside
// strings, so renaming one means changing each string that uses it.
std::vector<TypeDecl> accountPasteTypeDecls() {
  // PastedLine and PasteCount share PasteStatus, so a new status belongs in that union. An
  // unmatched target is null, not absent.
  return {
      record("AccountPasteArgs", {F("text", "string", "The block as pasted.")}),
      alias("PasteStatus", "'new' | 'changed' | 'same' | 'notFound' | 'unreadable'"),
      record("PastedLine",
             {F("line", "number", "1-based, as pasted."), F("name", "string"), F("target", "string | null", "The matched recipient's name."),
              F("agency", "boolean"), F("status", "PasteStatus"), F("label", "string", "새로 넣기, 바꾸기, …"),
              F("account", "string", "Standard account text (as written when unreadable)."), F("bizNo", "string"),
              F("current", "string", "The recipient's account now."), F("issues", "string[]", "Account warnings of a readable account.")}),
      record("PasteCount", {F("status", "PasteStatus"), F("label", "string"), F("count", "number")}),
      record("AccountPasteReading",
             {F("lines", "PastedLine[]"), F("counts", "PasteCount[]", "Non-zero counts, in the order new, changed, same, notFound, unreadable."),
              F("writes", "number", "Recipients the block would change.")}),
      record("AccountPasteApplied", {F("applied", "number"), F("settlement", "SettlementAnswer", "With the state written.")}),
  };
}

}  // namespace moasem::session::schema
