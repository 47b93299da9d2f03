/*
 * Checks the CRC-32 routines and ZipReader against data built in memory. The checksum tests
 * compare crc32() with a slow bitwise version and with results chained or combined from parts. The
 * archive tests build a ZIP with buildTestZip(), open it and read its entries back, first with
 * valid archives and then with damaged or misdeclared ones, where ZipError has to come from the
 * constructor or from read(). The last test only asks that no other exception escapes, whatever
 * byte is cut or changed.
 */
#include "base/zip_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "base/tests/test_zip_builder.h"

namespace moasem {
namespace {

using testing::asBytes;
using testing::asText;
using testing::buildTestZip;
using testing::TestZipEntry;
using testing::TestZipOptions;

std::string repeated(std::string_view unit, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += unit;
  return out;
}

// The seed fixes the generator's sequence, so a failure can be repeated with the same bytes.
std::string randomText(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out(size, '\0');
  for (char& c : out) c = char(rng());
  return out;
}

TEST(Crc32, MatchesTheStandardCheckValueAndChains) {
  EXPECT_EQ(crc32(asBytes("123456789")), 0xCBF43926u);
  // No input gives 0, because the initial and the final inversion cancel out.
  EXPECT_EQ(crc32(asBytes("")), 0u);
  std::string text = randomText(1000, 1);  // long enough for the 8-byte steps
  std::uint32_t whole = crc32(asBytes(text));
  // 333 is 41 * 8 + 5, so the cut falls inside an 8-byte step. The second call takes the finished
  // CRC of the first part as its starting value.
  std::uint32_t chained = crc32(asBytes(text.substr(0, 333)));
  chained = crc32(asBytes(text.substr(333)), chained);
  EXPECT_EQ(chained, whole);
}

// Bit by bit, as the polynomial defines it: what every faster path must match.
std::uint32_t bitwiseCrc32(std::string_view text) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char byte : text) {
    c ^= byte;
    // Works from the lowest bit up: each step shifts one bit out and applies the polynomial only
    // if that bit was set.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

TEST(Crc32, EveryLengthAndStartMatchesTheBitwiseDefinition) {
  // The longest slice below ends at 7 + 4096 = 4103, within the 4160 bytes, so substr() never
  // shortens one.
  const std::string text = randomText(4096 + 64, 3);
  for (std::size_t start : {0, 1, 3, 8, 15})
    for (std::size_t length = 0; length <= 520; ++length) {
      // Lengths 0 to 520 cover each remainder of a division by 8 many times over. The assertion
      // stops at the first mismatch instead of reporting thousands.
      const std::string_view part = std::string_view(text).substr(start, length);
      ASSERT_EQ(crc32(asBytes(std::string(part))), bitwiseCrc32(part)) << "start " << start << ", length " << length;
    }
  for (std::size_t length : {1024u, 4095u, 4096u}) {
    const std::string_view part = std::string_view(text).substr(7, length);
    EXPECT_EQ(crc32(asBytes(std::string(part))), bitwiseCrc32(part)) << length;
    // Chained from an odd cut, the running value crosses into the fast path.
    const std::uint32_t first = crc32(asBytes(std::string(part.substr(0, 77))));
    // For length 1024 this continues over the remaining 947 bytes from the CRC of the first 77.
    EXPECT_EQ(crc32(asBytes(std::string(part.substr(77))), first), bitwiseCrc32(part)) << length;
  }
  EXPECT_EQ(crc32(asBytes(std::string(1 << 20, '\0'))), bitwiseCrc32(std::string(1 << 20, '\0')));
}

TEST(Crc32, CombinedFromThePartsEqualsTheWhole) {
  const std::string text = randomText(70000, 2);
  // The cuts at 0 and at text.size() leave one part empty, so combining with an empty part must
  // change nothing.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{333}, std::size_t{65536}, text.size() - 1, text.size()}) {
    const std::string a = text.substr(0, cut), b = text.substr(cut);
    // Combining needs the two checksums and the length of the second part, not the bytes of
    // either. The order matters: the CRC of the leading part comes first.
    EXPECT_EQ(crc32Combine(crc32(asBytes(a)), crc32(asBytes(b)), b.size()), crc32(asBytes(text))) << "cut at " << cut;
  }
}

// The entries serve both as input to the builder and as the expected result of reading.
struct ReadCase {
  const char* label;
  std::vector<TestZipEntry> entries;
  TestZipOptions options;
};

TEST(ZipReader, ReadsStoredDeflatedAndZip64Entries) {
  // 200 copies of a 34-character row, 6800 bytes, repetitive enough for deflate to have something
  // to compress.
  std::string xml = repeated("<row><c r=\"A1\"><v>12</v></c></row>", 200);
  std::vector<ReadCase> cases = {
      {"stored", {{"a.txt", "hello"}, {"b/c.xml", xml}}, {}},
      {"deflated", {{"a.txt", "hello", true}, {"b/c.xml", xml, true}}, {}},
      {"empty entries", {{"empty.txt", ""}, {"empty-deflated.txt", "", true}}, {}},
      {"Korean name", {{"정산/후원.csv", "금액\n1000\n", true}}, {}},
      {"zip64 fields", {{"a.txt", "hello"}, {"b/c.xml", xml, true}}, {true, ""}},
      {"archive comment", {{"a.txt", "hello"}}, {false, std::string(300, 'x')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Bytes zip = buildTestZip(c.entries, c.options);
    ZipReader reader(zip);
    ASSERT_EQ(reader.entries().size(), c.entries.size());
    for (const auto& e : c.entries) {
      const ZipEntryInfo* info = reader.find(e.name);
      // Fatal, because info is dereferenced right after.
      ASSERT_NE(info, nullptr) << e.name;
      EXPECT_EQ(info->uncompressedSize, e.data.size());
      EXPECT_EQ(asText(reader.read(*info)), e.data);
    }
    EXPECT_FALSE(reader.readIfPresent("missing.txt").has_value());
  }
}

TEST(ZipReader, FindsTheEndRecordBehindTheLongestComment) {
  // 0xFFFF is the most the 16-bit comment length can express. The 22-byte end record then starts
  // 65557 bytes before the end of the archive, the furthest back the search has to reach.
  Bytes zip = buildTestZip({{"a.txt", "hello"}}, {false, std::string(0xFFFF, 'c')});
  EXPECT_EQ(asText(*ZipReader(zip).readIfPresent("a.txt")), "hello");
}

// Where a broken archive must fail: when opening (the directory and the
// declared sizes) or only when the entry is read.
enum class FailsAt { Open, Read };

struct BadCase {
  const char* label;
  Bytes zip;
  FailsAt at;
  const char* reason;  // part of the message
};

Bytes toBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Takes the archive by value, so the caller's copy stays intact for the other rows.
Bytes truncated(Bytes zip, std::size_t keep) {
  zip.resize(keep);
  return zip;
}

Bytes withByte(Bytes zip, std::size_t at, std::uint8_t value) {
  zip[at] = value;
  return zip;
}

TEST(ZipReader, RefusesBrokenAndHostileArchives) {
  std::string data = repeated("abcdefgh", 64);
  Bytes good = buildTestZip({{"a.txt", data, true}});
  // Large enough that the size rows do not trip the ratio limit first: 300 MB declared over 400 KB
  // stored is a ratio of 768, below 1000. The ratio row declares 2,000,000 over 1000 bytes, which
  // is 2000, while staying well under 256 MB.
  std::string tooBig(400 * 1024, 'x');
  // The offset row changes the second byte of the little-endian directory offset in the end
  // record, which makes it at least 0x7F00, or 32512, far beyond this small archive. The local
  // header row spoils the first signature byte but leaves the directory intact, so opening still
  // succeeds. Declared sizes of 100 and 4000 lie on either side of the real 512 bytes.
  std::vector<BadCase> cases = {
      {"empty", {}, FailsAt::Open, "not a ZIP"},
      {"random bytes", toBytes(randomText(5000, 7)), FailsAt::Open, "not a ZIP"},
      {"cut before the end record", truncated(good, good.size() - 10), FailsAt::Open, "not a ZIP"},
      {"directory offset past the end", withByte(good, good.size() - 5, 0x7F), FailsAt::Open, "truncated"},
      {"encrypted flag", buildTestZip({{"a.txt", data, true, 0x0001}}), FailsAt::Read, "encrypted"},
      {"strong encryption flag", buildTestZip({{"a.txt", data, false, 0x0041}}), FailsAt::Read, "encrypted"},
      {"CRC mismatch", buildTestZip({{"a.txt", data, true, 0, 0xFFFF, std::nullopt, 0x12345678}}), FailsAt::Read, "CRC"},
      {"stored CRC mismatch", buildTestZip({{"a.txt", data, false, 0, 0xFFFF, std::nullopt, 1}}), FailsAt::Read, "CRC"},
      {"declared 300 MB", buildTestZip({{"sheet.xml", tooBig, false, 0, 0xFFFF, 300u << 20}}), FailsAt::Open, "256 MB"},
      {"entries together past 256 MB",
       buildTestZip({{"a.xml", tooBig, false, 0, 0xFFFF, 150u << 20}, {"b.xml", tooBig, false, 0, 0xFFFF, 150u << 20}}), FailsAt::Open, "256 MB"},
      {"ratio over 1000", buildTestZip({{"a.xml", std::string(1000, 'x'), false, 0, 0xFFFF, 2'000'000}}), FailsAt::Open, "ratio"},
      {"inflates past its declared size", buildTestZip({{"a.txt", data, true, 0, 0xFFFF, 100}}), FailsAt::Read, "inflate"},
      {"inflates short of its declared size", buildTestZip({{"a.txt", data, true, 0, 0xFFFF, 4000}}), FailsAt::Read, "a.txt"},
      {"stored sizes disagree", buildTestZip({{"a.txt", data, false, 0, 0xFFFF, 10}}), FailsAt::Read, "mismatched sizes"},
      {"unknown method", buildTestZip({{"a.txt", data, false, 0, 12}}), FailsAt::Read, "method 12"},
      {"deflate data garbage", buildTestZip({{"a.txt", randomText(300, 3), false, 0, 8}}), FailsAt::Read, "a.txt"},
      {"local header overwritten", withByte(good, 0, 'X'), FailsAt::Read, "local header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      ZipReader reader(c.zip);
      // An Open row must already have thrown in the constructor, so getting here with one is a
      // failure and ends the test.
      ASSERT_EQ(c.at, FailsAt::Read) << "opened";
      for (const auto& e : reader.entries()) reader.read(e);
      ADD_FAILURE() << "read without error";
    } catch (const ZipError& e) {
      // Matches only part of the message, enough to show that the intended check fired rather than
      // another one.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// Every prefix and every single-byte change of a small archive either reads
// or ends in ZipError: no crash, no read past the buffer (run under ASan in
// the fuzz build).
TEST(ZipReader, EveryCutAndEveryChangedByteEndsCleanly) {
  // One deflated and one stored entry, so the changes reach both ways of reading.
  Bytes good = buildTestZip({{"a.txt", "hello hello hello", true}, {"b/c.txt", "stored"}});
  // Swallows ZipError alone; any other exception escapes and fails the test.
  auto tryAll = [](const Bytes& zip) {
    try {
      ZipReader reader(zip);
      for (const auto& e : reader.entries()) reader.read(e);
    } catch (const ZipError&) {
    }
  };
  for (std::size_t keep = 0; keep < good.size(); ++keep) tryAll(truncated(good, keep));
  // Three values for each position, 0x00, 0x7F and 0xFF, which keeps the run to three archives per
  // byte.
  for (std::size_t at = 0; at < good.size(); ++at)
    for (std::uint8_t value : {0x00, 0x7F, 0xFF}) tryAll(withByte(good, at, value));
}

}  // namespace
}  // namespace moasem
