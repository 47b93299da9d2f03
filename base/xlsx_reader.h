#pragma once
// Reading the worksheets of an .xlsx workbook as tables of cell texts.

#include <string>
#include <vector>

#include "base/services.h"

namespace moasem {

struct XlsxCellFormat {
  std::string numberFormat;  // format code, "General" when none
};

struct XlsxSheet {
  std::string name;
  // Every row up to the last non-empty one (empty rows kept as empty vectors
  // so row numbers match); cells 1…n as text:
  // numbers as written when integral, else rounded to 6 decimals; date-formatted
  // numbers in UTC as "YYYY-MM-DD HH:MM:SS" (workbook's 1900/1904 system);
  // shared, inline and rich text joined; formulas by cached value; booleans
  // "TRUE"/"FALSE"; error cells by their text. Not trimmed.
  std::vector<std::vector<std::string>> rows;
  // Merged ranges as "A1:C2" texts, in the order written.
  std::vector<std::string> merges;
};

struct XlsxWorkbook {
  std::vector<XlsxSheet> sheets;  // in workbook order
  bool date1904 = false;
};

// Thrown when the bytes are not a readable workbook (not a ZIP, encrypted,
// missing parts, broken XML, over the size limits). The message is a short
// technical reason.
class XlsxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

XlsxWorkbook readXlsx(ByteView bytes);

}  // namespace moasem
