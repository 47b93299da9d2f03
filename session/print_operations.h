#pragma once
// Printed documents and single saves.

#define MOASEM_PRINT_OPERATIONS(X)                                                                                   \
  X(printDocument, PrintDocumentArgs, PrintDocumentAnswer, "One print target laid out as a printable HTML document") \
  X(packagePlan, NoArgs, PackagePlan, "What the export package holds, as the export bar describes it")
