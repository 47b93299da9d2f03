#include "base/csv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "base/text.h"

namespace moasem {
namespace {

constexpr std::array<char, 6> kCandidates = {',', '\t', '|', ';', '\x1e', '\x1f'};
constexpr std::size_t kGuessLines = 10;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view withoutBom(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  return text;
}

// Moves past one line end (LF, CRLF or CR) at `pos`, if there is one.
std::size_t skipLineEnd(std::string_view text, std::size_t pos) {
  if (pos < text.size() && text[pos] == '\r') {
    ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  } else if (pos < text.size() && text[pos] == '\n') {
    ++pos;
  }
  return pos;
}

// Counts, for one line starting at `pos`, how often each candidate occurs
// outside quoted fields, and returns the position after the line. The field
// boundaries are not known yet, so a quote opens a quoted field when it
// starts the line or follows any candidate.
std::size_t countLine(std::string_view text, std::size_t pos, std::array<std::size_t, kCandidates.size()>& counts) {
  bool atFieldStart = true;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '\r' || c == '\n') return skipLineEnd(text, pos);
    if (c == '"' && atFieldStart) {
      for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != '"') continue;
        if (pos + 1 < text.size() && text[pos + 1] == '"') {
          ++pos;
          continue;
        }
        break;
      }
      pos = std::min(pos + 1, text.size());  // past the closing quote, if any
      atFieldStart = false;
      continue;
    }
    atFieldStart = false;
    for (std::size_t k = 0; k < kCandidates.size(); ++k) {
      if (c == kCandidates[k]) {
        ++counts[k];
        atFieldStart = true;
      }
    }
    ++pos;
  }
  return pos;
}

// Line feeds in the text, found with memchr (a plain count goes byte by byte).
std::size_t lineFeeds(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) {
    const void* found = std::memchr(text.data() + pos, '\n', text.size() - pos);
    if (!found) break;
    pos = static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) + 1;
  }
  return count;
}

// Table of the bytes that end an unquoted field, for one delimiter.
struct FieldEnds {
  explicit FieldEnds(char delimiter) {
    ends[static_cast<unsigned char>(delimiter)] = true;
    ends['\r'] = true;
    ends['\n'] = true;
  }
  bool operator()(char c) const { return ends[static_cast<unsigned char>(c)]; }
  std::array<bool, 256> ends{};
};

// True when trimming cannot change the cell: it begins and ends with a
// printable ASCII character (the common case, checked before trimView).
bool plainEnds(std::string_view cell) {
  const auto first = static_cast<unsigned char>(cell.front()), last = static_cast<unsigned char>(cell.back());
  return first > 0x20 && first < 0x7F && last > 0x20 && last < 0x7F;
}

}  // namespace

namespace {

constexpr std::size_t kMaxTableBytes = 0xFFFFFFFFu;

}  // namespace

CsvCellsWriter::CsvCellsWriter(std::string_view source) {
  if (source.size() > kMaxTableBytes) throw std::bad_alloc();
  table_.bytes_.assign(source.begin(), source.end());
  table_.sourceSize_ = source.size();
}

void CsvCellsWriter::reserve(std::size_t rows, std::size_t cells) {
  table_.rowStarts_.reserve(rows + 1);
  table_.cells_.reserve(cells);
}

CsvCells CsvCellsWriter::done() {
  const auto& starts = table_.rowStarts_;
  table_.rows_.reserve(starts.size() - 1);
  for (std::size_t r = 0; r + 1 < starts.size(); ++r)
    table_.rows_.emplace_back(table_.bytes_.data(), table_.cells_.data() + starts[r], starts[r + 1] - starts[r]);
  table_.rowStarts_ = {0};
  return std::move(table_);
}

void CsvCellsWriter::addOwnCell(std::string_view bytes) {
  const std::size_t offset = table_.bytes_.size();
  if (bytes.size() > kMaxTableBytes - offset) throw std::bad_alloc();
  table_.bytes_.insert(table_.bytes_.end(), bytes.begin(), bytes.end());
  table_.cells_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(bytes.size())});
}

namespace {

class CsvParser {
 public:
  CsvParser(std::string_view text, const CsvReadOptions& options)
      : text_(text),
        options_(options),
        delimiter_(options.delimiter ? options.delimiter : guessCsvDelimiter(text)),
        fieldEnds_(delimiter_),
        out_(text) {}

  CsvCells parse() {
    // One row per line at most (quoted line breaks aside): no regrowth.
    const std::size_t lines = lineFeeds(text_) + 1;
    // The first line's cells, counted before it is read: one very wide line
    // is not grown into by doubling.
    const std::size_t firstLineEnd = std::min(text_.find('\n'), text_.size());
    out_.reserve(lines, std::count(text_.data(), text_.data() + firstLineEnd, delimiter_) + 1);
    bool reserved = false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\r' || c == '\n') {
        pos_ = skipLineEnd(text_, pos_);
        if (!options_.skipEmptyLines) {
          out_.addSourceCell(0, 0);
          out_.endRow();
        }
        continue;
      }
      for (;;) {
        readCell();
        if (pos_ < text_.size() && text_[pos_] == delimiter_) {
          ++pos_;
          continue;
        }
        break;
      }
      pos_ = skipLineEnd(text_, pos_);
      out_.endRow();
      if (!reserved) {
        // The first line's width for every line; a cell takes a byte at least.
        out_.reserve(lines, std::min(out_.cellCount() * lines, text_.size() + 1));
        reserved = true;
      }
    }
    return out_.done();
  }

 private:
  // Eight bytes a step: a byte equal to the delimiter, CR or LF zeroes its
  // byte of one of the three XORs, and the lowest such byte is found exactly.
  std::size_t unquotedEnd(std::size_t from) const {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const auto zeroBytes = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    const std::uint64_t delimiters = kOnes * static_cast<unsigned char>(delimiter_);
    while (from + 8 <= text_.size()) {
      std::uint64_t word;
      std::memcpy(&word, text_.data() + from, 8);
      const std::uint64_t ends = zeroBytes(word ^ delimiters) | zeroBytes(word ^ (kOnes * '\r')) | zeroBytes(word ^ (kOnes * '\n'));
      if (ends) return from + static_cast<std::size_t>(std::countr_zero(ends) / 8);
      from += 8;
    }
    while (from < text_.size() && !fieldEnds_(text_[from])) ++from;
    return from;
  }

  // The cell `text_[offset, offset + size)`, trimmed when asked.
  void addPiece(std::size_t offset, std::size_t size) {
    if (options_.trimCells && size > 0) {
      const std::string_view piece = text_.substr(offset, size);
      if (!plainEnds(piece)) {
        const std::string_view trimmed = trimView(piece);
        offset = trimmed.empty() ? offset : static_cast<std::size_t>(trimmed.data() - text_.data());
        size = trimmed.size();
      }
    }
    out_.addSourceCell(offset, size);
  }

  // One cell at pos_, leaving pos_ on the delimiter, the line end or the end.
  void readCell() {
    if (pos_ == text_.size() || text_[pos_] != '"') {
      const std::size_t end = unquotedEnd(pos_);
      addPiece(pos_, end - pos_);
      pos_ = end;
      return;
    }
    const std::size_t start = ++pos_;
    const std::size_t quote = text_.find('"', pos_);
    if (quote == std::string_view::npos) {  // unterminated: the rest is the cell
      addPiece(start, text_.size() - start);
      pos_ = text_.size();
      return;
    }
    const bool doubled = quote + 1 < text_.size() && text_[quote + 1] == '"';
    if (!doubled && unquotedEnd(quote + 1) == quote + 1) {  // nothing but the quoted text
      addPiece(start, quote - start);
      pos_ = quote + 1;
      return;
    }
    std::string cell;
    for (;;) {
      const std::size_t next = text_.find('"', pos_);
      if (next == std::string_view::npos) {
        cell.append(text_.substr(pos_));
        pos_ = text_.size();
        break;
      }
      cell.append(text_.substr(pos_, next - pos_));
      pos_ = next + 1;
      if (pos_ < text_.size() && text_[pos_] == '"') {
        cell.push_back('"');
        ++pos_;
        continue;
      }
      break;
    }
    // Anything between the closing quote and the delimiter is kept as written.
    const std::size_t end = unquotedEnd(pos_);
    cell.append(text_.substr(pos_, end - pos_));
    pos_ = end;
    out_.addOwnCell(options_.trimCells ? trimView(cell) : std::string_view(cell));
  }

  std::string_view text_;
  const CsvReadOptions& options_;
  char delimiter_;
  FieldEnds fieldEnds_;
  CsvCellsWriter out_;
  std::size_t pos_ = 0;
};

// Bytes that make a writer cell need quotes whatever the delimiter: a quote,
// a line break, and every delimiter a reader might guess.
constexpr std::array<bool, 256> kQuoteBytes = [] {
  std::array<bool, 256> bytes{};
  bytes['"'] = bytes['\r'] = bytes['\n'] = true;
  for (char d : kCandidates) bytes[static_cast<unsigned char>(d)] = true;
  return bytes;
}();

// A writer cell needs quotes when reading it back could differ: it holds one
// of the bytes above or the delimiter, or it begins or ends with space that
// trimming would remove.
bool needsQuotes(std::string_view cell, char delimiter) {
  if (cell.empty()) return false;
  for (char c : cell)
    if (kQuoteBytes[static_cast<unsigned char>(c)] || c == delimiter) return true;
  return trimView(cell).size() != cell.size();
}

void appendCell(std::string& out, std::string_view cell, char delimiter) {
  if (!needsQuotes(cell, delimiter)) {
    out.append(cell);
    return;
  }
  out.push_back('"');
  for (char c : cell) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

// Delimiter guess. The first ten non-empty lines (a quoted line break does
// not end a line) are scanned; for each candidate, in the order
// ',' '\t' '|' ';' '\x1e' '\x1f', its occurrences outside quotes are counted
// per line. A candidate's score is the number of lines sharing its most
// frequent non-zero count (a larger count wins a tie between counts). The
// highest score wins; between equal scores the larger per-line count wins
// (more columns: a tab file whose amounts read "1,000" stays a tab file),
// then the earlier candidate. No candidate on any line: comma.
char guessCsvDelimiter(std::string_view text) {
  text = withoutBom(text);
  std::array<std::array<std::size_t, kCandidates.size()>, kGuessLines> lineCounts{};
  std::size_t lines = 0;
  std::size_t pos = 0;
  while (pos < text.size() && lines < kGuessLines) {
    if (text[pos] == '\r' || text[pos] == '\n') {
      pos = skipLineEnd(text, pos);
      continue;
    }
    pos = countLine(text, pos, lineCounts[lines]);
    ++lines;
  }

  char best = ',';
  std::size_t bestLines = 0;
  std::size_t bestCount = 0;
  for (std::size_t k = 0; k < kCandidates.size(); ++k) {
    std::size_t modeLines = 0;
    std::size_t modeCount = 0;
    for (std::size_t i = 0; i < lines; ++i) {
      const std::size_t count = lineCounts[i][k];
      if (count == 0) continue;
      std::size_t same = 0;
      for (std::size_t j = 0; j < lines; ++j) same += lineCounts[j][k] == count;
      if (same > modeLines || (same == modeLines && count > modeCount)) {
        modeLines = same;
        modeCount = count;
      }
    }
    if (modeLines > bestLines || (modeLines == bestLines && modeLines > 0 && modeCount > bestCount)) {
      best = kCandidates[k];
      bestLines = modeLines;
      bestCount = modeCount;
    }
  }
  return best;
}

CsvCells parseCsvCells(std::string_view text, const CsvReadOptions& options) { return CsvParser(withoutBom(text), options).parse(); }

CsvTable parseCsv(std::string_view text, const CsvReadOptions& options) { return parseCsvCells(text, options).toTable(); }

bool CsvRowView::operator==(const CsvRowView& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

CsvTable CsvCells::toTable() const {
  CsvTable table;
  table.reserve(rowCount());
  for (std::size_t r = 0; r < rowCount(); ++r) table.push_back(row(r).strings());
  return table;
}

CsvCells CsvCells::fromTable(const CsvTable& rows) {
  CsvCellsWriter out;
  for (const auto& row : rows) {
    for (const auto& cell : row) out.addOwnCell(cell);
    out.endRow();
  }
  return out.done();
}

namespace {

template <class Rows>
std::string writeRows(const Rows& rows, const CsvWriteOptions& options) {
  const std::string_view lineEnd = options.lineEnd ? options.lineEnd : "\n";
  std::size_t size = options.byteOrderMark ? kUtf8Bom.size() : 0;
  for (const auto& row : rows) {
    size += lineEnd.size() + row.size();
    for (const auto& cell : row) size += cell.size() + 2;
  }
  std::string out;
  out.reserve(size);
  if (options.byteOrderMark) out.append(kUtf8Bom);
  for (const auto& row : rows) {
    // A lone empty cell would write an empty line, which readers skip.
    if (row.size() == 1 && row[0].empty()) {
      out.append("\"\"");
    } else {
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) out.push_back(options.delimiter);
        appendCell(out, row[i], options.delimiter);
      }
    }
    out.append(lineEnd);
  }
  return out;
}

}  // namespace

std::string writeCsv(const CsvTable& rows, const CsvWriteOptions& options) { return writeRows(rows, options); }

std::string writeCsv(const CsvCells& table, const CsvWriteOptions& options) {
  std::vector<CsvRowView> rows;
  rows.reserve(table.rowCount());
  for (std::size_t r = 0; r < table.rowCount(); ++r) rows.push_back(table.row(r));
  return writeRows(rows, options);
}

}  // namespace moasem
