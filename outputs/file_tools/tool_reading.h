#pragma once
// Reading the files the table tools are given: CSV text in any of the
// encodings Korean spreadsheet programs write, and workbooks as tables of
// cell text. Failures are UserErrors with the sentence to show.

#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"
#include "outputs/file_tools/table_helpers.h"

namespace moasem::file_tools {

struct ToolCsv {
  std::string text;           // decoded, without a byte-order mark
  std::string encodingLabel;  // "CP949(EUC-KR)", "UTF-16 LE", "UTF-16 BE", "UTF-8 (BOM 있음)", "UTF-8 (BOM 없음)"
  bool hasBom = false;        // UTF-8 with a byte-order mark: spreadsheet programs already read it
  char delimiter = ',';
  std::string delimiterLabel;  // "쉼표", "세미콜론", "탭"
  std::int64_t replaced = 0;   // characters that could not be read
  CsvTable rows;               // empty lines skipped, short rows padded with empty cells
};

// A name ending .xls, .xlsx or .xlsm, or bytes starting "PK".
bool looksLikeWorkbook(std::string_view name, ByteView bytes);

// Decodes and parses; the delimiter is guessed among comma, tab and
// semicolon. A text that is mostly characters no encoding reads is refused.
ToolCsv readToolCsv(std::string_view name, ByteView bytes);

// Every worksheet as {name, rows}: merged cells other than the top-left read
// empty, trailing empty rows dropped, rows padded to the widest, dates at
// midnight without their time.
std::vector<NamedTable> readToolWorkbook(std::string_view name, ByteView bytes);

}  // namespace moasem::file_tools
