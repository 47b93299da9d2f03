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

ZipWriter::ZipWriter(ZipTimestamp t) {
  bool valid = t.year >= 1980 && t.year <= 2107 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
               t.day <= 31 && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
               t.second >= 0 && t.second <= 59;
  if (!valid) throw std::invalid_argument("ZIP timestamp out of range");
  dosDate_ = static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
  dosTime_ = static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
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
  std::uint64_t end = out_.size() + headerSize + stored.size();
  // The central directory must also start below 4 GiB.
  if (end >= kMaxOffset) throw std::invalid_argument("ZIP archive over 4 GiB");

  CentralRecord rec{std::string(name), methodCode, crc32(data), static_cast<std::uint32_t>(stored.size()),
                    static_cast<std::uint32_t>(data.size()), static_cast<std::uint32_t>(out_.size())};
  put32(out_, 0x04034b50);
  put16(out_, versionNeeded(methodCode));
  put16(out_, kUtf8NameFlag);
  put16(out_, methodCode);
  put16(out_, dosTime_);
  put16(out_, dosDate_);
  put32(out_, rec.crc);
  put32(out_, rec.compressedSize);
  put32(out_, rec.uncompressedSize);
  put16(out_, static_cast<std::uint16_t>(name.size()));
  put16(out_, 0);  // no extra field
  putText(out_, name);
  out_.insert(out_.end(), stored.begin(), stored.end());

  names_.emplace(name);
  central_.push_back(std::move(rec));
}

Bytes ZipWriter::finish() {
  if (finished_) throw std::logic_error("ZipWriter finished twice");
  finished_ = true;
  std::uint64_t directoryOffset = out_.size();
  for (const auto& rec : central_) {
    put32(out_, 0x02014b50);
    put16(out_, 20);  // made by: MS-DOS attributes, ZIP format version 2.0
    put16(out_, versionNeeded(rec.method));
    put16(out_, kUtf8NameFlag);
    put16(out_, rec.method);
    put16(out_, dosTime_);
    put16(out_, dosDate_);
    put32(out_, rec.crc);
    put32(out_, rec.compressedSize);
    put32(out_, rec.uncompressedSize);
    put16(out_, static_cast<std::uint16_t>(rec.name.size()));
    put16(out_, 0);  // extra field
    put16(out_, 0);  // comment
    put16(out_, 0);  // disk number
    put16(out_, 0);  // internal attributes
    put32(out_, 0);  // external attributes
    put32(out_, rec.localHeaderOffset);
    putText(out_, rec.name);
  }
  std::uint64_t directorySize = out_.size() - directoryOffset;
  if (out_.size() >= kMaxOffset) throw std::invalid_argument("ZIP archive over 4 GiB");
  put32(out_, 0x06054b50);
  put16(out_, 0);
  put16(out_, 0);
  put16(out_, static_cast<std::uint16_t>(central_.size()));
  put16(out_, static_cast<std::uint16_t>(central_.size()));
  put32(out_, static_cast<std::uint32_t>(directorySize));
  put32(out_, static_cast<std::uint32_t>(directoryOffset));
  put16(out_, 0);  // comment length
  return std::move(out_);
}

}  // namespace moasem
