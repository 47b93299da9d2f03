/*
 * Opens a ZIP archive held in memory by working back from its end: the end record locates the
 * central directory, whose headers become a list of entries. The constructor does all of that, so
 * nothing is inflated until an entry is asked for. Reading one goes to its local header, slices
 * out the raw bytes, unpacks them and compares the result with what the directory declared. The
 * reader keeps only a view of the archive, so the caller's buffer must stay alive meanwhile.
 */
#include "base/zip_reader.h"

#include <algorithm>

namespace moasem {
namespace {

constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint32_t kZip64EndLocator = 0x07064b50;
constexpr std::uint32_t kZip64End = 0x06064b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kMaxCommentSize = 0xFFFF;

// Little-endian reads over a bounded view; every access is range-checked so
// a lying offset ends in a ZipError instead of a read past the buffer.
class Cursor {
 public:
  explicit Cursor(ByteView data) : data_(data) {}
  // Subtracting from the size, instead of adding offset and length, keeps huge 64-bit values from
  // wrapping round and passing. With 100 bytes, offset 90 and length 20 fail because 20 > 10.
  bool has(std::uint64_t offset, std::uint64_t length) const { return offset <= data_.size() && length <= data_.size() - offset; }
  void require(std::uint64_t offset, std::uint64_t length, const char* what) const {
    if (!has(offset, length)) throw ZipError(std::string("truncated archive (") + what + ")");
  }
  std::uint16_t u16(std::uint64_t at) const {
    require(at, 2, "field");
    return std::uint16_t(data_[at] | data_[at + 1] << 8);
  }
  std::uint32_t u32(std::uint64_t at) const {
    require(at, 4, "field");
    // Bytes are widened before shifting; as a promoted int, a byte of 0x80 or more would run into
    // the sign bit at 24 places.
    return std::uint32_t(data_[at]) | std::uint32_t(data_[at + 1]) << 8 | std::uint32_t(data_[at + 2]) << 16 | std::uint32_t(data_[at + 3]) << 24;
  }
  std::uint64_t u64(std::uint64_t at) const { return std::uint64_t(u32(at)) | std::uint64_t(u32(at + 4)) << 32; }
  ByteView slice(std::uint64_t offset, std::uint64_t length, const char* what) const {
    require(offset, length, what);
    return data_.subspan(std::size_t(offset), std::size_t(length));
  }
  std::size_t size() const { return data_.size(); }

 private:
  ByteView data_;
};

std::size_t findEndRecord(const Cursor& in) {
  if (in.size() < kEndRecordSize) throw ZipError("not a ZIP archive (too short)");
  std::size_t last = in.size() - kEndRecordSize;
  std::size_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
  // Scans backwards, so the last record that fits wins. The decrement in the condition makes the
  // first position tried last, and lets the loop stop properly when first is 0.
  for (std::size_t at = last + 1; at-- > first;) {
    if (in.u32(at) != kEndOfCentralDirectory) continue;
    std::size_t commentLength = in.u16(at + 20);
    // The signature can occur by chance inside a comment, so a hit counts only if its own comment
    // fits in the data. Bytes left over after it are accepted.
    if (at + kEndRecordSize + commentLength <= in.size()) return at;
  }
  throw ZipError("not a ZIP archive (no end of central directory)");
}

struct Directory {
  std::uint64_t entryCount = 0;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
};

Directory readDirectoryLocation(const Cursor& in, std::size_t end) {
  Directory dir{in.u16(end + 10), in.u32(end + 12), in.u32(end + 16)};
  bool zip64 = dir.entryCount == 0xFFFF || dir.size == 0xFFFFFFFF || dir.offset == 0xFFFFFFFF;
  // The ZIP64 locator is 20 bytes long and sits directly before the end record. Without it the
  // plain values stand, so an archive of exactly 65,535 entries still opens.
  if (zip64 && end >= 20 && in.u32(end - 20) == kZip64EndLocator) {
    std::uint64_t record = in.u64(end - 20 + 8);
    in.require(record, 56, "ZIP64 end record");
    if (in.u32(record) != kZip64End) throw ZipError("bad ZIP64 end record");
    dir.entryCount = in.u64(record + 32);
    dir.size = in.u64(record + 40);
    dir.offset = in.u64(record + 48);
  }
  in.require(dir.offset, dir.size, "central directory");
  // An entry takes at least 46 bytes, so a 460-byte directory holds at most 10. This bounds the
  // count before the constructor reserves memory for it.
  if (dir.entryCount > dir.size / kCentralHeaderSize) throw ZipError("central directory too small for its entry count");
  return dir;
}

// Fills the fields the central header marks as 0xFFFFFFFF from the ZIP64
// extra block (tag 1), in the order the format fixes.
void applyZip64Extra(ByteView extra, ZipEntryInfo& e, bool wantUncompressed, bool wantCompressed, bool wantOffset) {
  Cursor in(extra);
  std::size_t at = 0;
  while (in.has(at, 4)) {
    std::uint16_t tag = in.u16(at);
    std::uint16_t length = in.u16(at + 2);
    std::size_t body = at + 4;
    if (!in.has(body, length)) break;
    if (tag == 1) {
      std::size_t p = body, stop = body + length;
      // The block holds only the marked fields, without gaps. If just the uncompressed size and
      // the offset are wanted, they are bytes 0–7 and 8–15 of the body.
      auto take = [&](std::uint64_t& field) {
        if (p + 8 > stop) throw ZipError("short ZIP64 extra field");
        field = in.u64(p);
        p += 8;
      };
      if (wantUncompressed) take(e.uncompressedSize);
      if (wantCompressed) take(e.compressedSize);
      if (wantOffset) take(e.localHeaderOffset);
      return;
    }
    at = body + length;
  }
  if (wantUncompressed || wantCompressed || wantOffset) throw ZipError("missing ZIP64 extra field");
}

void checkLimits(const std::vector<ZipEntryInfo>& entries, const ZipLimits& limits) {
  std::uint64_t total = 0;
  for (const auto& e : entries) {
    if (e.uncompressedSize > limits.maxTotalUncompressed || total + e.uncompressedSize > limits.maxTotalUncompressed)
      throw ZipError("archive inflates past " + std::to_string(limits.maxTotalUncompressed / (1024 * 1024)) + " MB");
    total += e.uncompressedSize;
    if (e.uncompressedSize == 0) continue;
    // Compare without dividing: uncompressed > ratio × compressed.
    unsigned __int128 allowed = (unsigned __int128)e.compressedSize * limits.maxRatio;
    // At a ratio of 1000, 10 compressed bytes allow 10,000 unpacked ones. The 128-bit product
    // cannot wrap, and a non-empty entry with no compressed bytes fails because it is allowed 0.
    if (e.uncompressedSize > allowed) throw ZipError("entry " + e.name + " has a compression ratio over " + std::to_string(limits.maxRatio) + ":1");
  }
}

}  // namespace

ZipReader::ZipReader(ByteView data, ZipLimits limits) : data_(data), limits_(limits) {
  Cursor in(data_);
  std::size_t end = findEndRecord(in);
  Directory dir = readDirectoryLocation(in, end);
  entries_.reserve(std::size_t(dir.entryCount));
  std::uint64_t at = dir.offset, stop = dir.offset + dir.size;
  for (std::uint64_t i = 0; i < dir.entryCount; ++i) {
    // Headers must fit the directory's declared range, not just the archive.
    if (at + kCentralHeaderSize > stop) throw ZipError("truncated central directory");
    if (in.u32(at) != kCentralHeader) throw ZipError("bad central directory entry");
    ZipEntryInfo e;
    std::uint16_t flags = in.u16(at + 8);
    e.method = in.u16(at + 10);
    e.crc32 = in.u32(at + 16);
    e.compressedSize = in.u32(at + 20);
    e.uncompressedSize = in.u32(at + 24);
    std::size_t nameLength = in.u16(at + 28), extraLength = in.u16(at + 30), commentLength = in.u16(at + 32);
    e.localHeaderOffset = in.u32(at + 42);
    // Bit 0 is traditional encryption, bit 6 strong encryption; method 99 is AES.
    e.encrypted = (flags & 0x0001) || (flags & 0x0040) || e.method == 99;
    std::uint64_t nameAt = at + kCentralHeaderSize;
    std::uint64_t next = nameAt + nameLength + extraLength + commentLength;
    if (next > stop) throw ZipError("truncated central directory");
    ByteView name = in.slice(nameAt, nameLength, "entry name");
    e.name.assign(name.begin(), name.end());
    applyZip64Extra(in.slice(nameAt + nameLength, extraLength, "extra field"), e, e.uncompressedSize == 0xFFFFFFFF, e.compressedSize == 0xFFFFFFFF,
                    e.localHeaderOffset == 0xFFFFFFFF);
    entries_.push_back(std::move(e));
    at = next;
  }
  // Runs last because it needs the final sizes, ZIP64 values included.
  checkLimits(entries_, limits_);
}

// Exact, case-sensitive match; among duplicate names the first in directory order wins. The
// pointer leads into entries_, so it must not outlive the reader.
const ZipEntryInfo* ZipReader::find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

Bytes ZipReader::read(const ZipEntryInfo& entry) const {
  if (entry.encrypted) throw ZipError("encrypted entry " + entry.name);
  if (entry.method != 0 && entry.method != 8) throw ZipError("unsupported compression method " + std::to_string(entry.method) + " in " + entry.name);
  if (entry.uncompressedSize > limits_.maxTotalUncompressed) throw ZipError("entry " + entry.name + " is too large");
  Cursor in(data_);
  std::uint64_t header = entry.localHeaderOffset;
  in.require(header, kLocalHeaderSize, "local header");
  if (in.u32(header) != kLocalHeader) throw ZipError("bad local header for " + entry.name);
  // The name and extra lengths come from the local header itself, since its extra field may differ
  // in length from the directory's. The data length comes from the directory entry.
  std::uint64_t dataAt = header + kLocalHeaderSize + in.u16(header + 26) + in.u16(header + 28);
  ByteView raw = in.slice(dataAt, entry.compressedSize, "entry data");

  Bytes out;
  std::size_t declared = std::size_t(entry.uncompressedSize);
  if (entry.method == 0) {
    if (entry.compressedSize != entry.uncompressedSize) throw ZipError("stored entry " + entry.name + " has mismatched sizes");
    out.assign(raw.begin(), raw.end());
  } else {
    const Compression& inflater = *services().compression;
    try {
      out = inflater.inflateRaw(raw, declared, declared);
    } catch (const std::exception& e) {
      throw ZipError("cannot inflate " + entry.name + ": " + e.what());
    }
    if (out.size() != declared) throw ZipError("entry " + entry.name + " has the wrong size");
  }
  // Covers stored and deflated entries alike, as the CRC is that of the unpacked bytes.
  if (crc32(out) != entry.crc32) throw ZipError("CRC mismatch in " + entry.name);
  return out;
}

// Only a missing name gives an empty optional; an entry that exists but cannot be read still
// throws.
std::optional<Bytes> ZipReader::readIfPresent(std::string_view name) const {
  const ZipEntryInfo* e = find(name);
  if (!e) return std::nullopt;
  return read(*e);
}

}  // namespace moasem
