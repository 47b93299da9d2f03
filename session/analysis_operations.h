#pragma once
// Advanced analysis: season comparison, company costs, donation share.

#define MOASEM_ANALYSIS_OPERATIONS(X)
