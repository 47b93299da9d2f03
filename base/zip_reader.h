#pragma once
// Reading ZIP archives held in memory (stored and deflated entries, CRC
// checked). Inflating uses the installed Compression service.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/services.h"

namespace moasem {

struct ZipEntryInfo {
  std::string name;          // as stored (UTF-8 when flagged, else taken as is)
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint32_t crc32 = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t uncompressedSize = 0;
  std::uint64_t localHeaderOffset = 0;
  bool encrypted = false;
};

struct ZipLimits {
  std::uint64_t maxTotalUncompressed = 256ull * 1024 * 1024;
  std::uint64_t maxRatio = 1000;  // uncompressed : compressed, per entry
};

// Thrown for anything that is not a readable archive; the message is a short
// English technical reason, which callers wrap in their Korean sentence.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ZipReader {
 public:
  // Reads the central directory; throws ZipError when the data is not a ZIP,
  // is truncated, or declares sizes past the limits (checked before any
  // inflating).
  explicit ZipReader(ByteView data, ZipLimits limits = {});
  const std::vector<ZipEntryInfo>& entries() const { return entries_; }
  const ZipEntryInfo* find(std::string_view name) const;
  // Throws ZipError for encrypted entries, unknown methods, CRC mismatch.
  Bytes read(const ZipEntryInfo& entry) const;
  std::optional<Bytes> readIfPresent(std::string_view name) const;

 private:
  ByteView data_;
  ZipLimits limits_;
  std::vector<ZipEntryInfo> entries_;
};

std::uint32_t crc32(ByteView data, std::uint32_t previous = 0);
// The CRC-32 of A followed by B from the CRC-32s of each and B's length, in
// a few dozen steps instead of a pass over B.
std::uint32_t crc32Combine(std::uint32_t crcA, std::uint32_t crcB, std::uint64_t lengthB);

}  // namespace moasem
