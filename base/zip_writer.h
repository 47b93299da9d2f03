#pragma once
// Writing ZIP archives, in memory or straight out to a sink. Every entry name
// is flagged as UTF-8 (general-purpose bit 11) so Korean paths open unbroken
// in Windows Explorer and macOS Archive Utility, and every entry carries the
// one timestamp the caller gives: the same inputs always give the same bytes.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/services.h"

namespace moasem {

// Local wall-clock time as a ZIP entry stores it (two-second steps, years
// 1980–2107).
struct ZipTimestamp {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

enum class ZipMethod { Stored, Deflated };

// Takes the archive's bytes in order; the view is valid only during the call.
using ZipSink = std::function<void(ByteView)>;

// Bytes kept as the pieces they were made in, so that they can be handed on
// (into another archive, out to a file) without ever being joined.
struct BytePieces {
  std::vector<std::string> pieces;
  // The CRC-32 of a piece where the writer that made it knew it (by index;
  // empty or shorter: not known), so that an archive holding these bytes
  // need not read them again.
  struct KnownCrc {
    bool known = false;
    std::uint32_t crc = 0;
  };
  std::vector<KnownCrc> crcs;

  std::size_t size() const;
  // One buffer; each piece is let go once copied.
  Bytes joined();
};

class ZipWriter {
 public:
  // Throws std::invalid_argument for a timestamp a ZIP cannot hold.
  explicit ZipWriter(ZipTimestamp timestamp = {});
  // Each entry goes to `sink` as it is added, the directory at finish(): the
  // writer keeps no entry's bytes.
  ZipWriter(ZipTimestamp timestamp, ZipSink sink);

  // Appends an entry. Throws std::invalid_argument for an empty, overlong or
  // non-UTF-8 name, a name already added, or an archive that would pass the
  // 4 GiB / 65,535-entry limits of a ZIP without ZIP64 extensions.
  void add(std::string_view name, ByteView data, ZipMethod method = ZipMethod::Stored);
  void add(std::string_view name, std::string_view text, ZipMethod method = ZipMethod::Stored);
  // Stored, the text itself is kept (or goes to the sink) and is not copied.
  void add(std::string_view name, std::string&& text, ZipMethod method = ZipMethod::Stored);
  // A stored entry whose bytes are the pieces in order, each let go as it is
  // passed on.
  void addStored(std::string_view name, BytePieces data);

  std::size_t entryCount() const { return central_.size(); }

  // The whole archive, or nothing when it went to a sink. The writer may not
  // be used afterwards.
  Bytes finish();
  // The same, as the pieces it was made in (nothing when it went to a sink).
  BytePieces finishPieces();

 private:
  struct CentralRecord {
    std::string name;
    std::uint16_t method;
    std::uint32_t crc;
    std::uint32_t compressedSize;
    std::uint32_t uncompressedSize;
    std::uint32_t localHeaderOffset;
  };

  // The local header of an entry, its record kept for the directory.
  std::string startEntry(std::string_view name, std::uint16_t method, std::uint32_t crc, std::uint64_t storedSize, std::uint64_t size);
  void emit(std::string header, ByteView data);
  void emit(std::string header, std::string&& data, std::uint32_t crc);

  std::uint16_t dosTime_ = 0;
  std::uint16_t dosDate_ = 0;
  ZipSink sink_;
  // Without a sink: the headers and data as they came, joined (if at all)
  // once at finish() so the archive is copied at most once.
  std::vector<std::string> pieces_;
  std::vector<BytePieces::KnownCrc> pieceCrcs_;  // by index of pieces_
  std::uint64_t written_ = 0;
  std::vector<CentralRecord> central_;
  std::set<std::string, std::less<>> names_;
  bool finished_ = false;
};

}  // namespace moasem
