/*
 * Follows donation files from the user's choice to the computed total: mergeDonationFiles joins
 * them into one text and keeps counts, duplicates and sheet checks per file, importedFileMessages
 * words those findings, and computeImport sums the merged text. Files are built in memory, either
 * as CSV text or as small workbooks. Both the figures and the exact Korean wording are compared,
 * so changing a message means changing its expectation here. The order of merge and compute calls
 * matters where a test compares the table kept from merging with a fresh reading of the text.
 */
#include <gtest/gtest.h>

#include "base/csv.h"
#include "base/user_error.h"
#include "engine/import/column_roles.h"
#include "engine/import/compute_import.h"
#include "engine/import/import_json.h"
#include "engine/import/import_messages.h"
#include "engine/import/merge_files.h"
#include "engine/tests/import_test_workbook.h"

namespace moasem {
namespace {

using import_test::makeWorkbook;
using import_test::Sheet;

// A DonationFile carries bytes or text. CSV fills the text and leaves the bytes unset, and
// xlsxFile does the reverse; the Failures test also passes a file with neither.
DonationFile csvFile(std::string name, std::string text) { return {std::move(name), std::nullopt, std::move(text)}; }
DonationFile xlsxFile(std::string name, Bytes bytes) { return {std::move(name), std::move(bytes), std::nullopt}; }

const std::string kHeader = "후원시간,후원 아이디(닉네임),후원하트,참여BJ\n";
const std::string kLine1 = "2026-03-01 20:00:00,a(에이),100,가람\n";
const std::string kLine2 = "2026-03-01 20:05:00,b(비),200,나래\n";
const std::string kLine3 = "2026-03-01 20:10:00,c(씨),300,가람\n";

// Catches UserError alone, so an exception of another type still fails the test. An empty result
// means that the merge succeeded.
std::string errorOf(const std::vector<DonationFile>& files) {
  try {
    mergeDonationFiles(files);
  } catch (const UserError& e) {
    return e.what();
  }
  return "";
}

// The later copy gives way: the first file has no duplicates, the second names it in sameAs, and
// 100 + 200 is totalled once as 300.
TEST(ImportMerge, SameFileTwiceCountsOnce) {
  DonationFile f = csvFile("3회차.csv", kHeader + kLine1 + kLine2);
  MergedImport m = mergeDonationFiles({f, f});
  EXPECT_EQ(m.name, "3회차.csv 외 1개");
  EXPECT_FALSE(m.files[0].duplicates);
  ASSERT_TRUE(m.files[1].duplicates);
  EXPECT_EQ(m.files[1].duplicates->sameAs, "3회차.csv");
  EXPECT_TRUE(m.files[1].duplicates->whole);
  EXPECT_EQ(m.files[1].duplicates->amount, 300);
  EXPECT_EQ(computeImport(m.text, {}).totalUnits, 300);
  EXPECT_EQ(importedFileMessages(m, 1, "", 1)[1], "같은 파일을 두 번 골랐어요. 이 파일의 2건 · 300원은 한 번만 셌어요");
  // The dropped amounts are hearts: shown in won at the unit price.
  EXPECT_EQ(importedFileMessages(m, 1, "panda", 100)[1], "같은 파일을 두 번 골랐어요. 이 파일의 2건 · 30,000원은 한 번만 셌어요");
}

// Here the earlier file gives way to the later one, because all of its rows are in the fuller
// file; within marks that case. The total is 100 + 200 + 300 = 600, not the 900 that both files
// add up to. Both names give the same round, without which equal lines would count as separate
// donations.
TEST(ImportMerge, FileSavedMidBroadcastIsWithinTheFullOne) {
  MergedImport m =
      mergeDonationFiles({csvFile("3회차_중간.csv", kHeader + kLine1 + kLine2), csvFile("3회차_전체.csv", kHeader + kLine1 + kLine2 + kLine3)});
  ASSERT_TRUE(m.files[0].duplicates);
  EXPECT_TRUE(m.files[0].duplicates->within);
  EXPECT_TRUE(m.files[0].duplicates->whole);
  EXPECT_EQ(m.files[0].duplicates->sameAs, "3회차_전체.csv");
  EXPECT_FALSE(m.files[1].duplicates);
  EXPECT_EQ(computeImport(m.text, {}).totalUnits, 600);
  EXPECT_EQ(importedFileMessages(m, 0, "", 1)[1],
            "2건 · 300원이 모두 「3회차」에 들어 있어요. 같은 방송을 중간에 받은 파일이라 그쪽에서 한 번만 셌어요");
}

TEST(ImportMerge, PartialOverlapAndRoundColumn) {
  MergedImport m = mergeDonationFiles({csvFile("1회차.csv", kHeader + kLine1 + kLine2), csvFile("2회차.csv", kHeader + kLine2 + kLine3)});
  // Different rounds: the same line in two rounds is two donations.
  EXPECT_FALSE(m.files[1].duplicates);
  EXPECT_EQ(m.rounds, (std::vector<std::string>{"1회차", "2회차"}));
  CsvTable table = parseCsv(m.text);
  EXPECT_EQ(table[0].back(), "회차");
  // Row 0 is the header and rows 1 and 2 come from the first file, so row 3 is the first one of
  // the second file.
  EXPECT_EQ(table[3].back(), "2회차");

  // Labels made from dates do not keep equal lines apart as marked rounds do. One of the second
  // file's two rows repeats the first file, so whole is false and the overlap is 1 row of 200.
  m = mergeDonationFiles({csvFile("후원_20260301.csv", kHeader + kLine1 + kLine2), csvFile("후원_20260302.csv", kHeader + kLine2 + kLine3)});
  ASSERT_TRUE(m.files[1].duplicates);
  EXPECT_FALSE(m.files[1].duplicates->whole);
  EXPECT_EQ(m.files[1].duplicates->rows, 1);
  EXPECT_EQ(importedFileMessages(m, 1, "", 1)[1], "1건 · 200원이 「2026년 3월 1일 파일」와 겹쳐 한 번만 셌어요");
}

// Computing takes the merged table as merging built it, not as the merged
// text reads: the two must agree cell for cell, hostile cells included.
TEST(ImportMerge, MergedTableIsWhatTheMergedTextReads) {
  // The second file has no 기타 column and still merges, whereas a missing 참여BJ stops the merge in
  // the Failures test.
  const std::string header = "후원시간,후원 아이디(닉네임),후원하트,참여BJ,기타\n";
  // Doubled quotes, a comma and a line break inside cells, plus other characters that could pass
  // for delimiters, would shift cells if the merged text were not quoted correctly.
  const std::string hostile = "2026-03-01 21:00:00,\"x,\"\"y\"\"(엑스)\",400,\"가람\n둘째 줄\",\"a|b\tc;d\"\n";
  // One cell is a lone quote, one is empty but quoted, and the last holds just an ideographic
  // space, where trimming on one path and not on the other would show.
  const std::string quoteOnly = "2026-03-01 21:05:00,\"\"\"\",500,\"\",\"\xE3\x80\x80\"\n";
  MergedImport m = mergeDonationFiles({csvFile("1회차.csv", header + hostile + quoteOnly), csvFile("2회차.csv", kHeader + kLine2 + kLine3)});
  // This has to come directly after the merge, while the table built by merging is still the
  // remembered one. The unrelated text below replaces it, so the later call must parse m.text.
  // Comparing the JSON dumps covers every field that toJson writes.
  const std::string fromTable = toJson(computeImport(m.text, {})).dump();
  computeImport("아이디,금액\na,1\n", {});  // the memo now holds another text
  const std::string fromText = toJson(computeImport(m.text, {})).dump();
  EXPECT_EQ(fromTable, fromText);
  CsvReadOptions trimmed;
  trimmed.trimCells = true;
  const CsvTable table = parseCsv(m.text, trimmed);
  // A header and two rows from each file make 5; the line break inside 가람's cell must not add a
  // sixth.
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[1][1], "x,\"y\"(엑스)");
  EXPECT_EQ(table[1][3], "가람\n둘째 줄");
  EXPECT_EQ(table[2][1], "\"");
}

TEST(ImportMerge, Failures) {
  // Two files lack the 참여BJ column, which shows that one message lists every such file instead of
  // stopping at the first.
  std::string noGroup = "후원시간,후원 아이디(닉네임),후원하트\n2026-03-01 20:00:00,a,100\n";
  Bytes notZip = {'n', 'o', 't', ' ', 'z', 'i', 'p'};
  // This workbook opens properly but has no amount column, so the failure comes from choosing a
  // sheet and not from reading the archive.
  Bytes noAmount = makeWorkbook({{"메모", {{"이름", "메모"}, {"a", "b"}}}});
  struct Case {
    std::vector<DonationFile> files;
    std::string prefix;
  };
  std::vector<Case> cases = {
      {{}, "고른 파일이 없어요"},
      {{csvFile("1회차.csv", kHeader + kLine1), csvFile("2회차.csv", noGroup), csvFile("3회차.csv", noGroup)},
       "파일마다 칸 이름이 달라 합칠 수 없어요. 2회차.csv, 3회차.csv 에는 「참여BJ」 칸이 없어요. 같은 곳에서 받은 파일끼리 넣어 "
       "주세요."},
      {{xlsxFile("깨진.xlsx", notZip)}, "깨진.xlsx: 엑셀 파일을 열지 못했어요. 파일이 손상됐거나 엑셀(.xlsx) 형식이 아니에요. 원래 오류: "},
      {{DonationFile{"빈.XLSX", std::nullopt, std::nullopt}}, "빈.XLSX: 엑셀 내용을 읽지 못했어요"},
      {{xlsxFile("메모.xlsx", noAmount)}, "메모.xlsx: 후원 금액 칸이 있는 시트를 찾지 못했어요"},
  };
  for (const auto& c : cases) {
    std::string error = errorOf(c.files);
    EXPECT_EQ(error.substr(0, c.prefix.size()), c.prefix);
    // An expected text that ends in a space is followed by the underlying error, whose wording is
    // left open. The others must match to the last character.
    if (c.prefix.back() != ' ') {
      EXPECT_EQ(error, c.prefix);
    }
  }
}

// One CSV without a round needs no added column, so its text is kept byte for byte, \r\n and the
// 합계 line included. That line is counted as skipped and left out of the sum, which gives 1000 and
// not 2000. The (대표) mark is taken off, leaving 가람 as a representative.
TEST(ImportMerge, SingleCsvWithoutRoundIsHandedOnAsWritten) {
  std::string text = "아이디,닉네임,금액,BJ\r\na,하늘,\"1,000\",가람(대표)\r\n합계,,1000,\r\n";
  MergedImport m = mergeDonationFiles({csvFile("후원내역.csv", text)});
  EXPECT_EQ(m.text, text);
  EXPECT_TRUE(m.rounds.empty());
  EXPECT_FALSE(m.files[0].round);
  EXPECT_EQ(m.files[0].rows, 1);
  EXPECT_EQ(m.files[0].skipped, 1);
  EXPECT_EQ(m.representatives, std::vector<std::string>{"가람"});
  ImportResult r = computeImport(m.text, {});
  EXPECT_EQ(roleOf(r.mapping, "닉네임"), ColumnRole::passthrough);
  EXPECT_EQ(r.totalUnits, 1000);
}

TEST(ImportMerge, WorkbookSheetChoiceTotalsAndSummaryCheck) {
  // The cover also contains the word 금액 but no donations, so finding that word is not enough to
  // choose a sheet.
  Sheet cover{"안내", {{"제목", "위플랩 내보내기"}, {"금액", "설명"}}};
  Sheet list{"후원 리스트",
             {{"구분", "아이디", "닉네임", "스트리머", "종류", "개수", "기여도", "배수", "등록", "시간"},
              {"후원", "a", "에이", "가람", "별풍선", "100", "0", "1", "x", "2026-03-01 20:00:00"},
              {"후원", "b", "비", "나래", "별풍선", "50", "0", "1", "x", "2026-03-01 20:01:00"},
              {"후원", "c", "씨", "미지정", "별풍선", "7", "0", "1", "x", "2026-03-01 20:02:00"},
              {},
              {"", "", "", "합계", "", "157", "", "", "", ""}}};
  // The summary says 40 for 나래 where the list has 50, so 2 names are compared and 1 matches. The
  // 총합 row is read as the total 140, not as a third name. The 미지정 row of 7 is left out of the
  // comparison but stays in the sales: 100 + 50 + 7 = 157.
  Sheet summary{"스트리머별 총합", {{"스트리머", "총개수"}, {"가람", "100"}, {"나래", "40"}, {"총합", "140"}}};
  MergedImport m = mergeDonationFiles({xlsxFile("위플랩.xlsx", makeWorkbook({cover, list, summary}))});
  const ImportedFile& f = m.files[0];
  EXPECT_EQ(f.kind, "xlsx");
  EXPECT_EQ(f.sheet, std::optional<std::string>("후원 리스트"));
  EXPECT_EQ(f.rows, 3);
  EXPECT_EQ(f.skipped, 1);
  ASSERT_TRUE(f.summary);
  EXPECT_EQ(f.summary->compared, 2);
  EXPECT_EQ(f.summary->matched, 1);
  ASSERT_EQ(f.summary->mismatches.size(), 1u);
  EXPECT_EQ(f.summary->mismatches[0].name, "나래");
  EXPECT_EQ(f.summary->unassigned.count, 1);
  EXPECT_EQ(f.summary->summaryTotal, std::optional<std::int64_t>(140));
  std::vector<std::string> lines = importedFileMessages(m, 0, "", 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "「후원 리스트」 시트 · 후원 3건 · 합계·빈 줄 1줄 뺌");
  EXPECT_EQ(lines[1], "「스트리머별 총합」 시트와 다른 BJ 1명: 나래 요약 40원 / 목록 50원");
  EXPECT_EQ(lines[2], "BJ가 정해지지 않은 후원 1건 · 7원은 BJ별 대조에서 뺐어요. 매출에는 넣고 주인 없는 후원으로 표시해요");
  EXPECT_EQ(computeImport(m.text, {}).totalUnits, 157);
}

// Amounts in this format are won, and the account column is left empty, which sets noDonorId. The
// file's pandalive becomes the platform key panda.
TEST(ImportMerge, StreamDonateWorkbook) {
  Sheet sheet{"전체",
              {{"일시", "플랫폼", "후원자", "후원자계정", "금액", "부호", "BJ"},
               {"2026-03-01 20:00", "pandalive", "팬1", "", "5000", "", "가람"},
               {"2026-03-01 20:01", "toonation", "팬2", "", "3000", "", "가람"},
               {"2026-03-01 20:02", "flextv", "팬3", "", "1000", "", "가람"}}};
  MergedImport m = mergeDonationFiles({xlsxFile("sd.xlsx", makeWorkbook({sheet}))});
  EXPECT_EQ(m.sdPlatform, std::optional<std::string>("panda"));
  EXPECT_TRUE(m.files[0].noDonorId);
  std::vector<std::string> lines = importedFileMessages(m, 0, "panda", 100);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "스트림 도네이트 · 팬더티비 후원 파일");
  EXPECT_EQ(lines[2],
            "유튜브 웹후원 1건 3,000원 · flextv 1건 1,000원은 팬더티비 정산에 넣지 않았어요 (원화라 하트와 섞지 않아요). 따로 "
            "정산해 주세요");
  ImportOptions options;
  options.platform = "panda";
  // Just the pandalive row counts: 5000 won at 100 won a heart is 50. The 3000 and 1000 won of the
  // other two platforms are reported in a message instead of being mixed in.
  EXPECT_EQ(computeImport(m.text, options).totalUnits, 50);
}

TEST(ImportMessages, FileListAndOwnerlessChecks) {
  // Files are put in date order before gaps are measured. From 1 March to 15 April is 45 days and
  // is reported, the 5 days up to 20 April are not, and a name without a date is passed over.
  EXPECT_EQ(fileDateGapMessages({"b_20260415.csv", "a_20260301.csv", "c_20260420.csv", "없음.csv"}),
            std::vector<std::string>{"「a_20260301.csv」과 「b_20260415.csv」 사이가 45일 떨어져 있어요. 한 시즌 파일이 맞는지 확인해 주세요"});
  struct Case {
    std::string nick, source;
    std::int64_t amount;
    bool flagged;
  };
  // A flag needs an account source and a further sign that nobody was matched: a nick that is
  // itself the transfer wording, or an uneven amount such as 10050. The third row has the source
  // alone, the fourth has no account source.
  std::vector<Case> cases = {
      {"계좌입금", "계좌입금", 10000, true},
      {"홍길동", "Bank transfer", 10050, true},
      {"홍길동", "계좌", 10000, false},
      {"투네이션", "투네이션", 10050, false},
  };
  for (const auto& c : cases) {
    UnassignedDonation d;
    d.nick = c.nick;
    d.source = c.source;
    d.amount = c.amount;
    EXPECT_EQ(looksLikeUnmatchedAccountTransfer(d), c.flagged) << c.source;
  }
  EXPECT_EQ(invalidAmountLinesMessage(3), "금액 칸을 읽지 못한 후원 3줄(음수 · 숫자 아님)을 계산에서 뺐어요. 원본 파일에서 그 줄을 확인해 주세요");
  EXPECT_EQ(notUnitLinesMessage(1),
            "하트 단위(100원)로 나누어떨어지지 않는 팬더티비 후원 1줄을 어림하지 않고 뺐어요. 원본 파일에서 그 줄을 확인해 주세요");
  EXPECT_EQ(streamDonatePlatformSwitchNotice("유튜브", "팬더티비"),
            "스트림 도네이트 파일이 유튜브 후원이라 플랫폼을 유튜브로 바꿨어요 (전에는 팬더티비). 플랫폼마다 설정은 따로 기억해요");
}

}  // namespace
}  // namespace moasem
