#pragma once
// Merging the tables of several files: all rows into one sheet (lined up by
// header names when the first rows are headers), or one sheet per file.

#include <string>
#include <vector>

#include "outputs/file_tools/table_helpers.h"

namespace moasem::file_tools {

struct MergeOptions {
  bool headers = true;    // the first row of each file names its columns
  bool fileNames = true;  // a first column telling which file a row came from
};

struct MergedTable {
  CsvTable rows;                 // the header first when headers are on
  std::size_t files = 0;         // files that gave rows
  std::size_t dataRows = 0;      // rows below the header
  std::size_t addedColumns = 0;  // header columns the first file did not have
};

// Rows whose cells are all blank are dropped, and files left without rows.
MergedTable mergeIntoOneSheet(const std::vector<NamedTable>& files, const MergeOptions& options);

// One sheet per file that has rows, named after the file's base name
// (sheet-name rule, 26 characters, "Sheet" when empty, made unique).
std::vector<NamedTable> sheetPerFile(const std::vector<NamedTable>& files);

// Two header names are the same when equal after NFKC, white space runs
// collapsed and trimming.
std::string headerKey(std::string_view name);

}  // namespace moasem::file_tools
