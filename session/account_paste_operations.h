#pragma once
// Pasted account blocks matched to this season's recipients.

#define MOASEM_ACCOUNT_PASTE_OPERATIONS(X)
