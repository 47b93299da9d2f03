/*
 * Holds the conversions between table rows and what the tools write: CSV text, typed cells, sheet
 * names and file names. For a workbook, tablesToXlsx sends each text cell through cellFromText and
 * leaves empty ones out. The file-name functions build on extensionOf, which cuts at the last dot,
 * so they agree on where the extension starts. Nothing is shared between calls; each function
 * returns a new value.
 */
#include "outputs/file_tools/table_helpers.h"

#include <cstdlib>

#include "base/text.h"
#include "base/utf8.h"
#include "outputs/xlsx/xlsx_writer.h"

namespace moasem::file_tools {

std::string csvField(std::string_view cell) {
  if (cell.find_first_of("\",\r\n") == std::string_view::npos) return std::string(cell);
  std::string quoted = "\"";
  for (char c : cell) {
    // A quote inside the cell is written twice: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string toCsv(const CsvTable& rows) {
  std::string out;
  for (const CsvRow& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i) out += ',';
      out += csvField(row[i]);
    }
    out += "\r\n";
  }
  return out;
}

std::string utf8Text(std::string_view text, bool byteOrderMark) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  // An existing mark is dropped first, so asking for one cannot produce two.
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  std::string out;
  out.reserve(text.size() + 3);
  if (byteOrderMark) out += kBom;
  out += text;
  return out;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Optional minus, digits, optional fraction of digits.
bool isPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (digits == 0) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    std::size_t fraction = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++fraction;
    if (fraction == 0) return false;
  }
  // Leftover characters make it text, such as the comma in "1,234" or the exponent in "1e5".
  return i == text.size();
}

// Zeros at the end count only without a decimal point: "1500" has 4 digits, "1.500" has 2. Zeros
// at the front do not count, so "0.05" has 1, and a number made only of zeros has 1.
std::size_t significantDigits(std::string_view number) {
  std::string digits;
  for (char c : number)
    if (isDigit(c)) digits += c;
  const std::size_t point = number.find('.');
  if (point != std::string_view::npos) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  }
  std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? 1 : digits.size() - first;
}

}  // namespace

xlsx::CellValue cellFromText(std::string_view raw) {
  std::string_view text = trimView(raw);
  if (raw.empty()) return std::monostate{};
  // Text is returned as it came, not trimmed. Past this line the trimmed view holds at least one
  // digit, so front() below is valid.
  if (!isPlainDecimal(text)) return std::string(raw);
  std::string_view unsigned_ = text.front() == '-' ? text.substr(1) : text;
  // "007" and "-05" stay text, while "0" and "0.5" go on to become numbers.
  if (unsigned_.size() > 1 && unsigned_[0] == '0' && isDigit(unsigned_[1])) return std::string(raw);
  // A double carries 15 significant decimal digits reliably; a longer number could come back with
  // other digits.
  if (significantDigits(text) > 15) return std::string(raw);
  return std::strtod(std::string(text).c_str(), nullptr);
}

// The cut comes before the trimming, so a space or apostrophe that the cut leaves at the end is
// removed as well. Each forbidden character is a single byte replaced by a single byte, which
// leaves multi-byte characters whole.
std::string toolSheetName(std::string_view raw, std::size_t maxLength, std::string_view emptyName) {
  std::string replaced;
  for (char c : raw) replaced += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
  std::string cut(firstCodePoints(replaced, maxLength));
  std::string_view name = trimView(cut);
  while (!name.empty() && name.front() == '\'') name = trimView(name.substr(1));
  while (!name.empty() && name.back() == '\'') name = trimView(name.substr(0, name.size() - 1));
  return name.empty() ? std::string(emptyName) : std::string(name);
}

// "a.tar.gz" gives ".gz". A name whose only dot comes first, like ".env", is all extension, so
// baseName falls back to its default for it.
std::string extensionOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {};
  return std::string(fileName.substr(dot));
}

std::string baseName(std::string_view fileName) {
  std::string extension = extensionOf(fileName);
  std::string base(fileName.substr(0, fileName.size() - extension.size()));
  return base.empty() ? "파일" : base;
}

std::string fixedName(std::string_view fileName) {
  std::string extension = extensionOf(fileName);
  return baseName(fileName) + "-고침" + (extension.empty() ? ".csv" : extension);
}

std::vector<std::string> uniqueNames(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  std::vector<std::string> folded;
  for (const std::string& name : names) {
    std::string key = toLower(name);
    // Counts the earlier names that match in lower case, so "A.csv" and "a.csv" give "A.csv" and
    // "a (2).csv".
    std::size_t seen = 0;
    for (const std::string& earlier : folded) seen += earlier == key;
    folded.push_back(key);
    if (seen == 0) {
      out.push_back(name);
      continue;
    }
    std::string extension = extensionOf(name);
    out.push_back(name.substr(0, name.size() - extension.size()) + " (" + std::to_string(seen + 1) + ")" + extension);
  }
  return out;
}

Bytes tablesToXlsx(const std::vector<NamedTable>& tables) {
  xlsx::Workbook workbook;
  for (const NamedTable& table : tables) {
    xlsx::Sheet& sheet = workbook.addSheet(table.name);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      const CsvRow& row = table.rows[r];
      for (std::size_t c = 0; c < row.size(); ++c) {
        xlsx::CellValue value = cellFromText(row[c]);
        // Leaving out an empty cell shifts nothing, because each position comes from r and c. The
        // sheet counts rows and columns from 1, the vectors from 0.
        if (std::holds_alternative<std::monostate>(value)) continue;
        sheet.set(static_cast<std::uint32_t>(r + 1), static_cast<std::uint32_t>(c + 1), std::move(value));
      }
    }
  }
  return xlsx::writeXlsx(workbook, {.sharedStrings = true, .method = ZipMethod::Stored});
}

}  // namespace moasem::file_tools
