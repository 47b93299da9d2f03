#pragma once
// Broadcaster detail and transfer tracking: marks, explanations, re-transfer files.

#define MOASEM_TRANSFER_OPERATIONS(X)
