// The file tools' operations (file_tool_operations.h): the files beside the
// arguments read by outputs/file_tools, the files made handed back as bytes.
#include <algorithm>
#include <cstdlib>

#include "base/json.h"
#include "base/text.h"
#include "base/user_error.h"
#include "base/zip_writer.h"
#include "engine/common/won_text.h"
#include "outputs/file_tools/page_list.h"
#include "outputs/file_tools/table_helpers.h"
#include "outputs/file_tools/table_merge.h"
#include "outputs/file_tools/tool_reading.h"
#include "session/operation_call.h"
#include "session/operation_handlers.h"
#include "session/session_error.h"

namespace moasem::session {
namespace {

using file_tools::NamedTable;

constexpr const char* kXlsxMime = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
constexpr std::size_t kPreviewRows = 5;

// The count is checked first, so callers may take the reference without looking at the list
// themselves. It points into the call's own files, so it holds only as long as that list is left
// alone.
const Bytes& onlyFile(OperationCall& c) {
  if (c.files.size() != 1) badArgument("one file beside the arguments");
  return c.files.front();
}

std::string bracketed(std::string_view name) { return "「" + std::string(name) + "」"; }

// Reading a picked file: its own sentence, under file-unreadable.
template <class F>
auto reading(F&& read) {
  // The reader's own message is kept and only the error's type and code change. Other exceptions
  // pass through untouched, so a bad argument is not reported as an unreadable file.
  try {
    return read();
  } catch (const UserError& e) {
    throw SessionError(kFileUnreadable, e.what());
  }
}

Json previewOf(const CsvTable& rows) {
  // Starts as an array so that an empty table gives [] and not null. A table of 3 rows gives all
  // 3, one of 12 gives the first 5.
  Json preview = Json::array();
  for (std::size_t r = 0; r < rows.size() && r < kPreviewRows; ++r) preview.push_back(rows[r]);
  return preview;
}

Json sheetJson(const NamedTable& table) { return Json{{"name", table.name}, {"rowCount", table.rows.size()}, {"preview", previewOf(table.rows)}}; }

bool allEmpty(const std::vector<NamedTable>& tables) {
  // all_of is true for an empty list, so a workbook with no sheets counts as empty too.
  return std::all_of(tables.begin(), tables.end(), [](const NamedTable& t) { return t.rows.empty(); });
}

// A workbook, or a CSV read as one sheet named after the file.
std::vector<NamedTable> tablesOf(std::string_view name, const Bytes& bytes) {
  if (file_tools::looksLikeWorkbook(name, bytes)) return file_tools::readToolWorkbook(name, bytes);
  file_tools::ToolCsv csv = file_tools::readToolCsv(name, bytes);
  // The CSV's single table sits at index 0, so callers can pick a sheet by index whatever the file
  // type.
  return {NamedTable{file_tools::baseName(name), std::move(csv.rows)}};
}

void checkFitsOneSheet(std::string_view name, const CsvTable& rows) {
  std::size_t width = rows.empty() ? 0 : rows.front().size();
  // The limits are inclusive: a table of exactly kMaxRows rows still passes and one row more
  // throws. An empty table has width 0 and passes.
  if (rows.size() > xlsx::kMaxRows || width > xlsx::kMaxColumns)
    throw SessionError(kFileUnusable, bracketed(name) + " 파일은 엑셀 한 시트(1,048,576줄 · 16,384칸)에 다 들어가지 않아요.");
}

}  // namespace

Json readToolFileOperation(OperationCall& c) {
  const std::string name = textField(c.args, "name");
  const std::string purpose = textField(c.args, "purpose");
  const Bytes& bytes = onlyFile(c);
  // Every key is set up front so both kinds of file answer in one shape. A workbook leaves the
  // encoding, delimiter, byte-order mark and replacement fields at these defaults.
  Json answer{{"kind", "csv"},   {"meta", ""},    {"encodingLabel", ""},    {"delimiterLabel", ""},
              {"hasBom", false}, {"replaced", 0}, {"sheets", Json::array()}};
  if (purpose == "repair") {
    // An .xlsx file is a ZIP archive, and those begin with the letters PK. The size is tested
    // first so that a file of zero or one byte is never indexed past its end.
    if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] == 'K')
      throw SessionError(kFileUnreadable, bracketed(name) + " 파일은 엑셀 파일이에요. 「엑셀 ↔ CSV」 도구를 써 주세요.");
  }
  // Repair never takes this branch: once past the signature test above, its file is read as CSV
  // text even if the name suggests a workbook.
  if (purpose != "repair" && file_tools::looksLikeWorkbook(name, bytes)) {
    std::vector<NamedTable> sheets = reading([&] { return file_tools::readToolWorkbook(name, bytes); });
    // Only a conversion needs content. For other purposes a workbook of empty sheets is answered
    // normally, with a row count of 0 on each sheet.
    if (purpose == "convert" && allEmpty(sheets)) throw SessionError(kFileUnreadable, bracketed(name) + " 파일에 읽을 내용이 없어요.");
    answer["kind"] = "workbook";
    answer["meta"] = "엑셀 · 시트 " + groupedDigits(static_cast<std::int64_t>(sheets.size())) + "개";
    for (const NamedTable& sheet : sheets) answer["sheets"].push_back(sheetJson(sheet));
    return answer;
  }
  file_tools::ToolCsv csv = reading([&] { return file_tools::readToolCsv(name, bytes); });
  const std::string lines = groupedDigits(static_cast<std::int64_t>(csv.rows.size())) + "줄";
  // Repair saves the text itself, so it asks whether any text is left after trimming. Conversion
  // works from the parsed rows, so it asks for those instead.
  if (purpose == "repair" && trimView(csv.text).empty()) throw SessionError(kFileUnreadable, bracketed(name) + " 파일에 내용이 없어요.");
  if (purpose == "convert" && csv.rows.empty()) throw SessionError(kFileUnreadable, bracketed(name) + " 파일에 읽을 내용이 없어요.");
  answer["encodingLabel"] = csv.encodingLabel;
  answer["delimiterLabel"] = csv.delimiterLabel;
  answer["hasBom"] = csv.hasBom;
  answer["replaced"] = csv.replaced;
  // With 12 rows, a conversion shows encoding, delimiter and "12줄", a merge shows "CSV · 12줄", and
  // other purposes just "12줄".
  answer["meta"] = purpose == "convert" ? csv.encodingLabel + " · " + csv.delimiterLabel + " 구분 · " + lines
                   : purpose == "merge" ? "CSV · " + lines
                                        : lines;
  // The rows are moved out here, so the line count and the emptiness tests above have to come
  // first.
  answer["sheets"].push_back(sheetJson(NamedTable{file_tools::baseName(name), std::move(csv.rows)}));
  return answer;
}

Json csvToWorkbookOperation(OperationCall& c) {
  const std::string name = textField(c.args, "name");
  file_tools::ToolCsv csv = reading([&] { return file_tools::readToolCsv(name, onlyFile(c)); });
  if (csv.rows.empty()) throw SessionError(kFileUnreadable, bracketed(name) + " 파일에 읽을 내용이 없어요.");
  // Checked before the rows are moved into the workbook, so an oversized table is refused with a
  // clear sentence and no blob is added.
  checkFitsOneSheet(name, csv.rows);
  const std::string base = file_tools::baseName(name);
  // The sheet's name goes through toolSheetName because Excel limits the length and characters of
  // sheet names; the file name below keeps the plain base name.
  c.blobs.push_back(file_tools::tablesToXlsx({NamedTable{file_tools::toolSheetName(base), std::move(csv.rows)}}));
  return Json{{"fileName", base + ".xlsx"}, {"count", 1}, {"mime", kXlsxMime}};
}

Json workbookToCsvOperation(OperationCall& c) {
  const std::string name = textField(c.args, "name");
  const bool bom = field(c.args, "byteOrderMark").get<bool>();
  std::vector<NamedTable> sheets = reading([&] { return file_tools::readToolWorkbook(name, onlyFile(c)); });
  const std::string base = file_tools::baseName(name);
  const Json& which = field(c.args, "sheet");
  // A null sheet asks for all of them, packed in one ZIP; a number picks a single sheet further
  // down.
  if (which.is_null()) {
    std::vector<std::string> names;
    for (const NamedTable& sheet : sheets) names.push_back(sheet.name + ".csv");
    // Two entries of one name would collide when the ZIP is unpacked. The extension is added
    // before this, so uniqueness is judged on the full entry names. The loop below pairs names and
    // sheets by index, so their order must stay the same.
    names = file_tools::uniqueNames(names);
    ZipWriter zip;
    for (std::size_t i = 0; i < sheets.size(); ++i)
      zip.add(names[i], file_tools::utf8Text(file_tools::toCsv(sheets[i].rows), bom), ZipMethod::Deflated);
    c.blobs.push_back(zip.finish());
    return Json{{"fileName", base + "-시트별.zip"}, {"count", sheets.size()}, {"mime", "application/zip"}};
  }
  const std::int64_t index = which.get<std::int64_t>();
  // The index counts from 0: with 3 sheets, 0 to 2 pass and 3 is refused.
  if (index < 0 || static_cast<std::size_t>(index) >= sheets.size()) badArgument("sheet");
  const NamedTable& sheet = sheets[static_cast<std::size_t>(index)];
  std::string text = file_tools::utf8Text(file_tools::toCsv(sheet.rows), bom);
  c.blobs.emplace_back(text.begin(), text.end());
  // A workbook with one sheet needs no sheet name in the file name. With base "sales" and several
  // sheets, picking "May" gives "sales-May.csv".
  return Json{{"fileName", sheets.size() == 1 ? base + ".csv" : base + "-" + sheet.name + ".csv"}, {"count", 1}, {"mime", "text/csv;charset=utf-8"}};
}

Json repairCsvOperation(OperationCall& c) {
  const std::string name = textField(c.args, "name");
  const Bytes& bytes = onlyFile(c);
  // The same test as in readToolFileOperation, repeated because this call can arrive without that
  // one and keeps nothing from it.
  if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] == 'K')
    throw SessionError(kFileUnreadable, bracketed(name) + " 파일은 엑셀 파일이에요. 「엑셀 ↔ CSV」 도구를 써 주세요.");
  file_tools::ToolCsv csv = reading([&] { return file_tools::readToolCsv(name, bytes); });
  if (trimView(csv.text).empty()) throw SessionError(kFileUnreadable, bracketed(name) + " 파일에 내용이 없어요.");
  // The decoded text is written back as it is, not rebuilt from the parsed rows, so quoting and
  // delimiters are not regenerated. The flag asks for the byte-order mark, which helps Excel
  // recognise UTF-8.
  std::string text = file_tools::utf8Text(csv.text, true);
  c.blobs.emplace_back(text.begin(), text.end());
  return Json{{"fileName", file_tools::fixedName(name)}, {"count", 1}, {"mime", "text/csv;charset=utf-8"}};
}

Json mergeTablesOperation(OperationCall& c) {
  const Json& entries = field(c.args, "files");
  // Entry i describes file i, so the counts must agree before the loop indexes both lists.
  if (!entries.is_array() || entries.size() != c.files.size()) badArgument("files and their bytes");
  std::vector<NamedTable> picked;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string name = textField(entries[i], "name");
    std::vector<NamedTable> tables = reading([&] { return tablesOf(name, c.files[i]); });
    const std::int64_t sheet = numberField(entries[i], "sheet");
    if (sheet < 0 || static_cast<std::size_t>(sheet) >= tables.size()) badArgument("sheet");
    // The table is filed under its file's name, not its sheet's name, since the merge treats each
    // entry as one picked file.
    picked.push_back({name, std::move(tables[static_cast<std::size_t>(sheet)].rows)});
  }
  const bool perFile = textField(c.args, "mode") == "sheetPerFile";
  // With write false the call only returns the summary, row count and preview, and adds no blob,
  // so a screen can show the result before the file is made.
  const bool write = field(c.args, "write").get<bool>();
  Json answer{{"fileName", "합친파일.xlsx"}, {"mime", kXlsxMime}};
  std::vector<NamedTable> sheets;
  if (perFile) {
    sheets = file_tools::sheetPerFile(picked);
    std::size_t rows = 0;
    // The row total covers all sheets, while the preview below shows just the first one.
    for (const NamedTable& sheet : sheets) rows += sheet.rows.size();
    answer["summary"] = "파일 " + groupedDigits(static_cast<std::int64_t>(sheets.size())) + "개 · 시트 " +
                        groupedDigits(static_cast<std::int64_t>(sheets.size())) + "개 · 모두 " + groupedDigits(static_cast<std::int64_t>(rows)) +
                        "줄";
    answer["rows"] = rows;
    answer["preview"] = sheets.empty() ? Json::array() : previewOf(sheets.front().rows);
  } else {
    // These two flags are read only in this mode, so a sheet-per-file call may leave them out.
    file_tools::MergeOptions options{.headers = field(c.args, "headers").get<bool>(), .fileNames = field(c.args, "fileNames").get<bool>()};
    file_tools::MergedTable merged = file_tools::mergeIntoOneSheet(picked, options);
    const std::size_t width = merged.rows.empty() ? 0 : merged.rows.front().size();
    std::string summary = "파일 " + groupedDigits(static_cast<std::int64_t>(merged.files)) + "개 · " +
                          groupedDigits(static_cast<std::int64_t>(merged.dataRows)) + "줄 · 칸 " + groupedDigits(static_cast<std::int64_t>(width)) +
                          "개";
    if (merged.addedColumns > 0) summary += " · 첫 파일에 없던 칸 " + groupedDigits(static_cast<std::int64_t>(merged.addedColumns)) + "개 추가됨";
    answer["summary"] = summary;
    answer["rows"] = merged.dataRows;
    // The preview has to be taken before the rows are moved into the sheet list. An empty merge
    // adds no sheet, which is what the write step tests for.
    answer["preview"] = previewOf(merged.rows);
    if (!merged.rows.empty()) sheets.push_back({"합친 표", std::move(merged.rows)});
  }
  if (write) {
    // Having nothing to merge is an error only when a file is asked for; a call without write
    // still gets its summary.
    if (sheets.empty()) throw SessionError(kFileUnusable, "합칠 줄이 없어요.");
    for (const NamedTable& sheet : sheets) checkFitsOneSheet("합친파일.xlsx", sheet.rows);
    try {
      // The sheets are checked for size above; an invalid_argument from building the workbook is
      // turned into a sentence the user can read.
      c.blobs.push_back(file_tools::tablesToXlsx(sheets));
    } catch (const std::invalid_argument&) {
      throw SessionError(kFileUnusable, "합친파일.xlsx을 만들지 못했어요. 파일을 확인하고 다시 시도해 주세요.");
    }
  }
  return answer;
}

Json parsePageListOperation(OperationCall& c) {
  const std::int64_t pages = numberField(c.args, "pageCount");
  // The upper bound also guarantees that the narrowing to int below keeps the value.
  if (pages < 1 || pages > 100000) badArgument("pageCount");
  try {
    std::vector<int> list = file_tools::parsePageList(textField(c.args, "text"), static_cast<int>(pages));
    return Json{{"pages", list}, {"error", nullptr}};
  } catch (const UserError& e) {
    // A list that cannot be read is an ordinary answer here, not a failed call: the pages are
    // empty and the error carries the sentence to show beside the input.
    return Json{{"pages", Json::array()}, {"error", e.what()}};
  }
}

Json fitImageSizeOperation(OperationCall& c) {
  const file_tools::PixelSize image{numberField(c.args, "width"), numberField(c.args, "height")};
  const std::string mode = textField(c.args, "mode");
  const bool enlarge = field(c.args, "enlarge").get<bool>();
  // Any mode but "longSide" and "percent" means the original size, and then the typed value is not
  // even read.
  file_tools::FitMode fit = mode == "longSide"  ? file_tools::FitMode::LongSide
                            : mode == "percent" ? file_tools::FitMode::Percent
                                                : file_tools::FitMode::Original;
  double value = 0;
  if (fit != file_tools::FitMode::Original) {
    std::string typed = trim(textField(c.args, "value"));
    typed.erase(std::remove(typed.begin(), typed.end(), ','), typed.end());
    char* end = nullptr;
    value = std::strtod(typed.c_str(), &end);
    // The whole text must be a number: "1,200" has lost its comma and gives 1200, while "12px"
    // stops at the p and is refused. Writing !(value > 0) also catches NaN, which a plain value <=
    // 0 would let through. Exactly 1e6 is accepted. On refusal the image's own size goes back with
    // the error.
    if (typed.empty() || *end != '\0' || !(value > 0) || value > 1e6)
      return Json{{"width", image.width}, {"height", image.height}, {"error", "0보다 큰 숫자를 적어 주세요."}};
  }
  file_tools::PixelSize size = file_tools::fitSize(image, fit, value, enlarge);
  return Json{{"width", size.width}, {"height", size.height}, {"error", nullptr}};
}

Json photoPageOperation(OperationCall& c) {
  file_tools::PagePlacement page =
      file_tools::photoPage({numberField(c.args, "width"), numberField(c.args, "height")}, field(c.args, "a4").get<bool>());
  return Json{{"pageWidth", page.pageWidth}, {"pageHeight", page.pageHeight}, {"x", page.x}, {"y", page.y},
              {"width", page.width},         {"height", page.height}};
}

}  // namespace moasem::session
