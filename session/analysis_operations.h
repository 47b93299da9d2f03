#pragma once
// Advanced analysis: season comparison, company costs, donation share.

#define MOASEM_ANALYSIS_OPERATIONS(X) \
  X(analysis, AnalysisArgs, AnalysisAnswer, "Confirmed seasons of every workspace, company costs, this file's donations")

// The company record lives in the workspace list: changed outside any session.
#define MOASEM_ANALYSIS_ENGINE_OPERATIONS(X) \
  X(setCompanyRecord, CompanyRecordArgs, WorkspacesAnswer, "The crew's costs and side income, stored in the workspace list")
