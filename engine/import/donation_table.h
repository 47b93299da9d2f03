#pragma once
// A donation file read as a table of trimmed cells, and the rows every
// reading drops.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/csv.h"
#include "engine/import/column_roles.h"

namespace moasem {

// The data rows are views into `storage` (for text, the parsed table the
// parse memo keeps too), so reading and dropping rows copies no cells.
struct DonationTable {
  std::vector<std::string> headers;
  std::vector<CsvRowView> rows;
  std::shared_ptr<const CsvCells> storage;
};

inline std::string_view cellAt(const CsvRowView& row, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < row.size() ? row[static_cast<std::size_t>(index)] : std::string_view{};
}

bool isEmptyRow(const CsvRowView& row);

// A text table's header row, trimmed, without its trailing empty cells (as a
// workbook's header row is read): a header line of nothing but delimiters
// names no column.
std::vector<std::string> headerCells(const CsvRowView& row);

// The export's own sum line: the group cell is a total word, or the group is
// empty and the subject cell (or, without a subject, any cell) is one.
bool isTotalRow(const CsvRowView& row, const ColumnLayout& layout);

// Parses donation text (CSV, TSV, …; delimiter guessed; empty lines skipped;
// cells trimmed; a leading U+FEFF dropped). The last text parsed is kept, so
// recomputing from the same merged text does not parse it again.
std::shared_ptr<const CsvCells> parseDonationText(std::string_view text);

// Makes `table` the memo's answer for `text`: for text written from a table
// whose reading gives back the same cells (no cell begins or ends with
// white space), so the merged table is not parsed again.
void rememberDonationText(std::string_view text, std::shared_ptr<const CsvCells> table);

// Lets the kept table and text go: for a run that will not compute again.
void forgetDonationText();

}  // namespace moasem
