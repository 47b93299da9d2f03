/*
 * Writes a ZIP archive front to back. An entry's CRC and sizes are worked out first, since the
 * local header in front of the data states them; then header and data go either to a sink or onto
 * a list of pieces. The running count in written_ supplies the offset of each local header, so it
 * must grow by exactly what is passed on, and only after the header is made. Finishing turns the
 * records kept along the way into the central directory and closes the writer.
 */
#include "base/zip_writer.h"

#include <limits>
#include <stdexcept>

#include "base/text.h"
#include "base/user_error.h"
#include "base/zip_reader.h"

namespace moasem {
namespace {

constexpr std::uint16_t kUtf8NameFlag = 1u << 11;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFFull;
constexpr std::size_t kMaxEntries = 0xFFFF;
// Without the 64-bit extension a ZIP stops at 4 GiB: the files of a season
// that large are a user's to split, not a fault.
constexpr std::string_view kZipTooLargeMessage = "만들 파일이 4GB를 넘어 ZIP 하나에 담을 수 없어요. 기간이나 BJ를 나눠 받아 주세요";

void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

std::uint16_t versionNeeded(std::uint16_t method) { return method == kMethodDeflated ? 20 : 10; }

}  // namespace

ZipWriter::ZipWriter(ZipTimestamp t, ZipSink sink) : sink_(std::move(sink)) {
  bool valid = t.year >= 1980 && t.year <= 2107 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour <= 23 &&
               t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
  if (!valid) throw std::invalid_argument("ZIP timestamp out of range");
  // Packs years since 1980, month and day into 7, 4 and 5 bits: 2024-03-15 gives 44, 3 and 15, or
  // 0x586F. The time below halves the seconds, so 31 is stored as 15 and reads back as 30.
  dosDate_ = static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
  dosTime_ = static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
}

ZipWriter::ZipWriter(ZipTimestamp t) : ZipWriter(t, nullptr) {}

std::size_t BytePieces::size() const {
  std::size_t n = 0;
  for (const auto& piece : pieces) n += piece.size();
  return n;
}

Bytes BytePieces::joined() {
  Bytes out;
  out.reserve(size());
  for (auto& piece : pieces) {
    out.insert(out.end(), piece.begin(), piece.end());
    // Swapping with an empty string gives the piece's memory back at once; clear() would normally
    // keep the capacity.
    std::string().swap(piece);
  }
  pieces.clear();
  crcs.clear();
  return out;
}

namespace {

ByteView viewOf(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

// Spare capacity would stay allocated as long as the piece is kept.
std::string withoutSpare(std::string&& text) {
  // Shrinking may cost a copy, so small waste is left alone: a 1,000-byte text may keep up to 125
  // + 64 = 189 spare bytes.
  if (text.capacity() - text.size() > text.size() / 8 + 64) text.shrink_to_fit();
  return std::move(text);
}

}  // namespace

void ZipWriter::emit(std::string header, ByteView data) {
  written_ += header.size() + data.size();
  if (sink_) {
    sink_(viewOf(header));
    if (!data.empty()) sink_(data);
    return;
  }
  // Header and data share one piece, because the view's bytes belong to the caller and have to be
  // copied anyway. The joined piece has no known CRC.
  header.reserve(header.size() + data.size());
  header.append(reinterpret_cast<const char*>(data.data()), data.size());
  pieces_.push_back(std::move(header));
  pieceCrcs_.emplace_back();
}

void ZipWriter::emit(std::string header, std::string&& data, std::uint32_t crc) {
  written_ += header.size() + data.size();
  if (sink_) {
    sink_(viewOf(header));
    if (!data.empty()) sink_(viewOf(data));
    std::string().swap(data);
    return;
  }
  pieces_.push_back(std::move(header));
  // pieceCrcs_ must grow in step with pieces_, or a CRC would be matched to the wrong piece.
  pieceCrcs_.emplace_back();
  if (!data.empty()) {
    pieces_.push_back(withoutSpare(std::move(data)));
    pieceCrcs_.push_back({true, crc});
  }
}

void ZipWriter::add(std::string_view name, std::string_view text, ZipMethod method) { add(name, viewOf(text), method); }

void ZipWriter::add(std::string_view name, std::string&& text, ZipMethod method) {
  if (method != ZipMethod::Stored) {
    add(name, viewOf(text), method);
    return;
  }
  const std::uint32_t crc = crc32(viewOf(text));
  // The text is moved only after this call, so if the entry is refused the caller's text is still
  // intact.
  std::string header = startEntry(name, kMethodStored, crc, text.size(), text.size());
  emit(std::move(header), std::move(text), crc);
}

void ZipWriter::addStored(std::string_view name, BytePieces data) {
  std::uint32_t crc = 0;
  // The header comes before the data, so the CRC over all pieces is needed before the first is
  // passed on. A known piece CRC is merged in using the piece's length; other pieces are read to
  // continue the running value.
  for (std::size_t i = 0; i < data.pieces.size(); ++i) {
    const std::string& piece = data.pieces[i];
    if (i < data.crcs.size() && data.crcs[i].known) crc = crc32Combine(crc, data.crcs[i].crc, piece.size());
    else crc = crc32(viewOf(piece), crc);
  }
  const std::uint64_t size = data.size();
  std::string header = startEntry(name, kMethodStored, crc, size, size);
  // Counted only after startEntry(), which records the old written_ as this entry's offset.
  written_ += header.size();
  if (sink_) sink_(viewOf(header));
  else {
    pieces_.push_back(std::move(header));
    pieceCrcs_.emplace_back();
  }
  for (std::size_t i = 0; i < data.pieces.size(); ++i) {
    std::string& piece = data.pieces[i];
    if (piece.empty()) continue;
    written_ += piece.size();
    if (sink_) {
      sink_(viewOf(piece));
      std::string().swap(piece);
    } else {
      pieces_.push_back(std::move(piece));
      // The known CRC travels with its piece, so an archive that later holds this one can use it
      // too.
      pieceCrcs_.push_back(i < data.crcs.size() ? data.crcs[i] : BytePieces::KnownCrc{});
    }
  }
}

void ZipWriter::add(std::string_view name, ByteView data, ZipMethod method) {
  // Declared outside the branch because stored becomes a view into it and is used until emit().
  Bytes deflated;
  ByteView stored = data;
  std::uint16_t methodCode = kMethodStored;
  if (method == ZipMethod::Deflated) {
    deflated = services().compression->deflateRaw(data);
    stored = deflated;
    methodCode = kMethodDeflated;
  }
  std::string header = startEntry(name, methodCode, crc32(data), stored.size(), data.size());
  emit(std::move(header), stored);
}

std::string ZipWriter::startEntry(std::string_view name, std::uint16_t methodCode, std::uint32_t crc, std::uint64_t storedSize, std::uint64_t size) {
  // The checks come before names_ and central_ change, so a refused entry leaves no record behind.
  if (finished_) throw std::logic_error("ZipWriter used after finish()");
  if (name.empty() || name.size() > 0xFFFF) throw std::invalid_argument("ZIP entry name empty or too long");
  if (!isValidUtf8(name)) throw std::invalid_argument("ZIP entry name is not UTF-8");
  if (names_.count(name)) throw std::invalid_argument("ZIP entry name used twice: " + std::string(name));
  if (central_.size() >= kMaxEntries) throw std::invalid_argument("too many ZIP entries");
  // 0xFFFFFFFF itself is refused, because in a 32-bit size or offset field it marks a ZIP64 value.
  if (size >= kMaxOffset) throw UserError(std::string(kZipTooLargeMessage));
  std::uint64_t headerSize = 30 + name.size();
  // A first entry named a.txt with 100 stored bytes ends at 30 + 5 + 100 = 135, the offset of the
  // next one. Keeping end below the limit also makes the 32-bit casts in the record lossless.
  std::uint64_t end = written_ + headerSize + storedSize;
  // The central directory must also start below 4 GiB.
  if (end >= kMaxOffset) throw UserError(std::string(kZipTooLargeMessage));

  CentralRecord rec{std::string(name),
                    methodCode,
                    crc,
                    static_cast<std::uint32_t>(storedSize),
                    static_cast<std::uint32_t>(size),
                    static_cast<std::uint32_t>(written_)};
  std::string header;
  header.reserve(headerSize);
  put32(header, 0x04034b50);
  put16(header, versionNeeded(methodCode));
  put16(header, kUtf8NameFlag);
  put16(header, methodCode);
  put16(header, dosTime_);
  put16(header, dosDate_);
  put32(header, rec.crc);
  put32(header, rec.compressedSize);
  put32(header, rec.uncompressedSize);
  put16(header, static_cast<std::uint16_t>(name.size()));
  put16(header, 0);  // no extra field
  header.append(name);

  names_.emplace(name);
  central_.push_back(std::move(rec));
  return header;
}

BytePieces ZipWriter::finishPieces() {
  if (finished_) throw std::logic_error("ZipWriter finished twice");
  // Set before the directory is built, so a failure below cannot be followed by a second attempt.
  finished_ = true;
  std::uint64_t directoryOffset = written_;
  std::size_t directoryBytes = 22;
  for (const auto& rec : central_) directoryBytes += 46 + rec.name.size();
  std::string dir;
  dir.reserve(directoryBytes);
  for (const auto& rec : central_) {
    put32(dir, 0x02014b50);
    put16(dir, 20);  // made by: MS-DOS attributes, ZIP format version 2.0
    put16(dir, versionNeeded(rec.method));
    put16(dir, kUtf8NameFlag);
    put16(dir, rec.method);
    put16(dir, dosTime_);
    put16(dir, dosDate_);
    put32(dir, rec.crc);
    put32(dir, rec.compressedSize);
    put32(dir, rec.uncompressedSize);
    put16(dir, static_cast<std::uint16_t>(rec.name.size()));
    put16(dir, 0);  // extra field
    put16(dir, 0);  // comment
    put16(dir, 0);  // disk number
    put16(dir, 0);  // internal attributes
    put32(dir, 0);  // external attributes
    put32(dir, rec.localHeaderOffset);
    dir.append(rec.name);
  }
  // Taken before the end record is appended, since the size field covers only the entry headers.
  std::uint64_t directorySize = dir.size();
  if (directoryOffset + directorySize >= kMaxOffset) throw UserError(std::string(kZipTooLargeMessage));
  put32(dir, 0x06054b50);
  put16(dir, 0);
  put16(dir, 0);
  // Written twice: the entries on this disk and those in the whole archive, equal for a
  // single-disk file.
  put16(dir, static_cast<std::uint16_t>(central_.size()));
  put16(dir, static_cast<std::uint16_t>(central_.size()));
  put32(dir, static_cast<std::uint32_t>(directorySize));
  put32(dir, static_cast<std::uint32_t>(directoryOffset));
  put16(dir, 0);  // comment length
  if (sink_) {
    sink_(viewOf(dir));
    return {};
  }
  pieces_.push_back(std::move(dir));
  pieceCrcs_.emplace_back();
  BytePieces out{std::move(pieces_), std::move(pieceCrcs_)};
  pieces_.clear();
  pieceCrcs_.clear();
  return out;
}

Bytes ZipWriter::finish() {
  bool toSink = static_cast<bool>(sink_);
  BytePieces pieces = finishPieces();
  if (toSink) return {};
  return pieces.joined();
}

}  // namespace moasem
