#pragma once
// The in-memory model of a workbook to be written as .xlsx: sheets of cells
// with styles, merges, sizes, panes, links, pictures and print settings.
// Rows and columns are numbered from 1, as on screen (A1 is row 1, column 1).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/services.h"
#include "base/zip_writer.h"
#include "outputs/xlsx/index_map.h"
#include "outputs/xlsx/style.h"

namespace moasem::xlsx {

inline constexpr std::uint32_t kMaxRows = 1048576;
// The tallest row a sheet can have, in points.
inline constexpr double kMaxRowHeight = 409;
inline constexpr std::uint32_t kMaxColumns = 16384;
inline constexpr std::int64_t kEmuPerPixel = 9525;
inline constexpr std::int64_t kEmuPerPoint = 12700;

// The value a formula showed when it was last computed; readers that do not
// calculate show this.
using CachedValue = std::variant<std::monostate, double, std::int64_t, std::string, bool>;

struct Formula {
  std::string expression;  // "SUM(B2:B9)"; a leading "=" is dropped
  CachedValue cached;
};

// A text is always written as text, whatever it begins with ("=1+1", "+82",
// "@SUM"): only a Formula value becomes a formula.
using CellValue = std::variant<std::monostate, std::string, double, std::int64_t, bool, Formula>;

struct Cell {
  CellValue value;  // monostate: an empty cell that only carries a style
  StyleId style = 0;
};

struct CellRange {
  std::uint32_t firstRow = 1, firstColumn = 1, lastRow = 1, lastColumn = 1;
  auto operator<=>(const CellRange&) const = default;
};

struct Hyperlink {
  std::uint32_t row = 1, column = 1;
  // Exactly one of the two: a place in this workbook ("'개요'!A1", a leading
  // "#" is dropped) or an external address.
  std::string location;
  std::string url;
  std::string tooltip;
};

// A PNG placed with its top-left corner at a cell plus an offset; it moves
// with that cell but keeps its size. Offsets past the cell carry over into
// the following columns and rows.
struct Picture {
  Bytes png;
  std::uint32_t row = 1, column = 1;
  std::int64_t offsetXEmu = 0, offsetYEmu = 0;
  std::int64_t widthEmu = 0, heightEmu = 0;
  std::string name;  // shown as the picture's name in spreadsheet programs
};

struct FreezePane {
  std::uint32_t rows = 0;     // rows kept in view at the top
  std::uint32_t columns = 0;  // columns kept in view on the left
};

enum class Orientation { Portrait, Landscape };

struct PageMargins {  // inches
  double left = 0.7, right = 0.7, top = 0.75, bottom = 0.75, header = 0.3, footer = 0.3;
};

struct FitToPages {
  std::uint32_t width = 1;   // pages across; 0 = as many as needed
  std::uint32_t height = 0;  // pages down; 0 = as many as needed
};

struct RowSpan {
  std::uint32_t first = 1, last = 1;
};

struct PageSetup {
  Orientation orientation = Orientation::Portrait;
  int paperSize = 9;  // 9 = A4
  std::optional<FitToPages> fit;
  PageMargins margins;
  bool centerHorizontally = false;
  bool printGridLines = false;
  std::optional<RowSpan> printTitleRows;  // rows repeated on every printed page
};

// Header and footer texts with their codes (&L &C &R, &P, &N, &A, &"font",
// &9, &K9CA3AF …) exactly as given; only XML escaping is applied.
struct HeaderFooter {
  std::string oddHeader;
  std::string oddFooter;
};

struct Sheet {
  std::string name;               // see sheet_names.h for making one from free text
  IndexMap<IndexMap<Cell>> rows;  // row → column → cell
  std::vector<CellRange> merges;
  std::map<std::uint32_t, double> columnWidths;  // column → width in characters
  IndexMap<double> rowHeights;                   // row → height in points
  FreezePane freeze;
  std::string tabColor;  // ARGB, empty = none
  bool showGridLines = true;
  std::vector<Hyperlink> hyperlinks;
  std::vector<Picture> pictures;
  PageSetup pageSetup;
  HeaderFooter headerFooter;

  // Sets value and style of one cell.
  Cell& set(std::uint32_t row, std::uint32_t column, CellValue value, StyleId style = 0);
  // A literal is text (never the bool a pointer could convert to).
  Cell& set(std::uint32_t row, std::uint32_t column, const char* text, StyleId style = 0);
  // Changes only the style (the cell is created empty when absent).
  Cell& setStyle(std::uint32_t row, std::uint32_t column, StyleId style);
  const Cell* find(std::uint32_t row, std::uint32_t column) const;
  Cell* find(std::uint32_t row, std::uint32_t column);
  // A single-cell range is no merge and is ignored.
  void merge(std::uint32_t firstRow, std::uint32_t firstColumn, std::uint32_t lastRow, std::uint32_t lastColumn);
  void linkTo(std::uint32_t row, std::uint32_t column, std::string location);
};

struct DocumentProperties {
  std::string creator;
  std::string title;
  // Written as created/modified time (taken as UTC) and as the time of every
  // package entry, so the same workbook always gives the same bytes.
  ZipTimestamp time{2000, 1, 1, 0, 0, 0};
};

struct Workbook {
  std::vector<Sheet> sheets;
  StyleRegistry styles;
  DocumentProperties properties;
  std::size_t activeSheet = 0;

  // The reference lasts until the next sheet is added.
  Sheet& addSheet(std::string name);
};

}  // namespace moasem::xlsx
