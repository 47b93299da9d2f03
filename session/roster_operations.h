#pragma once
// The roster's account editors: the bank table, the display forms of
// account texts and the hint under the editor's fields.

#define MOASEM_ROSTER_OPERATIONS(X)                                                                              \
  X(bankTable, NoArgs, BankTable, "The banks the account editors offer, in the table's order")                   \
  X(accountForms, AccountFormsArgs, AccountFormsAnswer, "Account texts as the editors show them: fields, forms") \
  X(accountEditor, AccountEditorArgs, AccountEditorAnswer, "The account text of the editor's fields and its hint")
