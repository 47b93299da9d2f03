#pragma once
// The small rules the file tools share for tables: CSV text, cells from
// typed text, sheet names, file names that do not repeat.

#include <string>
#include <string_view>
#include <vector>

#include "base/csv.h"
#include "outputs/xlsx/workbook.h"

namespace moasem::file_tools {

// A cell of a CSV line: quoted (inner quotes doubled) when it holds a quote,
// a comma, CR or LF.
std::string csvField(std::string_view cell);
// Cells joined by commas, each row ended by CR LF.
std::string toCsv(const CsvTable& rows);
// The text as UTF-8 bytes, a leading U+FEFF dropped, EF BB BF first when asked.
std::string utf8Text(std::string_view text, bool byteOrderMark);

// A trimmed plain decimal number becomes a number, unless it starts with 0
// and another digit (phone and account numbers) or has more than 15
// significant digits; anything else stays text. Empty text is an empty cell.
xlsx::CellValue cellFromText(std::string_view text);

// [ ] : * ? / \ become "_", the name is cut to `maxLength` characters and
// trimmed (apostrophes at the ends too, which spreadsheet programs refuse);
// `emptyName` when nothing is left.
std::string toolSheetName(std::string_view raw, std::size_t maxLength = 31, std::string_view emptyName = "Sheet1");

// A name repeated (ignoring case) gets " (2)", " (3)", … before its extension.
std::vector<std::string> uniqueNames(const std::vector<std::string>& names);

// The file name without its extension, "파일" when nothing is left.
std::string baseName(std::string_view fileName);
// The extension with its dot ("" when none).
std::string extensionOf(std::string_view fileName);
// "{base}-고침{extension}", ".csv" when the name has none.
std::string fixedName(std::string_view fileName);

struct NamedTable {
  std::string name;
  CsvTable rows;
};

// One worksheet per table (names as given, already valid and unique), rows in
// order with the cell rule above. Parts are stored, so the bytes are the same
// on every target.
Bytes tablesToXlsx(const std::vector<NamedTable>& sheets);

}  // namespace moasem::file_tools
