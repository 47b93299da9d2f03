/*
 * Turns a picked file into named grids of trimmed text. readLedgerFile chooses the workbook or the
 * CSV path by the file name, both paths send their rows through ledgerGrid, and sheets left
 * without rows are dropped. Exceptions from any of these steps meet in its catch block and leave
 * with one common opening.
 */
#include "outputs/ledger/ledger_reading.h"

#include <algorithm>

#include "base/csv.h"
#include "base/text.h"
#include "base/user_error.h"
#include "base/xlsx_reader.h"
#include "engine/common/error_text.h"

namespace moasem::ledger {
namespace {

// Folds ASCII capitals only, which is enough for names such as "정산.XLSX".
bool endsWithXlsx(std::string_view name) {
  constexpr std::string_view kExtension = ".xlsx";
  if (name.size() < kExtension.size()) return false;
  std::string_view tail = name.substr(name.size() - kExtension.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExtension[i]) return false;
  }
  return true;
}

std::vector<LedgerSheet> readWorkbookSheets(const DonationFile& file) {
  if (!file.bytes) throw UserError(file.name + ": 엑셀 내용을 읽지 못했어요");
  XlsxWorkbook workbook;
  try {
    workbook = readXlsx(*file.bytes);
  } catch (...) {
    throw UserError(file.name + ": 엑셀 파일을 열지 못했어요. 엑셀(.xlsx)로 저장한 파일인지 확인해 주세요. 원래 오류: " + currentErrorText());
  }
  std::vector<LedgerSheet> sheets;
  for (auto& sheet : workbook.sheets) sheets.push_back({sheet.name, ledgerGrid(sheet.rows)});
  return sheets;
}

std::vector<LedgerSheet> readCsvSheet(const DonationFile& file) {
  std::string text;
  if (file.text) {
    text = *file.text;
    // The UTF-8 byte order mark would otherwise become part of the first cell and could spoil its
    // header match.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  } else if (file.bytes) {
    text = decodeDonationText(*file.bytes);
  }
  CsvReadOptions options;
  options.skipEmptyLines = true;
  options.trimCells = true;
  return {{file.name, ledgerGrid(parseCsv(text, options))}};
}

}  // namespace

// Dropping empty rows shifts the ones below, so a row index in the grid is not the line number in
// the file.
std::vector<std::vector<std::string>> ledgerGrid(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::vector<std::string>> grid;
  std::size_t width = 0;
  for (const auto& row : rows) {
    std::vector<std::string> cells;
    cells.reserve(row.size());
    bool any = false;
    for (const auto& cell : row) {
      cells.push_back(trim(cell));
      any = any || !cells.back().empty();
    }
    // Skipped before the width is taken, so a row of ten blank cells does not widen a grid of four
    // columns. Blank cells at the end of a filled row do count.
    if (!any) continue;
    width = std::max(width, cells.size());
    grid.push_back(std::move(cells));
  }
  // Padding waits until the widest row is known; LedgerSheet::columnCount relies on it, as it
  // looks at the first row only.
  for (auto& row : grid) row.resize(width);
  return grid;
}

std::vector<LedgerSheet> readLedgerFile(const DonationFile& file) {
  try {
    std::vector<LedgerSheet> sheets = endsWithXlsx(file.name) ? readWorkbookSheets(file) : readCsvSheet(file);
    sheets.erase(std::remove_if(sheets.begin(), sheets.end(), [](const LedgerSheet& s) { return s.rows.empty(); }), sheets.end());
    if (sheets.empty()) throw UserError(file.name + ": 내용이 있는 시트가 없어요");
    return sheets;
  } catch (...) {
    // Catches the UserErrors thrown above as well, so their reasons follow the same opening
    // sentence.
    throw UserError("파일을 읽지 못했어요. " + currentErrorText());
  }
}

}  // namespace moasem::ledger
