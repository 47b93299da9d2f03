// The records of the file tool operations.
#include "session/schema/field_helpers.h"

namespace moasem::session::schema {

// Declares the shapes for the file tools: reading a table file, turning a workbook into CSV,
// merging tables, choosing pages, and fitting images or photos onto a page. File contents do not
// appear in the records; arguments name the inputs, and answers give the output's name and MIME
// type while the bytes travel beside. Sheets are picked by index, so an index has meaning just for
// the file it was read from.
std::vector<TypeDecl> fileToolTypeDecls() {
  // No field here is optional, so values that do not apply are sent as null, empty text or 0. In
  // WorkbookToCsvArgs a null sheet asks for all of them, while sheet 0 asks for the first. For a
  // ZIP of three files, count is 3. Merge entries must keep the order of their bytes, and write
  // set to false gives a summary and preview without an output file.
  return {
      alias("ToolFilePurpose", "'convert' | 'repair' | 'merge'", "Which tool reads the file: its own refusals and notes."),
      record("ReadToolFileArgs", {F("name", "string"), F("purpose", "ToolFilePurpose")}),
      record("ToolFileArgs", {F("name", "string")}),
      record("ToolSheet", {F("name", "string"), F("rowCount", "number"), F("preview", "string[][]", "The first 5 rows.")}),
      record("ToolFileAnswer", {F("kind", "'csv' | 'workbook'"), F("meta", "string", "The line shown under the file's name."),
                                F("encodingLabel", "string", "CSV only, else empty."), F("delimiterLabel", "string"),
                                F("hasBom", "boolean", "UTF-8 with a byte-order mark: spreadsheet programs read it already."),
                                F("replaced", "number", "Characters no encoding could read."), F("sheets", "ToolSheet[]")}),
      record("WorkbookToCsvArgs",
             {F("name", "string"), F("sheet", "number | null", "Index of the sheet; null: every sheet, in a ZIP."), F("byteOrderMark", "boolean")}),
      record("ToolOutput", {F("fileName", "string"), F("count", "number", "Files inside a ZIP; 1 otherwise."),
                            F("mime", "string", "The type of the bytes beside the answer.")}),
      record("MergeToolFile", {F("name", "string"), F("sheet", "number", "Index of the sheet used of a workbook (0 for a CSV).")}),
      record("MergeTablesArgs",
             {F("files", "MergeToolFile[]", "In order; the bytes of each beside, in the same order."), F("mode", "'oneSheet' | 'sheetPerFile'"),
              F("headers", "boolean"), F("fileNames", "boolean"), F("write", "boolean", "False: only the summary and preview.")}),
      record("MergeTablesAnswer", {F("summary", "string"), F("rows", "number"), F("preview", "string[][]", "The first 5 rows."),
                                   F("fileName", "string"), F("mime", "string")}),
      record("PageListArgs", {F("text", "string"), F("pageCount", "number")}),
      record("PageListAnswer", {F("pages", "number[]"), F("error", "string | null")}),
      record("FitImageArgs", {F("width", "number"), F("height", "number"), F("mode", "'longSide' | 'percent' | 'original'"),
                              F("value", "string", "The px or percent field as typed."), F("enlarge", "boolean")}),
      record("FitImageAnswer", {F("width", "number"), F("height", "number"), F("error", "string | null", "The size field is not above 0.")}),
      record("PhotoPageArgs", {F("width", "number"), F("height", "number"), F("a4", "boolean")}),
      record("PhotoPageAnswer",
             {F("pageWidth", "number"), F("pageHeight", "number"), F("x", "number"), F("y", "number"), F("width", "number"), F("height", "number")}),
  };
}

}  // namespace moasem::session::schema
