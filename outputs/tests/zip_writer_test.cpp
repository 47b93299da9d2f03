/*
 * Writes one small set of entries with ZipWriter and checks the archive in several ways: read back
 * with ZipReader, field by field in the raw headers, and through Python's zipfile. Other tests
 * compare whole archives byte for byte, since the way an entry is handed over (view, owned text or
 * pieces) and the way the archive is taken (in memory, in pieces or through a sink) must not
 * change it. The last test feeds in names and times the writer must refuse.
 */
#include "base/zip_writer.h"

#include <gtest/gtest.h>

#include "base/zip_reader.h"
#include "outputs/tests/scratch_dir.h"

namespace moasem {
namespace {

// ZIP numbers are little-endian: the bytes 50 4B read as 0x4B50. The caller keeps at + 1 inside
// the archive.
std::uint16_t read16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::uint32_t read32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(read16(b, at)) | static_cast<std::uint32_t>(read16(b, at + 2)) << 16;
}

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct Entry {
  std::string name;
  std::string data;
  ZipMethod method;
};

// Covers a long repetitive text, names and data outside ASCII, and an empty entry under each
// method.
const std::vector<Entry> kEntries = {
    {"정산_2026 봄/BJ별_정산/홍길동.xlsx", std::string(5000, 'a') + "끝", ZipMethod::Deflated},
    {"정산_2026 봄/이체_목록.csv", "\xEF\xBB\xBF받는 분,이체 금액\r\n홍길동,150000\r\n", ZipMethod::Stored},
    {"empty.txt", "", ZipMethod::Stored},
    {"empty-deflated.txt", "", ZipMethod::Deflated},
};

Bytes writeEntries(ZipTimestamp time) {
  ZipWriter zip(time);
  for (const auto& e : kEntries) zip.add(e.name, e.data, e.method);
  return zip.finish();
}

TEST(ZipWriter, ZipReaderReadsEveryEntryBack) {
  Bytes archive = writeEntries({2026, 3, 31, 9, 30, 15});
  ZipReader reader(archive);
  ASSERT_EQ(reader.entries().size(), kEntries.size());
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    const auto& info = reader.entries()[i];
    EXPECT_EQ(info.name, kEntries[i].name);
    EXPECT_EQ(info.method, kEntries[i].method == ZipMethod::Stored ? 0 : 8);
    EXPECT_EQ(reader.read(info), bytesOf(kEntries[i].data)) << info.name;
  }
}

TEST(ZipWriter, EveryHeaderFlagsItsNameAsUtf8AndCarriesTheGivenTime) {
  Bytes archive = writeEntries({2026, 3, 31, 9, 30, 15});
  // The DOS date counts years from 1980: 46 << 9 | 3 << 5 | 31 = 23679. The time keeps seconds in
  // steps of two, so 15 is stored as 7: 9 << 11 | 30 << 5 | 7 = 19399.
  const std::uint16_t date = (2026 - 1980) << 9 | 3 << 5 | 31, time = 9 << 11 | 30 << 5 | 15 / 2;
  // The end record is 22 bytes long when the archive has no comment, so it is found by counting
  // back from the end. Its field at 16 holds the start of the central directory.
  std::size_t eocd = archive.size() - 22;
  ASSERT_EQ(read32(archive, eocd), 0x06054b50u);
  std::size_t at = read32(archive, eocd + 16);
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    ASSERT_EQ(read32(archive, at), 0x02014b50u);
    // Bit 11 (0x800) declares the name to be UTF-8; it has to be set here and in the local header.
    EXPECT_TRUE(read16(archive, at + 8) & 0x800) << "central " << i;
    EXPECT_EQ(read16(archive, at + 12), time);
    EXPECT_EQ(read16(archive, at + 14), date);
    // The central record stores at 42 where the entry's local header begins.
    std::size_t local = read32(archive, at + 42);
    ASSERT_EQ(read32(archive, local), 0x04034b50u);
    EXPECT_TRUE(read16(archive, local + 6) & 0x800) << "local " << i;
    EXPECT_EQ(read16(archive, local + 10), time);
    // A central record is 46 fixed bytes followed by name, extra field and comment, whose lengths
    // stand at 28, 30 and 32.
    at += 46 + read16(archive, at + 28) + read16(archive, at + 30) + read16(archive, at + 32);
  }
}

TEST(ZipWriter, PythonZipfileListsKoreanNamesUnbroken) {
  testing::ScratchDir dir("moasem_zip");
  auto file = dir.write("package.zip", writeEntries({2026, 3, 31, 9, 30, 15}));
  auto result = testing::runCommand(
      "/usr/bin/python3 -c \"import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "assert z.testzip() is None\n"
      "for i in z.infolist(): print(i.filename, i.flag_bits & 0x800, i.date_time)\" " +
      testing::shellQuote(file.string()));
  ASSERT_EQ(result.status, 0) << result.output;
  std::string expected;
  // 2048 is the UTF-8 flag 0x800 in decimal, and 15 seconds come back as 14 because of the
  // two-second steps.
  for (const auto& e : kEntries) expected += e.name + " 2048 (2026, 3, 31, 9, 30, 14)\n";
  EXPECT_EQ(result.output, expected);
}

TEST(ZipWriter, SameEntriesGiveSameBytes) {
  EXPECT_EQ(writeEntries({2026, 1, 2, 3, 4, 6}), writeEntries({2026, 1, 2, 3, 4, 6}));
  // Two seconds is the smallest difference the format can record for certain, so the archives must
  // differ.
  EXPECT_NE(writeEntries({2026, 1, 2, 3, 4, 6}), writeEntries({2026, 1, 2, 3, 4, 8}));
}

TEST(ZipWriter, SinkGetsEachEntryAsItIsAddedAndTheSameBytesInTheEnd) {
  const ZipTimestamp time{2026, 3, 31, 9, 30, 15};
  // The count 0 covers an archive without entries.
  for (std::size_t count : {std::size_t{0}, std::size_t{1}, kEntries.size()}) {
    SCOPED_TRACE(count);
    ZipWriter memory(time);
    Bytes streamed;
    // The sink writes to streamed by reference, so streamed is declared first and outlives the
    // writer.
    ZipWriter sunk(time, [&streamed](ByteView piece) { streamed.insert(streamed.end(), piece.begin(), piece.end()); });
    for (std::size_t i = 0; i < count; ++i) {
      const auto& e = kEntries[i];
      memory.add(e.name, e.data, e.method);
      std::size_t before = streamed.size();
      sunk.add(e.name, e.data, e.method);
      ASSERT_EQ(read32(streamed, before), 0x04034b50u) << "entry " << i << " handed over by add()";
      // 30 fixed bytes, the name and the compressed size stored at 18 account for everything add()
      // passed on, which leaves no room for an extra field or a trailing data descriptor.
      EXPECT_EQ(streamed.size(), before + 30 + e.name.size() + read32(streamed, before + 18));
    }
    // With a sink, finish() sends the central directory there and returns nothing itself.
    EXPECT_TRUE(sunk.finish().empty());
    EXPECT_EQ(streamed, memory.finish());
  }
}

// Stored entries handed over as owned text or as pieces (an archive written
// into another one) come out as the same bytes as from a view, in memory and
// to a sink, and an archive taken as pieces joins into the same bytes.
TEST(ZipWriter, OwnedTextAndPiecesGiveTheBytesOfAView) {
  const ZipTimestamp time{2026, 3, 31, 9, 30, 15};
  ZipWriter expected(time);
  for (const auto& e : kEntries) expected.add(e.name, e.data, ZipMethod::Stored);
  const Bytes want = expected.finish();
  auto piecesOf = [](const std::string& data) {
    BytePieces pieces;
    // The cut is made by bytes, wherever a character may lie, and an empty piece follows that must
    // add nothing.
    pieces.pieces.push_back(data.substr(0, data.size() / 3));
    pieces.pieces.emplace_back();
    pieces.pieces.push_back(data.substr(data.size() / 3));
    return pieces;
  };
  for (bool toSink : {false, true}) {
    for (bool asPieces : {false, true}) {
      SCOPED_TRACE(std::string(toSink ? "sink" : "memory") + (asPieces ? ", pieces" : ", owned text"));
      Bytes streamed;
      ZipWriter zip =
          toSink ? ZipWriter(time, [&streamed](ByteView piece) { streamed.insert(streamed.end(), piece.begin(), piece.end()); }) : ZipWriter(time);
      for (const auto& e : kEntries) {
        if (asPieces) zip.addStored(e.name, piecesOf(e.data));
        else zip.add(e.name, std::string(e.data), ZipMethod::Stored);
      }
      // The comma runs finish() before streamed is copied; the other way round the copy would lack
      // the central directory.
      Bytes got = toSink ? (zip.finish(), streamed) : zip.finishPieces().joined();
      EXPECT_EQ(got, want);
    }
  }
}

TEST(ZipWriter, RefusesWhatWouldBreakTheArchive) {
  ZipWriter zip;
  zip.add("a.txt", std::string_view("x"));
  EXPECT_THROW(zip.add("a.txt", std::string_view("y")), std::invalid_argument);
  EXPECT_THROW(zip.add("", std::string_view("y")), std::invalid_argument);
  EXPECT_THROW(zip.add("bad\xFF.txt", std::string_view("y")), std::invalid_argument);
  // The date field has seven bits for the year, which allows 1980 to 2107. The others have a
  // month, day or hour out of range.
  for (ZipTimestamp t :
       {ZipTimestamp{1979, 12, 31}, ZipTimestamp{2108, 1, 1}, ZipTimestamp{2026, 13, 1}, ZipTimestamp{2026, 1, 0}, ZipTimestamp{2026, 1, 1, 24}})
    EXPECT_THROW(ZipWriter{t}, std::invalid_argument) << t.year << "-" << t.month << "-" << t.day;
  // The refused entries must leave no trace: the archive still finishes and holds just the first
  // one.
  EXPECT_EQ(ZipReader(zip.finish()).entries().size(), 1u);
}

}  // namespace
}  // namespace moasem
