/*
 * Combines the tables of several files into one sheet or into one sheet per file. Both ways drop
 * blank rows first, and a file with no rows left takes no further part. With headers the merge
 * goes over the files twice: the first pass builds the joint header and notes where each file's
 * columns land, the second moves the cells there. Without headers cells keep their order and short
 * rows are padded.
 */
#include "outputs/file_tools/table_merge.h"

#include <algorithm>
#include <map>

#include "base/text.h"

namespace moasem::file_tools {
namespace {

// A row without any cells also counts as blank, since all_of is true for an empty range.
bool blankRow(const CsvRow& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return trimView(cell).empty(); });
}

CsvTable withoutBlankRows(const CsvTable& rows) {
  CsvTable kept;
  for (const CsvRow& row : rows)
    if (!blankRow(row)) kept.push_back(row);
  return kept;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

// NFKC comes first because it turns full-width letters and the ideographic space into their plain
// forms, which the byte-by-byte loop can then handle. Upper and lower case stay different.
std::string headerKey(std::string_view name) {
  std::string normal = nfkc(name);
  std::string collapsed;
  bool space = false;
  for (char c : normal) {
    if (isSpace(c)) {
      space = true;
      continue;
    }
    // A pending space is written only once another character follows, so a run becomes one space
    // and none is left at either end.
    if (space && !collapsed.empty()) collapsed += ' ';
    space = false;
    collapsed += c;
  }
  return trim(collapsed);
}

MergedTable mergeIntoOneSheet(const std::vector<NamedTable>& files, const MergeOptions& options) {
  MergedTable merged;
  // Each pointer refers to an element of the caller's list and is used for the file's name; the
  // rows beside it are a filtered copy.
  std::vector<std::pair<const NamedTable*, CsvTable>> kept;
  for (const NamedTable& file : files) {
    CsvTable rows = withoutBlankRows(file.rows);
    if (!rows.empty()) kept.emplace_back(&file, std::move(rows));
  }
  merged.files = kept.size();
  // The code below calls front() on these lists, so at least one file with a row is needed from
  // here on.
  if (kept.empty()) return merged;

  if (!options.headers) {
    std::size_t width = 0;
    for (const auto& [file, rows] : kept)
      for (const CsvRow& row : rows) width = std::max(width, row.size());
    for (const auto& [file, rows] : kept)
      for (const CsvRow& row : rows) {
        CsvRow out;
        if (options.fileNames) out.push_back(file->name);
        out.insert(out.end(), row.begin(), row.end());
        // Pads to the widest row of all files, with one more cell when file names are written.
        out.resize(width + (options.fileNames ? 1 : 0));
        merged.rows.push_back(std::move(out));
      }
    merged.dataRows = merged.rows.size();
    return merged;
  }

  // The header: every file's column names in order of first appearance.
  CsvRow header;
  std::map<std::string, std::size_t> columnOf;
  std::vector<std::vector<std::size_t>> placeOf;  // per file: its column → merged column
  // With the headers A, B and B, C the joint header is A, B, C, and the second file's places are 1
  // and 2. Its row x, y then comes out as an empty cell, x, y.
  for (const auto& [file, rows] : kept) {
    std::vector<std::size_t> places;
    const CsvRow& names = rows.front();
    for (std::size_t c = 0; c < names.size(); ++c) {
      std::string label = trim(names[c]);
      // A column without a name is named by its position, so unnamed third columns of two files
      // meet under "칸 3".
      if (label.empty()) label = "칸 " + std::to_string(c + 1);
      std::string key = headerKey(label);
      auto found = columnOf.find(key);
      if (found == columnOf.end()) {
        found = columnOf.emplace(key, header.size()).first;
        header.push_back(label);
      }
      places.push_back(found->second);
    }
    placeOf.push_back(std::move(places));
  }
  merged.addedColumns = header.size() - placeOf.front().size();
  const std::size_t shift = options.fileNames ? 1 : 0;
  CsvRow top;
  if (options.fileNames) top.push_back("파일");
  top.insert(top.end(), header.begin(), header.end());
  merged.rows.push_back(std::move(top));
  for (std::size_t f = 0; f < kept.size(); ++f) {
    const auto& [file, rows] = kept[f];
    for (std::size_t r = 1; r < rows.size(); ++r) {
      CsvRow out(header.size() + shift);
      if (options.fileNames) out[0] = file->name;
      // Stops at the shorter of row and header. Columns the row does not fill stay empty, and a
      // cell beyond its file's header has no place to go.
      for (std::size_t c = 0; c < rows[r].size() && c < placeOf[f].size(); ++c) out[placeOf[f][c] + shift] = rows[r][c];
      merged.rows.push_back(std::move(out));
    }
  }
  merged.dataRows = merged.rows.size() - 1;
  return merged;
}

std::vector<NamedTable> sheetPerFile(const std::vector<NamedTable>& files) {
  std::vector<NamedTable> sheets;
  std::vector<std::string> taken;
  for (const NamedTable& file : files) {
    CsvTable rows = withoutBlankRows(file.rows);
    if (rows.empty()) continue;
    // 26 characters leave five for a suffix, so names up to " (99)" stay within 31.
    std::string base = toolSheetName(baseName(file.name), 26, "Sheet");
    std::string name = base;
    // Compares in lower case because spreadsheet programs treat sheet names that differ only in
    // case as the same. Each try starts again from the base, so suffixes do not pile up.
    for (int n = 2; std::find(taken.begin(), taken.end(), toLower(name)) != taken.end(); ++n) name = base + " (" + std::to_string(n) + ")";
    taken.push_back(toLower(name));
    sheets.push_back({name, std::move(rows)});
  }
  return sheets;
}

}  // namespace moasem::file_tools
