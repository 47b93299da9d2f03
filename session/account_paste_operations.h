#pragma once
// Pasted account blocks matched to this season's recipients.

#define MOASEM_ACCOUNT_PASTE_OPERATIONS(X)                                                                        \
  X(readAccountPaste, AccountPasteArgs, AccountPasteReading, "A pasted block of accounts, matched; nothing kept") \
  X(applyAccountPaste, AccountPasteArgs, AccountPasteApplied, "Writes the new and changed accounts of a pasted block")
