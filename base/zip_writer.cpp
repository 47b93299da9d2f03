#include "base/zip_writer.h"

#include <limits>
#include <stdexcept>

#include "base/text.h"
#include "base/zip_reader.h"

namespace moasem {
namespace {

constexpr std::uint16_t kUtf8NameFlag = 1u << 11;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFFull;
constexpr std::size_t kMaxEntries = 0xFFFF;

void put16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

std::uint16_t versionNeeded(std::uint16_t method) { return method == kMethodDeflated ? 20 : 10; }

}  // namespace

ZipWriter::ZipWriter(ZipTimestamp t, ZipSink sink) : sink_(std::move(sink)) {
  bool valid = t.year >= 1980 && t.year <= 2107 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
               t.day <= 31 && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
               t.second >= 0 && t.second <= 59;
  if (!valid) throw std::invalid_argument("ZIP timestamp out of range");
  dosDate_ = static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
  dosTime_ = static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
}

ZipWriter::ZipWriter(ZipTimestamp t) : ZipWriter(t, nullptr) {}

void ZipWriter::emit(ByteView header, ByteView data) {
  written_ += header.size() + data.size();
  if (sink_) {
    sink_(header);
    if (!data.empty()) sink_(data);
    return;
  }
  Bytes piece;
  piece.reserve(header.size() + data.size());
  piece.insert(piece.end(), header.begin(), header.end());
  piece.insert(piece.end(), data.begin(), data.end());
  pieces_.push_back(std::move(piece));
}

void ZipWriter::add(std::string_view name, std::string_view text, ZipMethod method) {
  add(name, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), method);
}

void ZipWriter::add(std::string_view name, ByteView data, ZipMethod method) {
  if (finished_) throw std::logic_error("ZipWriter used after finish()");
  if (name.empty() || name.size() > 0xFFFF) throw std::invalid_argument("ZIP entry name empty or too long");
  if (!isValidUtf8(name)) throw std::invalid_argument("ZIP entry name is not UTF-8");
  if (names_.count(name)) throw std::invalid_argument("ZIP entry name used twice: " + std::string(name));
  if (central_.size() >= kMaxEntries) throw std::invalid_argument("too many ZIP entries");
  if (data.size() >= kMaxOffset) throw std::invalid_argument("ZIP entry over 4 GiB");

  Bytes deflated;
  ByteView stored = data;
  std::uint16_t methodCode = kMethodStored;
  if (method == ZipMethod::Deflated) {
    deflated = services().compression->deflateRaw(data);
    stored = deflated;
    methodCode = kMethodDeflated;
  }
  std::uint64_t headerSize = 30 + name.size();
  std::uint64_t end = written_ + headerSize + stored.size();
  // The central directory must also start below 4 GiB.
  if (end >= kMaxOffset) throw std::invalid_argument("ZIP archive over 4 GiB");

  CentralRecord rec{std::string(name), methodCode, crc32(data), static_cast<std::uint32_t>(stored.size()),
                    static_cast<std::uint32_t>(data.size()), static_cast<std::uint32_t>(written_)};
  Bytes header;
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
  putText(header, name);
  emit(header, stored);

  names_.emplace(name);
  central_.push_back(std::move(rec));
}

Bytes ZipWriter::finish() {
  if (finished_) throw std::logic_error("ZipWriter finished twice");
  finished_ = true;
  std::uint64_t directoryOffset = written_;
  std::size_t directoryBytes = 22;
  for (const auto& rec : central_) directoryBytes += 46 + rec.name.size();
  Bytes dir;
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
    putText(dir, rec.name);
  }
  std::uint64_t directorySize = dir.size();
  if (directoryOffset + directorySize >= kMaxOffset) throw std::invalid_argument("ZIP archive over 4 GiB");
  put32(dir, 0x06054b50);
  put16(dir, 0);
  put16(dir, 0);
  put16(dir, static_cast<std::uint16_t>(central_.size()));
  put16(dir, static_cast<std::uint16_t>(central_.size()));
  put32(dir, static_cast<std::uint32_t>(directorySize));
  put32(dir, static_cast<std::uint32_t>(directoryOffset));
  put16(dir, 0);  // comment length
  if (sink_) {
    sink_(dir);
    return {};
  }
  if (pieces_.empty()) return dir;
  Bytes out;
  out.reserve(static_cast<std::size_t>(written_) + dir.size());
  for (auto& piece : pieces_) {
    out.insert(out.end(), piece.begin(), piece.end());
    Bytes().swap(piece);
  }
  out.insert(out.end(), dir.begin(), dir.end());
  return out;
}

}  // namespace moasem
