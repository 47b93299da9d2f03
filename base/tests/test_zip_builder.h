/*
 * Writes an archive into one growing byte buffer: a local header and body per entry, then the
 * central directory, then the end records. Values needed again later, such as offsets and sizes,
 * are noted while the bodies are written and reused for the directory. What an entry declares
 * changes only the headers, so the body can contradict them. The small put functions append
 * little-endian numbers, the byte order ZIP uses.
 */
#pragma once
// Builds small ZIP archives for reader tests, including ones that lie about
// themselves (sizes, CRC, flags) the way damaged or hostile files do.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/services.h"
#include "base/zip_reader.h"

namespace moasem::testing {

// Members are filled by position in the tests, so their order is part of the interface. Setting
// flags or method does not alter the body: flag 1 marks an entry as encrypted while its bytes stay
// readable.
struct TestZipEntry {
  std::string name;
  std::string data;
  bool deflate = false;
  std::uint16_t flags = 0;
  std::uint16_t method = 0xFFFF;                             // 0xFFFF: 0 or 8 from `deflate`
  std::optional<std::uint32_t> declaredSize = std::nullopt;  // uncompressed size written in the headers
  std::optional<std::uint32_t> declaredCrc = std::nullopt;
};

struct TestZipOptions {
  bool zip64 = false;  // sizes and offsets in ZIP64 extra fields and end record
  std::string comment;
};

// Takes 32 bits so that callers can pass sizes without a cast, and drops the upper half. 0x1234 is
// appended as 34 12.
inline void putU16(Bytes& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
inline void putU32(Bytes& out, std::uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}
inline void putU64(Bytes& out, std::uint64_t v) {
  putU32(out, std::uint32_t(v));
  putU32(out, std::uint32_t(v >> 32));
}
inline void putText(Bytes& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

// Offsets and sizes are held in 32 bits even in ZIP64 mode, so archives must stay below 4 GiB.
// Deflated entries need the compression service to be installed first.
inline Bytes buildTestZip(const std::vector<TestZipEntry>& entries, const TestZipOptions& options = {}) {
  struct Written {
    std::uint32_t crc, compressed, size, offset;
    std::uint16_t method;
  };
  Bytes out;
  std::vector<Written> written;
  for (const auto& e : entries) {
    ByteView raw(reinterpret_cast<const std::uint8_t*>(e.data.data()), e.data.size());
    Bytes body = e.deflate ? services().compression->deflateRaw(raw) : Bytes(raw.begin(), raw.end());
    // The checksum covers the uncompressed data. The offset is the buffer size at this moment, so
    // it must be taken before the header is appended.
    Written w{e.declaredCrc.value_or(crc32(raw)), std::uint32_t(body.size()), e.declaredSize.value_or(std::uint32_t(e.data.size())),
              std::uint32_t(out.size()), std::uint16_t(e.method != 0xFFFF ? e.method : (e.deflate ? 8 : 0))};
    putU32(out, 0x04034b50);
    putU16(out, 20);
    putU16(out, e.flags);
    putU16(out, w.method);
    putU32(out, 0);  // time and date
    putU32(out, w.crc);
    putU32(out, w.compressed);
    putU32(out, w.size);
    putU16(out, std::uint32_t(e.name.size()));
    putU16(out, 0);
    putText(out, e.name);
    out.insert(out.end(), body.begin(), body.end());
    written.push_back(w);
  }
  std::uint32_t directoryAt = std::uint32_t(out.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    const auto& w = written[i];
    // In ZIP64 mode only the directory and end records use placeholders; the local headers above
    // still carry plain 32-bit values.
    bool big = options.zip64;
    putU32(out, 0x02014b50);
    putU16(out, 45);
    putU16(out, big ? 45 : 20);
    putU16(out, e.flags);
    putU16(out, w.method);
    putU32(out, 0);
    putU32(out, w.crc);
    putU32(out, big ? 0xFFFFFFFF : w.compressed);
    putU32(out, big ? 0xFFFFFFFF : w.size);
    putU16(out, std::uint32_t(e.name.size()));
    // 28 is the extra field's length: a 4-byte header (id and size) plus three 8-byte numbers. The
    // name has to come before it.
    putU16(out, big ? 28 : 0);
    putU16(out, 0);  // comment
    putU16(out, 0);  // disk
    putU16(out, 0);
    putU32(out, 0);
    putU32(out, big ? 0xFFFFFFFF : w.offset);
    putText(out, e.name);
    if (big) {
      putU16(out, 1);
      putU16(out, 24);
      // The order is fixed by the format: uncompressed size, compressed size, offset, each
      // standing in for a 0xFFFFFFFF above.
      putU64(out, w.size);
      putU64(out, w.compressed);
      putU64(out, w.offset);
    }
  }
  std::uint32_t directorySize = std::uint32_t(out.size()) - directoryAt;
  if (options.zip64) {
    std::uint64_t recordAt = out.size();
    putU32(out, 0x06064b50);
    // Counts the bytes after this field: 2 + 2 + 4 + 4 + 4 × 8 = 44.
    putU64(out, 44);
    putU16(out, 45);
    putU16(out, 45);
    putU32(out, 0);
    putU32(out, 0);
    putU64(out, entries.size());
    putU64(out, entries.size());
    putU64(out, directorySize);
    putU64(out, directoryAt);
    putU32(out, 0x07064b50);
    putU32(out, 0);
    // Points back to the ZIP64 end record, which is why its position was saved before it was
    // written.
    putU64(out, recordAt);
    putU32(out, 1);
  }
  putU32(out, 0x06054b50);
  putU16(out, 0);
  putU16(out, 0);
  putU16(out, options.zip64 ? 0xFFFF : std::uint32_t(entries.size()));
  putU16(out, options.zip64 ? 0xFFFF : std::uint32_t(entries.size()));
  putU32(out, options.zip64 ? 0xFFFFFFFF : directorySize);
  putU32(out, options.zip64 ? 0xFFFFFFFF : directoryAt);
  putU16(out, std::uint32_t(options.comment.size()));
  putText(out, options.comment);
  return out;
}

inline std::string asText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
// Returns a view into the text, so the string must outlive it; a temporary would leave it
// dangling.
inline ByteView asBytes(const std::string& text) { return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); }

}  // namespace moasem::testing
