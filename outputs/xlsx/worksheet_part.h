#pragma once
// xl/worksheets/sheetN.xml.

#include <cstdint>
#include <string>
#include <vector>

#include "outputs/xlsx/shared_strings.h"
#include "outputs/xlsx/workbook.h"

namespace moasem::xlsx {

struct WorksheetRelations {
  std::string drawing;                  // relationship id of the sheet's drawing, or empty
  std::vector<std::string> hyperlinks;  // per hyperlink: relationship id of an external one, else empty
};

// The shared-string index of each text cell, in the order the cells are
// written (none without `strings`). Taken before any sheet is written, so
// that the string table can come first and each sheet can be let go once
// written. The same walk over the cells checks that every cell's style is
// one of the `styleCount` registered (std::invalid_argument otherwise).
using SheetTextIndices = std::vector<std::uint32_t>;
SheetTextIndices sheetTextIndices(const Sheet& sheet, SharedStrings* strings, std::size_t styleCount);

// Texts refer to the shared strings by `texts`, or go inline into the sheet
// when it is null. The XML comes without spare capacity. Throws
// std::invalid_argument for a non-finite number or a sheet whose merges
// overlap.
std::string worksheetPartXml(const Sheet& sheet, bool selected, const SheetTextIndices* texts, const WorksheetRelations& relations);

}  // namespace moasem::xlsx
