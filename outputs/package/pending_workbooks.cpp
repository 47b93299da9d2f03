/*
 * Writes the two given texts into separate cells of a new single-sheet workbook and returns it by
 * value.
 */
#include "outputs/package/pending_workbooks.h"

namespace moasem::pending {

xlsx::Workbook placeholderWorkbook(const std::string& what, const std::string& title) {
  xlsx::Workbook workbook;
  auto& sheet = workbook.addSheet("준비 중");
  sheet.set(1, 1, xlsx::CellValue(what));
  sheet.set(2, 1, xlsx::CellValue(title));
  return workbook;
}

}  // namespace moasem::pending
