#pragma once
// File tools: stateless conversions of donation files.

#define MOASEM_FILE_TOOL_OPERATIONS(X)
