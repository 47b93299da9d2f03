/*
 * Checks what an export package holds: which documents, in which order, under which names, and the
 * ZIP bytes themselves. Most package tests start from fixtureRequest, a copy of the shared fixture
 * season, and change that copy before building. expectedAll is the reference for paths and order,
 * and centralDirectory decodes the ZIP by hand so that names and flags are not judged by ZipReader
 * alone. Further tests cover progress reports, titles, unit price, document numbers, document
 * settings and the refusal of packages that are too large.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/user_error.h"
#include "base/zip_reader.h"
#include "outputs/package/document_numbers_by_key.h"
#include "outputs/package/document_settings.h"
#include "outputs/package/export_files.h"
#include "outputs/package/export_limits.h"
#include "outputs/package/export_titles.h"
#include "outputs/package/progress_throttle.h"
#include "outputs/tests/fixture_season.h"

namespace moasem {
namespace {

// The season is shared between tests and const, so its parts are copied; a test may then rename
// recipients or drop the payout freely. madeOn is a fixed date because the ZIP timestamps derive
// from it, and two builds have to give the same bytes.
ExportRequest fixtureRequest() {
  const auto& s = testing::fixtureSeason();
  ExportRequest request;
  request.fileName = "1회차.csv";
  request.computed = s.import;
  request.payout = s.result;
  request.rounds = s.rounds;
  request.config = s.config;
  request.madeOn = "2026-03-15";
  return request;
}

std::vector<std::string> pathsOf(const std::vector<ExportFile>& files) {
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(f.path);
  return paths;
}

// File name stems as the paths carry them, in package order. They are compared literally, so a
// change to the fixture's broadcasters has to be repeated here.
const std::vector<std::string> kBroadcasterNames = {"가람", "나래", "다솜", "라온", "=1+2", "마루", "img_src=x_onerror=alert`1`", "바다"};

std::vector<std::string> each(const std::string& folder, const std::vector<std::string>& names, const std::string& extension) {
  std::vector<std::string> out;
  for (const auto& name : names) out.push_back(folder + "/" + name + extension);
  return out;
}

std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Whole lists are compared, so the order counts as much as the names. The total is 8 + 8 + 8 + 1 =
// 25 paths.
std::vector<std::string> expectedAll() {
  return concat({each("BJ별_정산", kBroadcasterNames, ".xlsx"),
                 {"담당자_보고용.xlsx", "대표_시즌_최종집계.xlsx", "회차_장부.xlsx", "엔터별_정산서/별빛_Ent..xlsx", "엔터별_정산서/가나.xlsx",
                  "은행_대량이체.xlsx", "확인용_페이지/별빛_Ent..html", "확인용_페이지/가나.html"},
                 each("BJ용_정산서", kBroadcasterNames, ".html"),
                 {"이체_목록.csv"}});
}

// ZIP numbers are little-endian: the bytes 50 4b read as 0x4b50. The caller must keep at + 1
// inside the buffer.
std::uint16_t read16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::uint32_t read32(const Bytes& b, std::size_t at) {
  // Each half is widened to 32 unsigned bits before the shift; as a plain int, a high half of
  // 0x8000 or more would overflow.
  return static_cast<std::uint32_t>(read16(b, at)) | static_cast<std::uint32_t>(read16(b, at + 2)) << 16;
}

struct CentralEntry {
  std::string name;
  std::uint16_t flags;
  std::uint16_t method;
};

// The central directory as written (the archive has no comment).
std::vector<CentralEntry> centralDirectory(const Bytes& zip) {
  // Without a comment the end record is exactly 22 bytes, so it starts at size - 22. Its offset 10
  // holds the entry count and offset 16 the position of the directory.
  std::size_t end = zip.size() - 22;
  // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function that
  // returns a value.
  EXPECT_EQ(read32(zip, end), 0x06054b50u);
  std::size_t count = read16(zip, end + 10);
  std::size_t at = read32(zip, end + 16);
  std::vector<CentralEntry> out;
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(read32(zip, at), 0x02014b50u);
    std::size_t nameLength = read16(zip, at + 28);
    std::string name(zip.begin() + static_cast<std::ptrdiff_t>(at + 46), zip.begin() + static_cast<std::ptrdiff_t>(at + 46 + nameLength));
    out.push_back({name, read16(zip, at + 8), read16(zip, at + 10)});
    // An entry is 46 fixed bytes followed by name, extra field and comment, whose lengths sit at
    // offsets 28, 30 and 32. A 10-byte name with neither of the others moves on by 56.
    at += 46 + nameLength + read16(zip, at + 30) + read16(zip, at + 32);
  }
  return out;
}

// A plain byte search: it finds text only where that text lies uncompressed and in one piece.
bool bytesContain(const Bytes& bytes, const std::string& text) {
  Bytes needle(text.begin(), text.end());
  return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

TEST(ExportPackage, HoldsEveryDocumentInPackageOrder) {
  ExportRequest request = fixtureRequest();
  EXPECT_EQ(pathsOf(exportFiles(request, ExportKind::all)), expectedAll());

  // Filtered from the full list, so the final package must keep the same relative order: 25 - 8 -
  // 2 = 15 paths.
  std::vector<std::string> finalOnly;
  for (const auto& path : expectedAll())
    if (path.rfind("BJ별_정산/", 0) != 0 && path != "담당자_보고용.xlsx" && path != "회차_장부.xlsx") finalOnly.push_back(path);
  EXPECT_EQ(pathsOf(exportFiles(request, ExportKind::final)), finalOnly);

  // Without a payout the final package is empty, and the full one shrinks to the 10 documents that
  // do not need it.
  request.payout.reset();
  EXPECT_TRUE(exportFiles(request, ExportKind::final).empty());
  EXPECT_EQ(pathsOf(exportFiles(request, ExportKind::all)),
            concat({each("BJ별_정산", kBroadcasterNames, ".xlsx"), {"담당자_보고용.xlsx", "회차_장부.xlsx"}}));
}

TEST(ExportPackage, ZipStoresEveryEntryUnderAUtf8FlaggedName) {
  ExportPackage package = buildExportPackage(fixtureRequest(), ExportKind::all);
  EXPECT_EQ(package.zipName, "정산_3월_시즌.zip");
  EXPECT_EQ(package.paths, expectedAll());
  auto central = centralDirectory(package.zip);
  // Fatal on purpose: the loop below indexes expectedAll by the directory's size.
  ASSERT_EQ(central.size(), expectedAll().size());
  for (std::size_t i = 0; i < central.size(); ++i) {
    SCOPED_TRACE(central[i].name);
    EXPECT_EQ(central[i].name, expectedAll()[i]);
    // Bit 11 tells an unpacking program that the name is UTF-8; without it the Korean names could
    // be read in a local code page.
    EXPECT_TRUE(central[i].flags & 0x0800) << "UTF-8 name flag";
    EXPECT_EQ(central[i].method, 0) << "stored";
  }
  // Entries read back whole; the pages and the CSV are UTF-8 text.
  ZipReader reader(package.zip);
  Bytes csv = reader.read(*reader.find("이체_목록.csv"));
  ASSERT_GE(csv.size(), 3u);
  // The byte order mark is what lets Excel recognise the CSV as UTF-8.
  EXPECT_EQ(Bytes(csv.begin(), csv.begin() + 3), (Bytes{0xEF, 0xBB, 0xBF}));
  Bytes page = reader.read(*reader.find("확인용_페이지/가나.html"));
  EXPECT_EQ(std::string(page.begin(), page.begin() + 15), "<!doctype html>");
  // Same request, same bytes (no clock anywhere).
  EXPECT_EQ(buildExportPackage(fixtureRequest(), ExportKind::all).zip, package.zip);
}

TEST(ExportPackage, StreamedZipIsTheZipOfTheFilesWrittenOneDocumentAtATime) {
  ExportRequest request = fixtureRequest();
  for (auto& recipient : request.payout->recipients)
    if (recipient.name == "가나") recipient.name = "별빛  Ent.";  // two agencies under one safe name
  for (auto kind : {ExportKind::all, ExportKind::final}) {
    auto files = exportFiles(request, kind);
    // The reference archive is built from the finished files in one go; both the in-memory package
    // and the streamed one must equal it byte for byte.
    Bytes zip = buildZip(files, zipTimestampOf(request.madeOn));
    ExportPackage package = buildExportPackage(request, kind);
    EXPECT_EQ(package.zip, zip);

    Bytes streamed;
    std::vector<std::string> progress;
    ExportListing listing = writeExportPackage(
        request, kind, [&streamed](ByteView b) { streamed.insert(streamed.end(), b.begin(), b.end()); },
        [&](std::size_t built, const std::string& path) {
          // The count includes the document just finished, so the first report says 1 while
          // progress is still empty.
          EXPECT_EQ(built, progress.size() + 1);
          progress.push_back(path);
          // The document is in the ZIP already: its stored bytes end what has been written.
          const Bytes& data = files[built - 1].data;
          // Guards the subtraction from end() below, which would otherwise step before the start
          // of the buffer.
          ASSERT_GE(streamed.size(), data.size());
          EXPECT_TRUE(std::equal(data.begin(), data.end(), streamed.end() - static_cast<std::ptrdiff_t>(data.size()))) << path;
        });
    // The central directory is written after the last report, so only this comparison covers it.
    EXPECT_EQ(streamed, zip);
    EXPECT_EQ(listing.zipName, package.zipName);
    EXPECT_EQ(listing.paths, package.paths);
    EXPECT_EQ(progress, pathsOf(files));
  }
}

TEST(ExportPackage, CoincidingSafeNamesGetNumberedEntries) {
  ExportRequest request = fixtureRequest();
  for (auto& recipient : request.payout->recipients)
    if (recipient.name == "가나") recipient.name = "별빛  Ent.";
  // Rows refer to their agency through payee, so they are renamed together with the recipients to
  // keep the two in step.
  for (auto& row : request.payout->rows)
    if (row.payee == "가나") row.payee = "별빛  Ent.";
  ExportPackage package = buildExportPackage(request, ExportKind::final);
  ZipReader reader(package.zip);
  for (const char* name :
       {"엔터별_정산서/별빛_Ent..xlsx", "엔터별_정산서/별빛_Ent. (2).xlsx", "확인용_페이지/별빛_Ent..html", "확인용_페이지/별빛_Ent. (2).html"})
    EXPECT_NE(reader.find(name), nullptr) << name;

  struct Case {
    std::vector<std::string> in;
    std::vector<std::string> out;
  };
  // The number goes before the last extension only, and a dot in a folder name is not taken for
  // one. A number already in use is skipped: with "b (2).xlsx" present, the second "b.xlsx"
  // becomes "b (3).xlsx". Device names are changed before uniqueness is settled: CON and con
  // become CON_ and con_, which then collide without regard to case, so the latter ends as "con_
  // (2)".
  for (const auto& c : std::vector<Case>{
           {{"a/b.xlsx", "a/b.xlsx", "a/b.xlsx"}, {"a/b.xlsx", "a/b (2).xlsx", "a/b (3).xlsx"}},
           {{"x.tar.gz", "x.tar.gz"}, {"x.tar.gz", "x.tar (2).gz"}},
           {{"dir.v1/name", "dir.v1/name"}, {"dir.v1/name", "dir.v1/name (2)"}},
           {{"b (2).xlsx", "b.xlsx", "b.xlsx"}, {"b (2).xlsx", "b.xlsx", "b (3).xlsx"}},
           // Unique without regard to case, as Windows and macOS unpack them.
           {{"a/Abc.xlsx", "a/abc.xlsx", "a/ABC.xlsx"}, {"a/Abc.xlsx", "a/abc (2).xlsx", "a/ABC (3).xlsx"}},
           {{"a/Ｂ.xlsx", "a/ｂ.xlsx"}, {"a/Ｂ.xlsx", "a/ｂ (2).xlsx"}},
           // Device names get "_" after their stem, with any extension and case.
           {{"BJ별_정산/CON.xlsx", "BJ별_정산/con.xlsx", "p/nul.tar.gz", "p/Com1.html", "p/LPT9", "p/AUX.1.xlsx"},
            {"BJ별_정산/CON_.xlsx", "BJ별_정산/con_ (2).xlsx", "p/nul_.tar.gz", "p/Com1_.html", "p/LPT9_", "p/AUX_.1.xlsx"}},
           // Only the names themselves: these are no devices.
           {{"p/CONSOLE.xlsx", "p/COM0.xlsx", "p/LPT10.xlsx", "CON/a.xlsx", "p/xCON.xlsx"},
            {"p/CONSOLE.xlsx", "p/COM0.xlsx", "p/LPT10.xlsx", "CON/a.xlsx", "p/xCON.xlsx"}},
       })
    EXPECT_EQ(uniquePackagePaths(c.in), c.out);
}

TEST(ExportPackage, WatermarkGoesIntoTheWorkbooksButNotTheBankFile) {
  ExportRequest request = fixtureRequest();
  // The request carries the text to print, not the key a saved setting uses, such as
  // "confidential".
  request.watermark = "대외비";
  for (const auto& file : exportFiles(request, ExportKind::all)) {
    SCOPED_TRACE(file.path);
    if (file.path == "은행_대량이체.xlsx") EXPECT_FALSE(bytesContain(file.data, "대외비"));
    // Parts are stored, so the sheet XML with its header text lies in the bytes as written.
    if (file.path.rfind("BJ별_정산/", 0) == 0) EXPECT_TRUE(bytesContain(file.data, "대외비"));
  }
}

TEST(ExportPackage, HeldRecipientsAreListedInTheTallyChecksAndLeftOutOfTheBankFile) {
  auto fileNamed = [](const std::vector<ExportFile>& files, const std::string& path) {
    for (const auto& f : files)
      if (f.path == path) return f.data;
    // A missing file has to fail the test. Empty bytes in its place would let the EXPECT_FALSE
    // below pass for the wrong reason.
    throw std::runtime_error("no " + path);
  };
  ExportRequest request = fixtureRequest();
  auto plain = exportFiles(request, ExportKind::final);
  // The baseline: the phrase is absent without a hold, so finding it later is the effect of the
  // hold.
  EXPECT_FALSE(bytesContain(fileNamed(plain, "대표_시즌_최종집계.xlsx"), "보류했어요"));

  // Holds are keyed by the recipient's name, and the reason given here is quoted in both documents
  // checked below.
  request.holds.set("가람", HoldMark{"계좌 확인 중", "2026-03-14"});
  auto held = exportFiles(request, ExportKind::final);
  EXPECT_TRUE(bytesContain(fileNamed(held, "대표_시즌_최종집계.xlsx"), "보류했어요 (계좌 확인 중)"));
  EXPECT_TRUE(bytesContain(fileNamed(held, "이체_목록.csv"), "지급 보류: 계좌 확인 중"));
  // The request's own result is left as it was.
  EXPECT_EQ(request.payout->checks.size(), testing::fixtureSeason().result.checks.size());
}

TEST(ExportPackage, ReportsProgressAfterEachFile) {
  std::vector<std::pair<std::size_t, std::string>> seen;
  auto files =
      exportFiles(fixtureRequest(), ExportKind::all, [&seen](std::size_t built, const std::string& path) { seen.emplace_back(built, path); });
  // Fatal, since the loop reads files by the index of seen.
  ASSERT_EQ(seen.size(), files.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, i + 1);
    EXPECT_EQ(seen[i].second, files[i].path);
  }
}

TEST(ProgressThrottle, PassesAtMostOneCountPerInterval) {
  std::int64_t now = 0;
  std::vector<std::size_t> shown;
  // The clock is passed in and reads now by reference, so the test moves time by assignment and
  // never waits.
  ProgressThrottle throttle([&now] { return now; }, [&shown](std::size_t n) { shown.push_back(n); });
  struct Step {
    std::int64_t at;
    std::size_t built;
  };
  // Passing 1 at time 0 starts the interval. 40 and 99 are too early, exactly 100 is enough, 150
  // is only 50 later, 260 is 160 later, and 270 is held back again. That leaves 1, 4 and 6.
  for (const auto& step : std::vector<Step>{{0, 1}, {40, 2}, {99, 3}, {100, 4}, {150, 5}, {260, 6}, {270, 7}}) {
    now = step.at;
    throttle.report(step.built);
  }
  EXPECT_EQ(shown, (std::vector<std::size_t>{1, 4, 6}));
  // flush hands on the count still held back, here 7, so the final number is not lost. The second
  // flush has nothing pending and adds nothing.
  throttle.flush();
  EXPECT_EQ(shown, (std::vector<std::size_t>{1, 4, 6, 7}));
  throttle.flush();
  EXPECT_EQ(shown.size(), 4u);
}

TEST(ExportPackage, BarDescriptionCountsTheFilesItWillHold) {
  ExportRequest request = fixtureRequest();
  auto parts = packageParts(packageCounts(request));
  EXPECT_EQ(parts, (std::vector<std::string>{"BJ별 지급 명세 8개", "담당자 보고용", "대표용 최종 집계", "회차 장부", "엔터 정산서 2개",
                                             "은행 대량이체 파일", "확인용 페이지 2개", "BJ용 정산서 8개", "이체 목록 CSV 파일"}));
  // The count is taken from the texts themselves: a part with a number adds that number, any other
  // adds one. 8 + 1 + 1 + 1 + 2 + 1 + 2 + 8 + 1 = 25, so a change of wording can change the count.
  EXPECT_EQ(packageFileCount(parts), exportFiles(request, ExportKind::all).size());
  EXPECT_EQ(exportBarTooltip({"BJ별 후원 집계 2개", "담당자 보고용"}), "BJ별 후원 집계 2개 + 담당자 보고용을 ZIP 하나로 받아요");
  EXPECT_EQ(exportBarTooltip({"이체 목록 CSV 파일"}), "이체 목록 CSV 파일을 ZIP 하나로 받아요");
  EXPECT_EQ(exportBarText(25, std::nullopt), "파일 25개를 ZIP 하나로 받아요");
  // The first argument is the total and the second the number built. 30 built is shown as 25,
  // capped at the total.
  EXPECT_EQ(exportBarText(25, 30), "파일 25개 중 25개를 만들었어요");

  request.payout.reset();
  parts = packageParts(packageCounts(request));
  // Without a payout the broadcaster workbooks are also described differently, as donation tallies
  // instead of payment statements.
  EXPECT_EQ(parts, (std::vector<std::string>{"BJ별 후원 집계 8개", "담당자 보고용", "회차 장부"}));
  EXPECT_EQ(packageFileCount(parts), exportFiles(request, ExportKind::all).size());
}

TEST(ExportTitles, NamesAndUnitPrice) {
  struct Case {
    std::string season;
    std::string fileName;
    std::string zip;
    std::string title;
  };
  // The season wins over the file name unless it is empty or only spaces; then the file name is
  // used without its last extension, so "a.b.csv" gives "a.b". In the ZIP name a season loses ":"
  // and "/" and its space becomes "_", while the title keeps it as typed.
  for (const auto& c : std::vector<Case>{{"10월: A/B", "x.csv", "정산_10월_AB.zip", "10월: A/B"},
                                         {"", "후원내역 3월.xlsx", "정산_후원내역 3월.zip", "후원내역 3월"},
                                         {"  ", "a.b.csv", "정산_a.b.zip", "a.b"},
                                         {"", "이름만", "정산_이름만.zip", "이름만"}}) {
    SeasonConfig config;
    config.season = c.season;
    EXPECT_EQ(zipName(c.fileName, config), c.zip);
    EXPECT_EQ(exportTitle(c.fileName, config), c.title);
  }

  struct UnitCase {
    PlatformId platform;
    std::optional<std::int64_t> fileUnit;
    std::string amountHeader;
    std::int64_t unit;
  };
  // On panda the configured 100 beats the file's own unit of 1. Without a platform the file's unit
  // counts if there is one. Otherwise the amount header decides: a header that counts balloons or
  // hearts takes the configured price, and one that names an amount is already in won, so the unit
  // is 1.
  for (const auto& c : std::vector<UnitCase>{{PlatformId::panda, 1, "후원하트", 100},
                                             {PlatformId::none, 100, "금액", 100},
                                             {PlatformId::none, std::nullopt, "별풍선 개수", 100},
                                             {PlatformId::none, std::nullopt, "후원하트", 100},
                                             {PlatformId::none, std::nullopt, "후원 금액", 1}}) {
    SeasonConfig config;
    config.platform = c.platform;
    config.unitKrw = 100;
    ImportResult computed;
    computed.unitKrw = c.fileUnit;
    computed.mapping.set("후원시간", ColumnRole::timestamp);
    computed.mapping.set(c.amountHeader, ColumnRole::amount);
    EXPECT_EQ(workbookUnitKrw(computed, config), c.unit) << c.amountHeader;
  }
}

TEST(DocumentNumbers, RowsFirstThenAgenciesKeyedByKind) {
  const auto& result = testing::fixtureSeason().result;
  auto numbers = documentNumbersByKey(result, "2026-03-15");
  ASSERT_NE(numbers.find("bj:가람"), nullptr);
  EXPECT_EQ(*numbers.find("bj:" + result.rows.front().name), "정산-2603-0001");
  std::size_t rows = 0;
  // Unassigned rows get no number, so they must not be counted when working out where the agencies
  // begin.
  for (const auto& row : result.rows) rows += row.isUnassigned ? 0 : 1;
  char expected[32];
  // Agencies continue the same sequence, padded to four digits: after eight numbered rows the
  // first agency gets 0009.
  std::snprintf(expected, sizeof expected, "정산-2603-%04zu", rows + 1);
  EXPECT_EQ(*numbers.find("ag:별빛 Ent."), expected);
  // A date that cannot be read gives 0000 for year and month instead of failing; the running
  // number is unaffected.
  EXPECT_EQ(*documentNumbersByKey(result, "someday").find("bj:가람"), "정산-0000-0001");
}

TEST(DocumentSettings, ReadTolerantlyAndGiveWhatDocumentsCarry) {
  const std::string png = "data:image/png;base64,iVBORw0KGgo=";
  struct Case {
    std::string json;
    std::optional<std::string> signature;
    std::optional<std::string> watermark;
  };
  // The signature needs a PNG data URL and a real boolean true; the string "true" or a JPEG leaves
  // it out. An unknown watermark key gives none, and JSON that is not an object reads as default
  // settings.
  for (const auto& c : std::vector<Case>{
           {R"({"signature":")" + png + R"(","useSignature":true,"watermark":"confidential"})", png, "대외비"},
           {R"({"signature":")" + png + R"(","useSignature":"true","watermark":"copy"})", std::nullopt, "사본"},
           {R"({"signature":"data:image/jpeg;base64,xx","useSignature":true,"watermark":"review"})", std::nullopt, "검토용"},
           {R"({"useSignature":true,"watermark":"loud"})", std::nullopt, std::nullopt},
           {R"([1,2])", std::nullopt, std::nullopt},
       }) {
    SCOPED_TRACE(c.json);
    DocumentSettings settings = documentSettingsFromJson(parseJsonOrDiscard(c.json));
    EXPECT_EQ(documentSignature(settings), c.signature);
    EXPECT_EQ(documentWatermark(settings), c.watermark);
    // Writing and reading back must not change what the documents carry, including for input that
    // was partly ignored.
    DocumentSettings again = documentSettingsFromJson(documentSettingsToJson(settings));
    EXPECT_EQ(documentSignature(again), c.signature);
    EXPECT_EQ(documentWatermark(again), c.watermark);
  }
}

}  // namespace
}  // namespace moasem

namespace moasem {
namespace {

TEST(ExportPackage, WhatNoPackageCanHoldIsRefusedBeforeAnyByte) {
  ExportRequest request = fixtureRequest();
  ASSERT_FALSE(request.computed.result.groups.empty());
  // The untouched request passes, so the problem found below comes from the enlarged group alone.
  EXPECT_EQ(exportPackageProblem(request, ExportKind::all), std::nullopt);
  GroupTotal& crowded = request.computed.result.groups.front();
  // One less than the sheet's 1,048,576 rows. The single row left over is not enough for what else
  // the sheet holds, so the donors are refused although their own number is below the limit.
  crowded.donors.resize(1'048'575);
  const auto problem = exportPackageProblem(request, ExportKind::all);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(*problem, "「" + crowded.name +
                          "」의 후원자가 1,048,575명이라 엑셀 시트 한 장(1,048,576줄)에 후원자별 정산을 다 넣을 수 "
                          "없어요. 기간을 나눠 받은 파일로 따로 정산해 주세요");
  std::size_t written = 0;
  EXPECT_THROW(writeExportPackage(request, ExportKind::all, [&](ByteView b) { written += b.size(); }), UserError);
  // The sink saw nothing, so the check runs before the first write and no partial archive is left
  // behind.
  EXPECT_EQ(written, 0u);

  ExportRequest many = fixtureRequest();
  // More than 65,535, the highest entry count that fits the 16-bit field of a plain ZIP end
  // record.
  many.computed.result.groups.resize(70'000);
  ASSERT_TRUE(exportPackageProblem(many, ExportKind::all).has_value());
  EXPECT_TRUE(exportPackageProblem(many, ExportKind::all)->starts_with("문서가 "));
}

}  // namespace
}  // namespace moasem
