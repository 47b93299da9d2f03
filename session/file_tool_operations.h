#pragma once
// The file tools' operations: stateless, outside any session. Files come as
// bytes beside the arguments; files made come back as the answer's bytes.

#define MOASEM_FILE_TOOL_OPERATIONS(X)                                                                                \
  X(readToolFile, ReadToolFileArgs, ToolFileAnswer, "A CSV or workbook read for a file tool: kind, meta, sheets")     \
  X(csvToWorkbook, ToolFileArgs, ToolOutput, "A CSV file as a one-sheet workbook (bytes beside the answer)")          \
  X(workbookToCsv, WorkbookToCsvArgs, ToolOutput, "One sheet as CSV, or every sheet as CSV files in a ZIP")           \
  X(repairCsv, ToolFileArgs, ToolOutput, "A CSV's text saved again as UTF-8 with a byte-order mark")                  \
  X(mergeTables, MergeTablesArgs, MergeTablesAnswer, "Workbooks and CSV files merged into one sheet or one per file") \
  X(parsePageList, PageListArgs, PageListAnswer, "The pages a typed page list names, or why it cannot be read")       \
  X(fitImageSize, FitImageArgs, FitImageAnswer, "The size an image is scaled to")                                     \
  X(photoPage, PhotoPageArgs, PhotoPageAnswer, "Where an image sits on its own PDF page")
