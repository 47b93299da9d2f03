/*
 * Turns the bytes of a workbook package into tables of cell texts. readXlsx turns away empty and
 * compound-file input, opens a Package, and lets readPackage follow the relationships from the
 * package root to the workbook part. Shared strings and styles are loaded before the first sheet,
 * because cells refer to both by index. A SheetReader then streams one worksheet, makes text of
 * its cells through cellText and places it through Grid. One cell budget and one count of inflated
 * bytes run across the whole workbook, and the name of the part being read is passed out by
 * reference so an XML error can carry it.
 */
#include "base/xlsx_reader.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/xlsx_cell_text.h"
#include "base/xml.h"
#include "base/zip_reader.h"

namespace moasem {
namespace {

using Event = XmlReader::Event;

// Cells a workbook may spread over (rows × the columns up to each row's last
// cell): a guard against a few bytes of XML asking for gigabytes of empty
// cells. A sheet of 100,000 rows × 80 columns still fits.
constexpr std::size_t kMaxCells = 8'000'000;
// The row and column limits of the format itself. The last column is XFD: 24*676 + 6*26 + 4 =
// 16,384.
constexpr std::size_t kMaxRow = 1'048'576;
constexpr std::size_t kMaxColumn = 16'384;

// The sheet accessors return references, so a miss needs an object that outlives the call.
const std::string kEmpty;

// Changes A to Z alone and ignores the locale, so the bytes of UTF-8 names beyond ASCII stay as
// they are.
std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Borrows the bytes without copying. The Bytes object must outlive the view and any XmlReader
// built on it.
std::string_view asText(const Bytes& bytes) { return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The parts of the package by name. Part names are compared without regard
// to ASCII case, and backslashes some writers use count as slashes.
class Package {
 public:
  explicit Package(ByteView bytes) : zip_(bytes) {
    for (const auto& e : zip_.entries()) {
      std::string key = lowerAscii(e.name);
      for (char& c : key)
        if (c == '\\') c = '/';
      // emplace keeps the first entry when two names fold to one key, as xl\Styles.xml and
      // xl/styles.xml do. The stored pointer refers to an entry listed by zip_, not to a copy.
      byName_.emplace(key, &e);
    }
  }

  // Folds case but not slashes, so callers must pass forward slashes; names from resolveTarget
  // already have them.
  bool has(const std::string& name) const { return byName_.count(lowerAscii(name)) > 0; }

  // The part as UTF-8 XML (UTF-16 parts decoded), or nothing when absent.
  std::optional<Bytes> text(const std::string& name) const {
    auto it = byName_.find(lowerAscii(name));
    if (it == byName_.end()) return std::nullopt;
    // Many sheets may name the same part; what is inflated in all counts
    // against the archive's limit, so that cannot multiply the work.
    inflated_ += it->second->uncompressedSize;
    // The declared size is added before the read, so a part that would pass the limit is refused
    // without being inflated. Reading the same part twice counts twice.
    if (inflated_ > ZipLimits{}.maxTotalUncompressed) throw XlsxError("workbook parts inflate past 256 MB", XlsxFailure::tooLarge);
    Bytes bytes = zip_.read(*it->second);
    // A UTF-16 byte order mark opens the part. It is cut off and the rest becomes UTF-8, since
    // XmlReader refuses a document that begins with such a mark.
    if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
      LegacyEncoding encoding = bytes[0] == 0xFF ? LegacyEncoding::Utf16Le : LegacyEncoding::Utf16Be;
      std::string utf8 = services().text->decode(ByteView(bytes).subspan(2), encoding);
      bytes.assign(utf8.begin(), utf8.end());
    }
    return bytes;
  }

 private:
  ZipReader zip_;
  std::map<std::string, const ZipEntryInfo*> byName_;
  // Mutable so that the const text() can keep count. It grows over the life of the package and is
  // not reset between parts.
  mutable std::uint64_t inflated_ = 0;
};

struct Relationship {
  std::string type;
  std::string target;  // resolved part name
};

// Keeps the trailing slash so a file name can be appended directly: "xl/workbook.xml" gives "xl/",
// and a name without a slash gives "".
std::string directoryOf(const std::string& part) {
  std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Decodes one time, left to right: "%20" becomes 2*16 + 0 = 32, a space, and "%2520" becomes
// "%20". A percent sign without two hex digits after it is kept as text.
std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto hex = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A relationship target relative to the source part's folder, or absolute
// from the package root, as a part name without the leading slash.
std::string resolveTarget(const std::string& sourcePart, std::string_view target) {
  // Decoding comes before the split, so an encoded slash or dot acts like a plain one. From
  // "xl/workbook.xml", the target "../media/a%20b.xml" resolves to "media/a b.xml".
  std::string path = percentDecoded(target);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (!path.empty() && path[0] == '/') path.erase(0, 1);
  else path = directoryOf(sourcePart) + path;
  std::vector<std::string> segments;
  std::size_t start = 0;
  // The <= lets the loop see the empty segment after a final slash, or that of an empty path. The
  // segment is dropped, and start then lies past the end, which stops the loop.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string segment = path.substr(start, slash - start);
    if (segment == "..") {
      // A ".." with nothing left to remove is ignored, so the result cannot climb above the
      // package root.
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = slash + 1;
  }
  std::string out;
  for (const auto& s : segments) out += (out.empty() ? "" : "/") + s;
  return out;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty name stands for the package
// itself and gives "_rels/.rels".
std::string relationshipsPartOf(const std::string& part) {
  std::size_t slash = part.rfind('/');
  std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
  return folder + "_rels/" + file + ".rels";
}

// Maps relationship ids to their resolved targets. A missing relationships part yields an empty
// map rather than an error, which lets readPackage fall back to the customary part names.
std::map<std::string, Relationship> readRelationships(const Package& package, const std::string& part) {
  std::map<std::string, Relationship> out;
  std::string relsPart = relationshipsPartOf(part);
  std::optional<Bytes> xml = package.text(relsPart);
  if (!xml) return out;
  XmlReader x(asText(*xml));
  for (Event e; (e = x.next()) != Event::End;) {
    if (e != Event::StartElement || x.localName() != "Relationship") continue;
    auto id = x.attribute("Id");
    auto target = x.attribute("Target");
    // External targets point outside the package, so resolving them as part names would be
    // meaningless.
    if (!id || !target || x.attribute("TargetMode").value_or("") == "External") continue;
    // Targets are relative to the part that owns the relationships, not to the .rels file. If an
    // id repeats, the first one stays.
    out.emplace(*id, Relationship{x.attribute("Type").value_or(""), resolveTarget(part, *target)});
  }
  return out;
}

// Text of <si> or <is>: plain <t>, or the <t> of each rich run; phonetic
// runs (<rPh>) are left out.
std::string readRichText(XmlReader& x) {
  std::string out;
  // Must be called while x stands on the start tag. The matching end tag reports the same depth,
  // and that is how the loop knows its own end from those of nested elements.
  std::size_t depth = x.depth();
  while (true) {
    Event e = x.next();
    if (e == Event::EndElement && x.depth() == depth) break;
    if (e != Event::StartElement) continue;
    std::string_view name = x.localName();
    if (name == "t") out += x.elementText();
    else if (name != "r") x.skipElement();
  }
  return unescapeSpreadsheetText(std::move(out));
}

// A string's position is its index in cells of type s, so an empty <si> still adds an entry;
// leaving it out would shift the ones after it.
std::vector<std::string> readSharedStrings(std::string_view xml) {
  std::vector<std::string> strings;
  XmlReader x(xml);
  for (Event e; (e = x.next()) != Event::End;)
    if (e == Event::StartElement && x.localName() == "si") strings.push_back(readRichText(x));
  return strings;
}

struct CellStyle {
  std::string formatCode;  // "" for General
  bool date = false;
};

// Accepts plain digits alone, without sign or spaces. The cap of nine characters keeps the value
// at 999,999,999 or less, which fits a 32-bit long without an overflow check.
std::optional<long> parseIndex(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Returns the cell formats in the order of <cellXfs>, which is what a cell's s attribute indexes.
// Format ids are resolved after the whole part has been read, so it does not matter whether the
// custom codes come before or after their use.
std::vector<CellStyle> readStyles(std::string_view xml) {
  std::map<long, std::string> custom;
  std::vector<long> xfFormats;
  XmlReader x(xml);
  std::size_t cellXfsDepth = 0;
  for (Event e; (e = x.next()) != Event::End;) {
    // The depth of an end tag is at least 1, so the value 0, meaning outside <cellXfs>, cannot
    // match here.
    if (e == Event::EndElement && x.depth() == cellXfsDepth) cellXfsDepth = 0;
    if (e != Event::StartElement) continue;
    std::string_view name = x.localName();
    if (name == "numFmt") {
      auto id = parseIndex(x.attribute("numFmtId").value_or(""));
      if (id) custom[*id] = x.attribute("formatCode").value_or("");
    } else if (name == "cellXfs") {
      // Remembering the depth limits the list to <xf> elements directly below <cellXfs>. Those of
      // <cellStyleXfs> belong to another list and would shift the indices.
      cellXfsDepth = x.depth();
    } else if (name == "xf" && cellXfsDepth && x.depth() == cellXfsDepth + 1) {
      // A missing or unreadable id counts as 0, General, and is still added so that later styles
      // keep their index.
      xfFormats.push_back(parseIndex(x.attribute("numFmtId").value_or("0")).value_or(0));
    }
  }
  std::vector<CellStyle> styles;
  styles.reserve(xfFormats.size());
  for (long id : xfFormats) {
    CellStyle style;
    // A code given in the workbook wins over the built-in one of the same id.
    auto it = custom.find(id);
    if (it != custom.end()) {
      style.formatCode = it->second;
      style.date = isDateFormatCode(it->second);
    } else {
      style.formatCode = builtinNumberFormat(int(id));
      style.date = isBuiltinDateFormat(int(id));
    }
    // An empty code marks General, so readCell stores no format for such cells.
    if (lowerAscii(style.formatCode) == "general") style.formatCode.clear();
    styles.push_back(std::move(style));
  }
  return styles;
}

struct CellRef {
  std::size_t column = 0;  // 1-based; 0 when the reference has none
  std::size_t row = 0;
};

// Letters count in base 26 with A as 1: "AB12" gives column 1*26 + 2 = 28 and row 12. Either half
// may be missing and is then 0, as in "C" or "12", and the caller fills it in. Other characters,
// "$" among them, throw.
CellRef parseCellRef(std::string_view ref) {
  CellRef out;
  std::size_t i = 0;
  while (i < ref.size()) {
    char c = ref[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    out.column = out.column * 26 + std::size_t(c - 'A' + 1);
    // Checked after every letter, as the row is after every digit, so a very long reference throws
    // before the number can overflow.
    if (out.column > kMaxColumn) throw XlsxError("cell reference " + std::string(ref) + " out of range");
    ++i;
  }
  for (; i < ref.size(); ++i) {
    char c = ref[i];
    if (c < '0' || c > '9') throw XlsxError("bad cell reference " + std::string(ref));
    out.row = out.row * 10 + std::size_t(c - '0');
    if (out.row > kMaxRow) throw XlsxError("cell reference " + std::string(ref) + " out of range");
  }
  return out;
}

// Places cell texts, growing rows as needed and keeping count of how many
// cells the table holds.
class Grid {
 public:
  explicit Grid(std::size_t& cellBudget) : budget_(cellBudget) {}

  // Row and column are 1-based and must not be 0, because both are reduced by one to index. A
  // later value for the same cell replaces the earlier one.
  void put(std::vector<std::vector<std::string>>& table, std::size_t row, std::size_t column, std::string value) {
    if (table.size() < row) table.resize(row);
    auto& cells = table[row - 1];
    if (cells.size() < column) {
      // The growth of the row is charged, not its full width: going from 2 cells to column 5 costs
      // 3. Checking before the resize means the memory is not requested when the budget is short.
      std::size_t added = column - cells.size();
      if (added > budget_) throw XlsxError("worksheet too large", XlsxFailure::tooLarge);
      budget_ -= added;
      // Rows of a table tend to be as wide as the one before.
      if (cells.capacity() == 0) cells.reserve(std::max(column, std::min(lastWidth_, kMaxColumn)));
      cells.resize(column);
    }
    lastWidth_ = cells.size();
    cells[column - 1] = std::move(value);
  }

 private:
  // Refers to the counter in readPackage, so what one sheet uses is gone for the next.
  std::size_t& budget_;
  std::size_t lastWidth_ = 0;
};

// Cells are cut before rows, because a row holding nothing but empty cells becomes empty in the
// first pass. Gaps in the middle stay, so positions still match the sheet.
void trimTable(std::vector<std::vector<std::string>>& table) {
  for (auto& row : table)
    while (!row.empty() && row.back().empty()) row.pop_back();
  while (!table.empty() && table.back().empty()) table.pop_back();
}

// Holds references to tables owned by readPackage, which must outlive any SheetReader that uses
// them.
struct WorkbookContext {
  const std::vector<std::string>& sharedStrings;
  const std::vector<CellStyle>& styles;
  bool date1904;
};

std::string booleanText(std::string_view v) {
  if (v == "1" || v == "true") return "TRUE";
  if (v == "0" || v == "false") return "FALSE";
  return std::string(v);
}

// Chooses the conversion by the cell's t attribute. A missing value gives empty text. Type n and
// unlisted types are tried as numbers, and text that does not parse is returned as it stands.
std::string cellText(std::string_view type, std::optional<std::string_view> value, const CellStyle* style, const WorkbookContext& context) {
  if (!value) return {};
  std::string_view v = *value;
  if (type == "s") {
    auto index = parseIndex(v);
    // A bad index stops the reading of the workbook instead of leaving a blank cell, so lost text
    // does not go unnoticed.
    if (!index || std::size_t(*index) >= context.sharedStrings.size()) throw XlsxError("shared string index " + std::string(v) + " out of range");
    // Already unescaped by readRichText. Doing it again could change text that was meant
    // literally.
    return context.sharedStrings[std::size_t(*index)];
  }
  if (type == "str" || type == "inlineStr") return unescapeSpreadsheetText(std::string(v));
  if (type == "b") return booleanText(v);
  if (type == "e") return std::string(v);
  if (type == "d") return isoDateText(v).value_or(std::string(v));
  std::optional<double> number = parseCellNumber(v);
  if (!number) return std::string(v);
  // A date style is applied when the serial can be placed in the calendar; otherwise the cell
  // falls through and shows its number.
  if (style && style->date)
    if (auto date = serialDateText(*number, context.date1904)) return *date;
  return numberText(*number);
}

// Reads one worksheet into one XlsxSheet. row_ and column_ remember the last position, because
// rows and cells may leave out their references and then follow the one before. A new reader is
// made per sheet so that the position starts afresh.
class SheetReader {
 public:
  SheetReader(const WorkbookContext& context, std::size_t& cellBudget, XlsxSheet& sheet) : context_(context), grid_(cellBudget), sheet_(sheet) {}

  void read(std::string_view xml) {
    XmlReader x(xml);
    for (Event e; (e = x.next()) != Event::End;) {
      if (e != Event::StartElement) continue;
      std::string_view name = x.localName();
      // These containers are entered by reading on. Elements not named in this loop are skipped
      // with all they contain.
      if (name == "worksheet" || name == "sheetData" || name == "mergeCells") continue;
      if (name == "row") startRow(x);
      else if (name == "c") readCell(x);
      else if (name == "mergeCell") {
        if (auto ref = x.attribute("ref")) sheet_.merges.push_back(*ref);
      } else {
        x.skipElement();
      }
    }
    trimTable(sheet_.rows);
    trimTable(sheet_.formats);
    trimTable(sheet_.formulas);
  }

 private:
  // Moves the position without advancing x, so the cells of the row come up in the loop of read().
  void startRow(XmlReader& x) {
    auto r = x.attributeView("r", scratch_);
    if (r) {
      auto index = parseIndex(*r);
      if (!index || *index < 1 || std::size_t(*index) > kMaxRow) throw XlsxError("bad row number " + std::string(*r));
      row_ = std::size_t(*index);
    } else {
      if (row_ >= kMaxRow) throw XlsxError("too many rows", XlsxFailure::tooLarge);
      ++row_;
    }
    // The first cell without a reference then lands in column 1.
    column_ = 0;
  }

  void readCell(XmlReader& x) {
    if (row_ == 0) row_ = 1;  // a cell outside any <row>
    // A row named in the cell's reference applies to that cell alone. Within row 3, a cell "B7"
    // goes to row 7, and a following cell without a reference goes to row 3, column 3.
    std::size_t row = row_;
    std::optional<std::string_view> ref, styleIndex;
    // The type is n when the attribute is absent. These views point into the document, so they
    // stay valid while the child elements are read below.
    std::string_view type = "n";
    for (const auto& a : x.attributes()) {
      if (a.name.size() != 1) continue;
      if (a.name[0] == 'r') ref = a.raw;
      else if (a.name[0] == 's') styleIndex = a.raw;
      else if (a.name[0] == 't') type = a.raw;
    }
    // Cell references and style indices never need entity decoding; the
    // type is compared as written.
    if (ref) {
      CellRef parsed = parseCellRef(*ref);
      column_ = parsed.column ? parsed.column : column_ + 1;
      if (parsed.row) row = parsed.row;
    } else {
      ++column_;
    }
    // parseCellRef limits written columns; this catches cells counted past the last column without
    // a reference.
    if (column_ > kMaxColumn) throw XlsxError("too many columns", XlsxFailure::tooLarge);
    const CellStyle* style = nullptr;
    if (styleIndex) {
      auto index = parseIndex(*styleIndex);
      // An unknown style index leaves the cell without a style, so its number is shown plainly and
      // no format is stored.
      if (index && std::size_t(*index) < context_.styles.size()) style = &context_.styles[std::size_t(*index)];
    }

    std::size_t cellDepth = x.depth();
    bool hasValue = false, inlineText = false;
    std::string formula;
    while (true) {
      Event e = x.next();
      if (e == Event::EndElement && x.depth() == cellDepth) break;
      if (e != Event::StartElement) continue;
      std::string_view name = x.localName();
      if (name == "v") {
        // The buffer is reused from cell to cell to save allocations, and appending needs it empty
        // first.
        value_.clear();
        x.appendElementText(value_);
        hasValue = true;
      } else if (name == "f") {
        formula = x.elementText();
      } else if (name == "is") {
        value_ = readRichText(x);
        hasValue = inlineText = true;
      } else {
        x.skipElement();
      }
    }

    // Inline text was unescaped by readRichText and goes past cellText. Without a value, value_
    // may still hold the text of an earlier cell, which is why hasValue decides whether it is
    // passed on.
    std::string text = inlineText ? value_ : cellText(type, hasValue ? std::optional<std::string_view>(value_) : std::nullopt, style, context_);
    // A cell with neither text nor formula is not stored, so blank cells that merely carry a style
    // use none of the budget.
    if (text.empty() && formula.empty()) return;
    // The three tables draw on the budget separately: a cell in column 4 of a new row with format,
    // formula and text costs 3*4 = 12.
    if (style && !style->formatCode.empty()) grid_.put(sheet_.formats, row, column_, style->formatCode);
    if (!formula.empty()) grid_.put(sheet_.formulas, row, column_, std::move(formula));
    if (!text.empty()) grid_.put(sheet_.rows, row, column_, std::move(text));
  }

  const WorkbookContext& context_;
  Grid grid_;
  XlsxSheet& sheet_;
  std::size_t row_ = 0, column_ = 0;
  std::string scratch_, value_;
};

struct SheetEntry {
  std::string name;
  std::string relationshipId;
};

struct WorkbookPart {
  bool date1904 = false;
  std::vector<SheetEntry> sheets;
};

// Collects the sheets in document order, which becomes the order of the result. An absent date1904
// attribute means the 1900 system.
WorkbookPart readWorkbookPart(std::string_view xml) {
  WorkbookPart out;
  XmlReader x(xml);
  for (Event e; (e = x.next()) != Event::End;) {
    if (e != Event::StartElement) continue;
    std::string_view name = x.localName();
    if (name == "workbookPr") {
      std::string flag = lowerAscii(x.attribute("date1904").value_or(""));
      out.date1904 = flag == "1" || flag == "true";
    } else if (name == "sheet") {
      SheetEntry sheet;
      sheet.name = x.attribute("name").value_or("");
      // r:id, whatever prefix the relationships namespace got
      for (const auto& a : x.attributes())
        if (a.name.find(':') != std::string_view::npos && xmlLocalName(a.name) == "id") sheet.relationshipId = x.attribute(a.name).value_or("");
      out.sheets.push_back(std::move(sheet));
    }
  }
  return out;
}

// Matches the end of the type, since its leading part differs between the strict and transitional
// forms of the format. The slash in the suffix makes the whole last segment count. With several
// matches the first id in string order wins, "rId10" before "rId2".
std::optional<std::string> targetOfType(const std::map<std::string, Relationship>& rels, std::string_view typeSuffix) {
  for (const auto& [id, rel] : rels)
    if (endsWith(rel.type, typeSuffix)) return rel.target;
  return std::nullopt;
}

bool isNonTableSheet(const std::string& type) {
  return endsWith(type, "/chartsheet") || endsWith(type, "/dialogsheet") || endsWith(type, "/macrosheet") || endsWith(type, "/xlMacrosheet");
}

XlsxWorkbook readPackage(const Package& package, std::string& part) {
  // part is set before each read, so that readXlsx can name the part in which an XML error arose.
  part = "_rels/.rels";
  std::string workbookPath = targetOfType(readRelationships(package, ""), "/officeDocument").value_or("xl/workbook.xml");
  // A relationship may name a part the package lacks; the customary path is then tried before
  // giving up.
  if (!package.has(workbookPath)) workbookPath = "xl/workbook.xml";
  part = workbookPath;
  std::optional<Bytes> workbookXml = package.text(workbookPath);
  if (!workbookXml) throw XlsxError("no workbook part (xl/workbook.xml)", XlsxFailure::notWorkbook);
  WorkbookPart workbook = readWorkbookPart(asText(*workbookXml));
  // The sheet names and ids were copied into workbook, so the XML can be released before the
  // larger parts are loaded.
  workbookXml.reset();
  part = relationshipsPartOf(workbookPath);
  auto rels = readRelationships(package, workbookPath);

  std::string folder = directoryOf(workbookPath);
  std::vector<std::string> sharedStrings;
  // Both this part and the styles may be absent, which leaves an empty list. Cells of type s then
  // throw, while style indices are ignored.
  part = targetOfType(rels, "/sharedStrings").value_or(folder + "sharedStrings.xml");
  if (auto xml = package.text(part)) sharedStrings = readSharedStrings(asText(*xml));
  std::vector<CellStyle> styles;
  part = targetOfType(rels, "/styles").value_or(folder + "styles.xml");
  if (auto xml = package.text(part)) styles = readStyles(asText(*xml));

  XlsxWorkbook out;
  out.date1904 = workbook.date1904;
  WorkbookContext context{sharedStrings, styles, workbook.date1904};
  // Created once for all sheets, so many middling sheets cannot together exceed what a single one
  // may hold.
  std::size_t cellBudget = kMaxCells;
  std::map<std::string, std::string> sheetOfPart;  // lower-case part name → sheet name
  for (std::size_t i = 0; i < workbook.sheets.size(); ++i) {
    const SheetEntry& entry = workbook.sheets[i];
    auto rel = rels.find(entry.relationshipId);
    if (rel != rels.end() && isNonTableSheet(rel->second.type)) continue;
    // Without a relationship the name comes from the sheet's position, counting skipped sheets
    // too: the third sheet below "xl/" is looked for at "xl/worksheets/sheet3.xml".
    part = rel != rels.end() ? rel->second.target : folder + "worksheets/sheet" + std::to_string(i + 1) + ".xml";
    // Keyed by the folded name, as Package looks parts up, so spellings that differ in case count
    // as the same part.
    auto [earlier, first] = sheetOfPart.emplace(lowerAscii(part), entry.name);
    if (!first) throw XlsxError("sheets " + earlier->second + " and " + entry.name + " share one worksheet part");
    std::optional<Bytes> xml = package.text(part);
    if (!xml) throw XlsxError("missing worksheet part " + part + " of sheet " + entry.name);
    XlsxSheet sheet;
    sheet.name = entry.name;
    SheetReader(context, cellBudget, sheet).read(asText(*xml));
    out.sheets.push_back(std::move(sheet));
  }
  return out;
}

// The ZIP reader's reasons are fixed texts; their beginnings tell the kind.
XlsxFailure zipFailure(std::string_view reason) {
  auto has = [&](std::string_view part) { return reason.find(part) != std::string_view::npos; };
  // Tested in order, and reasons that match nothing count as damaged. A change of wording in the
  // ZIP reader has to be followed here.
  if (has("not a ZIP archive")) return XlsxFailure::notWorkbook;
  if (has("encrypted entry")) return XlsxFailure::locked;
  if (has("inflates past") || has("compression ratio") || has("is too large")) return XlsxFailure::tooLarge;
  return XlsxFailure::damaged;
}

}  // namespace

// damaged leaves the switch and shares the final sentence with values outside the enum. Without a
// default label, a compiler can warn about a newly added enumerator.
const char* xlsxFailureText(XlsxFailure failure) {
  switch (failure) {
    case XlsxFailure::notWorkbook: return "엑셀(.xlsx) 통합 문서의 짜임이 아니에요";
    case XlsxFailure::locked: return "암호가 걸린 파일이거나 옛 엑셀(.xls) 형식이에요";
    case XlsxFailure::tooLarge: return "풀어 보니 내용이 너무 커요";
    case XlsxFailure::damaged: break;
  }
  return "파일 일부가 잘렸거나 깨졌어요";
}

XlsxWorkbook readXlsx(ByteView bytes) {
  if (bytes.empty()) throw XlsxError("empty file", XlsxFailure::notWorkbook);
  static const std::uint8_t kCompoundFile[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  // Tested before the package is opened, so these files are reported as locked. The length check
  // comes first because eight bytes are compared.
  if (bytes.size() >= 8 && std::equal(kCompoundFile, kCompoundFile + 8, bytes.begin()))
    throw XlsxError("password-protected or old .xls workbook, not an .xlsx package", XlsxFailure::locked);
  // Declared outside the try block so the handler can still read it.
  std::string part;
  try {
    Package package(bytes);
    return readPackage(package, part);
  } catch (const ZipError& e) {
    // An XlsxError thrown deeper down matches neither handler and passes through with its own
    // failure kind.
    throw XlsxError(e.what(), zipFailure(e.what()));
  } catch (const XmlError& e) {
    throw XlsxError(part + ": " + e.what());
  }
}

// Indices are 0-based here while Grid counts from 1: cell B3 is text(2, 1). The reference points
// into the sheet and holds until the table changes.
const std::string& XlsxSheet::text(std::size_t row, std::size_t column) const {
  return row < rows.size() && column < rows[row].size() ? rows[row][column] : kEmpty;
}
// This table can have fewer rows and cells than rows has, so it is checked against its own sizes.
const std::string& XlsxSheet::format(std::size_t row, std::size_t column) const {
  return row < formats.size() && column < formats[row].size() ? formats[row][column] : kEmpty;
}
const std::string& XlsxSheet::formula(std::size_t row, std::size_t column) const {
  return row < formulas.size() && column < formulas[row].size() ? formulas[row][column] : kEmpty;
}

}  // namespace moasem
