#pragma once
// Reading the worksheets of an .xlsx workbook as tables of cell texts.

#include <cstddef>
#include <stdexcept>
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
  // Number format code of each cell of `rows` whose format is not General
  // (built-in formats by their code; locale-dependent built-ins without a
  // fixed code as "#<id>"), and the formula text of each formula cell
  // (without "="; cells sharing a formula written once carry it only in
  // their first cell). Rows are cut after their last entry, so index them
  // through format() and formula().
  std::vector<std::vector<std::string>> formats;
  std::vector<std::vector<std::string>> formulas;

  // Cell access by 0-based row and column; "" outside the table.
  const std::string& text(std::size_t row, std::size_t column) const;
  const std::string& format(std::size_t row, std::size_t column) const;
  const std::string& formula(std::size_t row, std::size_t column) const;
};

struct XlsxWorkbook {
  std::vector<XlsxSheet> sheets;  // in workbook order
  bool date1904 = false;
};

// Why a workbook could not be read, in the terms a user can act on.
enum class XlsxFailure {
  notWorkbook,  // not a ZIP, or a ZIP without a workbook's parts
  locked,       // password-protected, or an old .xls compound file
  tooLarge,     // past the size or ratio limits
  damaged,      // cut short, a bad checksum or header, broken XML
};

// Thrown when the bytes are not a readable workbook. The message is a short
// technical reason (for logs and tests); `failure` is what a screen says.
// ZIP and XML failures arrive wrapped in it.
class XlsxError : public std::runtime_error {
 public:
  explicit XlsxError(const std::string& reason, XlsxFailure failure = XlsxFailure::damaged) : std::runtime_error(reason), failure(failure) {}
  XlsxFailure failure;
};

// The Korean sentence of a failure, the {error} of "… 원래 오류: {error}".
const char* xlsxFailureText(XlsxFailure failure);

XlsxWorkbook readXlsx(ByteView bytes);

}  // namespace moasem
