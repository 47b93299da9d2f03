#pragma once
// What openpyxl must find in a written workbook, taken from the workbook
// model itself (sheet names, merges, panes, widths, tab colours, print
// titles) plus the key cells a test names; for check_xlsx_openpyxl.py.

#include <filesystem>
#include <vector>

#include "base/json.h"
#include "outputs/tests/xlsx_test_cases.h"
#include "outputs/xlsx/workbook.h"

namespace moasem::testing {

Json modelExpectations(const xlsx::Workbook& workbook, const std::filesystem::path& file, const std::vector<CellCheck>& cells);

// Runs check_xlsx_openpyxl.py over the expectations of several files, then
// one LibreOffice conversion to PDF of them all. Empty when both passed,
// else what went wrong.
struct WrittenWorkbook {
  std::filesystem::path file;
  Json expectations;
};
std::string checkWithExternalReaders(const std::filesystem::path& dir, const std::vector<WrittenWorkbook>& files);

}  // namespace moasem::testing
