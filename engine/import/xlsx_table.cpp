/*
 * Turns a worksheet into a donation table by trimming its cells, taking the header row and copying
 * the rows below it into shared storage. The table's rows are views into that storage, which the
 * table keeps alive.
 */
#include "engine/import/xlsx_table.h"

#include "base/text.h"

namespace moasem {

DonationTable sheetTable(const XlsxSheet& sheet) {
  DonationTable table;
  CsvTable rows;
  bool haveHeader = false;
  for (const auto& rawRow : sheet.rows) {
    std::vector<std::string> row;
    row.reserve(rawRow.size());
    std::size_t filled = 0;
    for (const auto& cell : rawRow) {
      row.push_back(trim(cell));
      if (!row.back().empty()) ++filled;
    }
    if (filled == 0) continue;
    if (!haveHeader) {
      // A lone title cell above the table is skipped this way. Once the header is found, rows with
      // a single filled cell are kept.
      if (filled < 2) continue;
      while (!row.empty() && row.back().empty()) row.pop_back();
      table.headers = std::move(row);
      haveHeader = true;
      continue;
    }
    // Only longer rows are cut. Shorter ones stay short, so readers must check a column's position
    // against the row's size.
    if (row.size() > table.headers.size()) row.resize(table.headers.size());
    rows.push_back(std::move(row));
  }
  auto storage = std::make_shared<const CsvCells>(CsvCells::fromTable(rows));
  for (std::size_t r = 0; r < storage->rowCount(); ++r) table.rows.push_back(storage->row(r));
  // Moving the pointer leaves the cells where they are, so the views taken above stay valid.
  table.storage = std::move(storage);
  return table;
}

}  // namespace moasem
