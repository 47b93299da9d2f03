/*
 * Parses donation text into cells and tells header, blank and total rows apart. One memo shared by
 * the whole process, guarded by its mutex, holds a single table: parsing or remembering a text
 * replaces it, and forgetting empties it. Callers share ownership, so a table they hold outlives
 * its replacement.
 */
#include "engine/import/donation_table.h"

#include <mutex>

#include "base/text.h"
#include "engine/import/import_text.h"

namespace moasem {

bool isEmptyRow(const CsvRowView& row) {
  for (const auto& cell : row)
    if (!cell.empty()) return false;
  return true;
}

std::vector<std::string> headerCells(const CsvRowView& row) {
  std::size_t width = row.size();
  while (width > 0 && trimView(row[width - 1]).empty()) --width;
  std::vector<std::string> headers;
  headers.reserve(width);
  for (std::size_t i = 0; i < width; ++i) headers.push_back(trim(row[i]));
  return headers;
}

bool isTotalRow(const CsvRowView& row, const ColumnLayout& layout) {
  if (isTotalWord(cellAt(row, layout.group))) return true;
  // Any other group text ends the test, so a row with a group is never dropped for a total word
  // elsewhere.
  if (!cellAt(row, layout.group).empty()) return false;
  // A sum line whose label sits in the donor column: no donor is called 합계.
  if (isTotalWord(cellAt(row, layout.subject))) return true;
  if (!cellAt(row, layout.subject).empty()) return false;
  for (const auto& cell : row)
    if (isTotalWord(cell)) return true;
  return false;
}

namespace {

// A parsed table holds the text it was parsed from; a remembered one does
// not, and the memo keeps the text.
struct ParseMemo {
  std::mutex mutex;
  std::shared_ptr<const CsvCells> table;
  std::string text;
  bool textHeld = false;

  bool answers(std::string_view t) const { return table && (textHeld ? text == t : table->source() == t); }
};

ParseMemo& parseMemo() {
  static ParseMemo memo;
  return memo;
}

}  // namespace

std::shared_ptr<const CsvCells> parseDonationText(std::string_view text) {
  // Dropped before the memo is asked, so a remembered text must lack this mark to be found.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  ParseMemo& memo = parseMemo();
  {
    // Not held during parsing: two threads may parse at once, and the last to finish sets the
    // memo.
    std::lock_guard<std::mutex> lock(memo.mutex);
    if (memo.answers(text)) return memo.table;
  }
  CsvReadOptions options;
  options.skipEmptyLines = true;
  options.trimCells = true;
  auto table = std::make_shared<const CsvCells>(parseCsvCells(text, options));
  std::lock_guard<std::mutex> lock(memo.mutex);
  memo.table = table;
  memo.text.clear();
  memo.textHeld = false;
  return table;
}

void rememberDonationText(std::string_view text, std::shared_ptr<const CsvCells> table) {
  ParseMemo& memo = parseMemo();
  std::lock_guard<std::mutex> lock(memo.mutex);
  memo.table = std::move(table);
  memo.text.assign(text);
  memo.textHeld = true;
}

void forgetDonationText() {
  ParseMemo& memo = parseMemo();
  std::lock_guard<std::mutex> lock(memo.mutex);
  memo.table.reset();
  // Swapping releases the buffer, which clear() may keep.
  std::string().swap(memo.text);
  memo.textHeld = false;
}

}  // namespace moasem
