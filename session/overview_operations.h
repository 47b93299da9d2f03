#pragma once
// The overview of a settled season: confirmation, baseline, checks, copy text.

#define MOASEM_OVERVIEW_OPERATIONS(X)
