#pragma once
// CSV reading with delimiter guessing, and writing that the reader reads back
// cell for cell.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace moasem {

using CsvRow = std::vector<std::string>;
using CsvTable = std::vector<CsvRow>;

// Where a cell's bytes sit in its table's buffer. Thirty-two bits each: a
// table holds a span per cell (millions for a large file, one per empty
// cell), and its buffer is held below 4 GiB (std::bad_alloc beyond).
struct CsvCellSpan {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

// One row of a CsvCells table: views of its cells, valid while the table lives.
class CsvRowView {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    iterator() = default;
    iterator(const char* bytes, const CsvCellSpan* cell) : bytes_(bytes), cell_(cell) {}
    std::string_view operator*() const { return {bytes_ + cell_->offset, cell_->size}; }
    iterator& operator++() {
      ++cell_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++cell_;
      return before;
    }
    bool operator==(const iterator& o) const { return cell_ == o.cell_; }

   private:
    const char* bytes_ = nullptr;
    const CsvCellSpan* cell_ = nullptr;
  };

  CsvRowView() = default;
  CsvRowView(const char* bytes, const CsvCellSpan* cells, std::size_t size) : bytes_(bytes), cells_(cells), size_(size) {}
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view operator[](std::size_t i) const { return {bytes_ + cells_[i].offset, cells_[i].size}; }
  iterator begin() const { return {bytes_, cells_}; }
  iterator end() const { return {bytes_, cells_ + size_}; }
  CsvRow strings() const { return CsvRow(begin(), end()); }
  bool operator==(const CsvRowView& o) const;

 private:
  const char* bytes_ = nullptr;
  const CsvCellSpan* cells_ = nullptr;
  std::size_t size_ = 0;
};

// A parsed table held as one buffer (the text read, then the few cells that
// differ from their place in it: quoted cells with doubled quotes or text
// after the closing quote) and one span per cell, so that reading a large
// file allocates a handful of times instead of once per cell. Row views stay
// valid when the table is moved (it is never copied).
class CsvCells {
 public:
  CsvCells() = default;
  CsvCells(CsvCells&&) = default;
  CsvCells& operator=(CsvCells&&) = default;
  CsvCells(const CsvCells&) = delete;
  CsvCells& operator=(const CsvCells&) = delete;

  std::size_t rowCount() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const CsvRowView& row(std::size_t r) const { return rows_[r]; }
  // The text the table was parsed from (without a UTF-8 byte-order mark).
  std::string_view source() const { return {bytes_.data(), sourceSize_}; }
  CsvTable toTable() const;
  static CsvCells fromTable(const CsvTable& rows);

 private:
  friend class CsvCellsWriter;
  std::vector<char> bytes_;
  std::size_t sourceSize_ = 0;
  std::vector<CsvCellSpan> cells_;
  std::vector<std::size_t> rowStarts_{0};
  std::vector<CsvRowView> rows_;  // made once the cells are all in
};

// Fills a CsvCells table row by row: cells are pieces of the source text
// given first, or bytes of their own.
class CsvCellsWriter {
 public:
  explicit CsvCellsWriter(std::string_view source = {});
  void reserve(std::size_t rows, std::size_t cells);
  // `offset + size` lies within the source, which is below 4 GiB.
  void addSourceCell(std::size_t offset, std::size_t size) {
    table_.cells_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size)});
  }
  void addOwnCell(std::string_view bytes);
  void endRow() { table_.rowStarts_.push_back(table_.cells_.size()); }
  std::size_t cellCount() const { return table_.cells_.size(); }
  CsvCells done();

 private:
  CsvCells table_;
};

struct CsvReadOptions {
  // 0 = guess from the first ten lines among ',', '\t', '|', ';', '\x1e',
  // '\x1f' (comma when none fits).
  char delimiter = 0;
  bool skipEmptyLines = true;  // a line with no characters at all
  bool trimCells = false;
};

// Quoted fields may hold delimiters, newlines and doubled quotes. Accepts
// LF, CRLF and CR line ends. Throws nothing but std::bad_alloc (also for a
// text of 4 GiB or more).
CsvTable parseCsv(std::string_view text, const CsvReadOptions& options = {});
// The same reading, as one compact table.
CsvCells parseCsvCells(std::string_view text, const CsvReadOptions& options = {});
char guessCsvDelimiter(std::string_view text);

struct CsvWriteOptions {
  char delimiter = ',';
  const char* lineEnd = "\n";
  bool byteOrderMark = false;  // UTF-8 BOM, for spreadsheet programs
};

// Quotes a cell when it holds the delimiter, a quote, CR or LF, or begins or
// ends with white space.
std::string writeCsv(const CsvTable& rows, const CsvWriteOptions& options = {});
std::string writeCsv(const CsvCells& table, const CsvWriteOptions& options = {});

}  // namespace moasem
