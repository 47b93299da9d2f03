#pragma once
// Printed documents and single saves.

#define MOASEM_PRINT_OPERATIONS(X)
