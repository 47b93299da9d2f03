/*
 * Reads a workbook or a text file into one table of headers and rows, then runs the same steps on
 * both. Roles come from the headers, the layout from the roles, and the layout tells which rows
 * are totals to drop. The summary check and the stream-donation facts come last, so they see only
 * the kept rows.
 */
#include "engine/import/file_reading.h"

#include "base/text.h"
#include "base/user_error.h"
#include "base/xlsx_reader.h"
#include "engine/common/error_text.h"
#include "engine/import/import_text.h"
#include "engine/import/stream_donate.h"
#include "engine/import/summary_check.h"
#include "engine/import/xlsx_table.h"

namespace moasem {

namespace {

// Counts a role once however many headers carry it, so two amount columns add 1. The enum value is
// the index into `seen`, so a counted role needs a value from 0 to 8.
int distinctRoleCount(const ColumnMapping& mapping) {
  bool seen[9] = {};
  int count = 0;
  for (const auto& [h, role] : mapping) {
    if (role == ColumnRole::passthrough || role == ColumnRole::ignore) continue;
    auto& s = seen[static_cast<int>(role)];
    if (!s) ++count;
    s = true;
  }
  return count;
}

bool mapsAmount(const ColumnMapping& mapping) {
  for (const auto& [h, role] : mapping)
    if (role == ColumnRole::amount) return true;
  return false;
}

// `sheet` points into the workbook given to chooseSheet, which must outlive it; null means no
// sheet had an amount column.
struct ChosenSheet {
  const XlsxSheet* sheet = nullptr;
  DonationTable table;
};

// One more role weighs as much as 100000 rows: 4 roles with 200 rows score 400200 and beat 3 roles
// with 5000 rows at 305000. On a tie the earlier sheet stays.
ChosenSheet chooseSheet(const XlsxWorkbook& workbook) {
  ChosenSheet best;
  long long bestScore = -1;
  for (const auto& sheet : workbook.sheets) {
    DonationTable table = sheetTable(sheet);
    ColumnMapping mapping = detectColumnRoles(table.headers);
    if (!mapsAmount(mapping)) continue;
    long long score = static_cast<long long>(distinctRoleCount(mapping)) * 100000 + static_cast<long long>(table.rows.size());
    if (score > bestScore) {
      bestScore = score;
      best.sheet = &sheet;
      best.table = std::move(table);
    }
  }
  return best;
}

// Drops empty and total rows; returns how many went.
std::int64_t dropEmptyAndTotalRows(DonationTable& table, const ColumnLayout& layout) {
  // Kept rows slide forward in their old order: of 5 rows with the 2nd and 5th dropped, `kept`
  // ends at 3 and the result is 2.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    auto& row = table.rows[i];
    if (isEmptyRow(row) || isTotalRow(row, layout)) continue;
    if (kept != i) table.rows[kept] = std::move(row);
    ++kept;
  }
  auto dropped = static_cast<std::int64_t>(table.rows.size() - kept);
  table.rows.erase(table.rows.begin() + static_cast<std::ptrdiff_t>(kept), table.rows.end());
  return dropped;
}

void addStreamDonateFacts(ReadFile& read) {
  if (!isStreamDonateTable(read.table.headers)) return;
  StreamDonateMix mix = streamDonateMixOf(read.table.headers, read.table.rows, read.layout);
  read.info.streamDonate = FileStreamDonate{detectStreamDonatePlatform(mix), mix};
  int accountColumn = -1;
  for (std::size_t i = 0; i < read.table.headers.size(); ++i)
    if (read.table.headers[i] == "후원자계정") accountColumn = static_cast<int>(i);
  // Without a panda row noDonorId stays false, and one panda row with a filled account cell also
  // makes it false.
  bool anyPanda = false, allEmpty = true;
  for (const auto& row : read.table.rows) {
    if (streamDonateCode(cellAt(row, read.layout.source)).category != "panda") continue;
    anyPanda = true;
    if (!cellAt(row, accountColumn).empty()) allEmpty = false;
  }
  read.info.noDonorId = anyPanda && allEmpty;
}

}  // namespace

// The length test keeps `size() - 5` from wrapping on shorter names.
bool isXlsxName(std::string_view name) { return name.size() >= 5 && equalsAsciiCi(name.substr(name.size() - 5), ".xlsx"); }

ReadFile readDonationFile(const DonationFile& file) {
  ReadFile read;
  read.info.name = file.name;
  // Declared outside the branch because the summary check needs it after the table is built; for
  // text files it stays empty, which skips that check.
  std::optional<XlsxWorkbook> workbook;
  if (isXlsxName(file.name)) {
    if (!file.bytes || file.bytes->empty()) throw UserError(file.name + ": 엑셀 내용을 읽지 못했어요");
    try {
      workbook = readXlsx(*file.bytes);
    } catch (const std::exception& e) {
      throw UserError(file.name + ": 엑셀 파일을 열지 못했어요. 파일이 손상됐거나 엑셀(.xlsx) 형식이 아니에요. 원래 오류: " + errorText(e));
    }
    ChosenSheet chosen = chooseSheet(*workbook);
    if (!chosen.sheet) throw UserError(file.name + ": 후원 금액 칸이 있는 시트를 찾지 못했어요");
    read.info.kind = "xlsx";
    read.info.sheet = chosen.sheet->name;
    read.table = std::move(chosen.table);
  } else {
    std::string decoded;
    // Text already present wins over bytes, which are decoded only without it.
    if (!file.text && file.bytes) decoded = decodeDonationText(*file.bytes);
    std::string_view text = file.text ? std::string_view(*file.text) : std::string_view(decoded);
    read.info.replaced = replacementCharacterCount(text);
    auto parsed = parseDonationText(text);
    read.info.kind = "csv";
    // Also keeps `rowCount() - 1` from wrapping when nothing was parsed.
    if (!parsed->empty()) {
      read.table.headers = headerCells(parsed->row(0));
      read.table.rows.reserve(parsed->rowCount() - 1);
      for (std::size_t r = 1; r < parsed->rowCount(); ++r) read.table.rows.push_back(parsed->row(r));
      // Has to follow the loop, which still reads through `parsed`.
      read.table.storage = std::move(parsed);
    }
  }
  read.mapping = detectColumnRoles(read.table.headers);
  read.layout = layoutOf(read.table.headers, read.mapping);
  read.info.skipped = dropEmptyAndTotalRows(read.table, read.layout);
  read.info.rows = static_cast<std::int64_t>(read.table.rows.size());
  if (workbook) read.info.summary = summaryCheckOf(*workbook, read.table, read.layout);
  addStreamDonateFacts(read);
  return read;
}

}  // namespace moasem
