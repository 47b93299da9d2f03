#pragma once
// xl/worksheets/sheetN.xml.

#include <string>
#include <vector>

#include "outputs/xlsx/shared_strings.h"
#include "outputs/xlsx/workbook.h"

namespace moasem::xlsx {

struct WorksheetRelations {
  std::string drawing;                 // relationship id of the sheet's drawing, or empty
  std::vector<std::string> hyperlinks;  // per hyperlink: relationship id of an external one, else empty
};

// Texts go to `strings`, or inline into the sheet when it is null. Throws
// std::invalid_argument for a non-finite number or a sheet whose merges
// overlap.
std::string worksheetPartXml(const Sheet& sheet, bool selected, SharedStrings* strings,
                             const WorksheetRelations& relations);

}  // namespace moasem::xlsx
