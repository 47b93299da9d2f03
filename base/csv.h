#pragma once
// CSV reading with delimiter guessing, and writing that the reader reads back
// cell for cell.

#include <string>
#include <string_view>
#include <vector>

namespace moasem {

using CsvRow = std::vector<std::string>;
using CsvTable = std::vector<CsvRow>;

struct CsvReadOptions {
  // 0 = guess from the first ten lines among ',', '\t', '|', ';', '\x1e',
  // '\x1f' (comma when none fits).
  char delimiter = 0;
  bool skipEmptyLines = true;  // a line with no characters at all
  bool trimCells = false;
};

// Quoted fields may hold delimiters, newlines and doubled quotes. Accepts
// LF, CRLF and CR line ends. Never throws.
CsvTable parseCsv(std::string_view text, const CsvReadOptions& options = {});
char guessCsvDelimiter(std::string_view text);

struct CsvWriteOptions {
  char delimiter = ',';
  const char* lineEnd = "\n";
  bool byteOrderMark = false;  // UTF-8 BOM, for spreadsheet programs
};

// Quotes a cell when it holds the delimiter, a quote, CR or LF, or begins or
// ends with white space.
std::string writeCsv(const CsvTable& rows, const CsvWriteOptions& options = {});

}  // namespace moasem
