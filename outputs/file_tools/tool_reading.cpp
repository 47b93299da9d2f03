/*
 * Reads a file's bytes into tables, as CSV text in one of several encodings or as an .xlsx
 * workbook. looksLikeWorkbook tells which reader fits, but neither reader calls it. The CSV path
 * decodes, checks that the result is readable, guesses the delimiter and then parses. The workbook
 * path checks the leading bytes, reads, and then tidies merged cells, midnight times and trailing
 * empty rows sheet by sheet. Both pad rows to one width, and the refusals raised here are a
 * UserError naming the file.
 */
#include "outputs/file_tools/tool_reading.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "base/user_error.h"
#include "base/utf8.h"
#include "base/xlsx_reader.h"

namespace moasem::file_tools {
namespace {

std::string bracketed(std::string_view name) { return "「" + std::string(name) + "」"; }

bool endsWithCaseless(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  // Only the name is lowered, so the suffix has to be passed in lower case.
  return toLower(name.substr(name.size() - suffix.size())) == suffix;
}

bool startsWith(ByteView bytes, std::initializer_list<std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::string encodingLabelOf(std::string_view encoding, ByteView bytes) {
  if (encoding == "cp949") return "CP949(EUC-KR)";
  if (encoding == "utf-16le") return "UTF-16 LE";
  if (encoding == "utf-16be") return "UTF-16 BE";
  // The decoder's name for UTF-8 does not tell about the mark, so the original bytes are checked.
  // readToolCsv compares against this exact label to set hasBom; change both together.
  return startsWith(bytes, {0xEF, 0xBB, 0xBF}) ? "UTF-8 (BOM 있음)" : "UTF-8 (BOM 없음)";
}

// Both count from 1, so 0 means that part was not found.
struct Corner {
  std::uint32_t row = 0, column = 0;
};

// "B3" → row 3, column 2; nothing for anything else.
std::optional<Corner> cornerOf(std::string_view ref) {
  // Letters are read in base 26 with A as 1: "AB" is 1 × 26 + 2 = 28. The limits in the loops stop
  // the numbers before they overflow, and the characters then left over fail the final check.
  Corner corner;
  std::size_t i = 0;
  while (i < ref.size() && ref[i] == '$') ++i;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && corner.column < 100000) corner.column = corner.column * 26 + (ref[i++] - 'A' + 1);
  while (i < ref.size() && ref[i] == '$') ++i;
  while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && corner.row < 10000000) corner.row = corner.row * 10 + (ref[i++] - '0');
  if (i != ref.size() || corner.row == 0 || corner.column == 0) return std::nullopt;
  return corner;
}

void padRows(CsvTable& rows) {
  std::size_t width = 0;
  for (const CsvRow& row : rows) width = std::max(width, row.size());
  for (CsvRow& row : rows) row.resize(width);
}

}  // namespace

bool looksLikeWorkbook(std::string_view name, ByteView bytes) {
  // An .xls name counts as well, and readToolWorkbook has its own message for that old format. The
  // bytes PK open a ZIP file, so a workbook under another name is still recognised.
  return endsWithCaseless(name, ".xls") || endsWithCaseless(name, ".xlsx") || endsWithCaseless(name, ".xlsm") || startsWith(bytes, {'P', 'K'});
}

ToolCsv readToolCsv(std::string_view name, ByteView bytes) {
  DecodedDonationText decoded = decodeDonationBytes(bytes);
  ToolCsv csv;
  csv.encodingLabel = encodingLabelOf(decoded.encoding, bytes);
  csv.hasBom = csv.encodingLabel == "UTF-8 (BOM 있음)";
  csv.replaced = decoded.replaced;
  csv.text = std::move(decoded.text);
  // Bytes of no text encoding (a picture, a program) read as mostly
  // replacement characters and control bytes: nothing to convert.
  std::size_t unreadable = static_cast<std::size_t>(decoded.replaced);
  // Where char is signed, bytes of multi-byte characters are negative; the test for c >= 0 keeps
  // them from counting as control bytes.
  for (char c : csv.text) unreadable += (c >= 0 && c < 0x20 && c != '\t' && c != '\r' && c != '\n');
  const std::size_t characters = countCodePoints(csv.text);
  // More than a tenth is refused: of 100 characters, 10 unreadable ones pass and 11 do not. Empty
  // text passes.
  if (characters > 0 && unreadable * 10 > characters)
    throw UserError(bracketed(name) + " 파일의 글자를 읽지 못했어요. CSV(UTF-8 · CP949 · UTF-16) 파일인지 확인해 주세요.");
  char guessed = guessCsvDelimiter(csv.text);
  // Any other guess is treated as a comma.
  csv.delimiter = guessed == '\t' || guessed == ';' ? guessed : ',';
  csv.delimiterLabel = csv.delimiter == '\t' ? "탭" : csv.delimiter == ';' ? "세미콜론" : "쉼표";
  csv.rows = parseCsv(csv.text, {.delimiter = csv.delimiter, .skipEmptyLines = true, .trimCells = false});
  padRows(csv.rows);
  return csv;
}

std::vector<NamedTable> readToolWorkbook(std::string_view name, ByteView bytes) {
  // Comes before the PK test, which would otherwise answer an old workbook with the more general
  // message.
  if (startsWith(bytes, {0xD0, 0xCF, 0x11, 0xE0}))
    throw UserError(bracketed(name) + " 파일은 옛 엑셀(.xls) 형식이에요. 엑셀에서 .xlsx로 저장한 뒤 올려 주세요.");
  if (!startsWith(bytes, {'P', 'K'})) throw UserError(bracketed(name) + " 파일은 엑셀(.xlsx) 파일이 아니에요.");
  XlsxWorkbook workbook;
  try {
    workbook = readXlsx(bytes);
  } catch (const XlsxError&) {
    throw UserError(bracketed(name) + " 파일을 엑셀로 열지 못했어요. 파일이 깨졌거나 암호가 걸려 있을 수 있어요.");
  }
  if (workbook.sheets.empty()) throw UserError(bracketed(name) + " 파일에 시트가 없어요.");
  std::vector<NamedTable> tables;
  for (XlsxSheet& sheet : workbook.sheets) {
    // Only the rows are moved out; the merges and formats are still read from the sheet below.
    CsvTable rows = std::move(sheet.rows);
    for (const std::string& merge : sheet.merges) {
      const std::size_t colon = merge.find(':');
      if (colon == std::string::npos) continue;
      auto first = cornerOf(std::string_view(merge).substr(0, colon));
      auto last = cornerOf(std::string_view(merge).substr(colon + 1));
      if (!first || !last) continue;
      // The top-left cell keeps its text and the others are emptied: for B2:C3 that clears C2, B3
      // and C3. A merge can reach past the stored rows or cells, so both loops also stop at their
      // sizes.
      for (std::uint32_t r = first->row; r <= last->row && r <= rows.size(); ++r)
        for (std::uint32_t c = first->column; c <= last->column && c <= rows[r - 1].size(); ++c)
          if (r != first->row || c != first->column) rows[r - 1][c - 1].clear();
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        std::string& text = rows[r][c];
        // "2024-01-05 00:00:00" has 19 characters and is cut to its first ten, "2024-01-05".
        // Without a cell format the text stays as it is.
        if (text.size() == 19 && text.ends_with(" 00:00:00") && !sheet.format(r, c).empty()) text.resize(10);
      }
    // Only truly empty cells count here, not spaces, and only rows at the end are removed; empty
    // rows in between keep their place.
    auto blank = [](const CsvRow& row) { return std::all_of(row.begin(), row.end(), [](const std::string& t) { return t.empty(); }); };
    while (!rows.empty() && blank(rows.back())) rows.pop_back();
    padRows(rows);
    tables.push_back({sheet.name, std::move(rows)});
  }
  return tables;
}

}  // namespace moasem::file_tools
