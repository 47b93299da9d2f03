/*
 * Tests the whole import from file text to settled result. computeImport finds the columns unless
 * a mapping is given, reads each line into a row or a skipped entry, notes suspicious rows as
 * issues, then applies the options (assignments, aliases, rounds, exclusions) and totals the rows
 * into groups of donors. Several tests run the same text again with other options, to show which
 * figures follow an option and which stay. importUsabilityProblem then judges whether the outcome
 * is usable at all.
 */
#include <gtest/gtest.h>

#include "engine/import/compute_import.h"
#include "engine/import/usability_check.h"

namespace moasem {
namespace {

// Returns a pointer into r, or null when the group is absent. It goes stale once r is assigned
// again, so the tests look the group up anew after each import.
const GroupTotal* groupNamed(const ImportResult& r, const std::string& name) {
  for (const auto& g : r.result.groups)
    if (g.name == name) return &g;
  return nullptr;
}

// Gives "row:type" texts, with rows counted from 1 below the header, so one comparison covers
// kind, place and order.
std::vector<std::string> issueTypes(const ImportResult& r) {
  std::vector<std::string> out;
  for (const auto& i : r.result.issues) out.push_back(std::to_string(i.rowIndex) + ":" + i.type);
  return out;
}

TEST(ImportCompute, NickFromSeparateNicknameColumn) {
  ImportResult r = computeImport("아이디,닉네임,금액,BJ\nfan1,하늘,1000,가람\nfan2(별),구름,500,가람\n", {});
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].subjectId, "fan1");
  EXPECT_EQ(r.rows[0].subjectNick, "하늘");
  EXPECT_EQ(r.rows[1].subjectId, "fan2");
  EXPECT_EQ(r.rows[1].subjectNick, "별");  // the nick written in the subject cell comes first
  // find may return nothing; the fallback to empty text makes a missing column fail the comparison
  // instead of dereferencing an empty optional.
  EXPECT_EQ(r.rows[0].passthrough.find("닉네임") ? *r.rows[0].passthrough.find("닉네임") : "", "하늘");
}

TEST(ImportCompute, TrailingEmptyHeaderCellsNameNoColumn) {
  // Spreadsheet programs pad every line to the widest one; the padding is no column.
  ImportResult r = computeImport("아이디,금액,BJ,,\nfan1,1000,가람,,\nfan2,500,가람,,메모\n", {});
  EXPECT_EQ(r.headers, (std::vector<std::string>{"아이디", "금액", "BJ"}));
  EXPECT_FALSE(r.mapping.contains(""));
  ASSERT_EQ(r.rows.size(), 2u);
  // 메모 sits under an empty header, so it belongs to no column and shows up only in the raw cells.
  EXPECT_TRUE(r.rows[1].passthrough.empty());
  EXPECT_EQ(r.rows[1].raw.size(), 5u);  // the row keeps every cell it has
  EXPECT_EQ(r.rows[1].raw[4], "메모");
  // A header line of nothing but delimiters names no column at all.
  ImportResult commas = computeImport(std::string(100000, ',') + "\n1,2\n", {});
  EXPECT_TRUE(commas.headers.empty());
  EXPECT_TRUE(commas.rows.empty());
}

TEST(ImportCompute, PassthroughColumnsAsRead) {
  // A header named twice is read from its first column; a short line reads
  // its missing cells as empty.
  ImportResult r = computeImport("아이디,금액,BJ,등록,메모,등록\nfan1,1000,가람,a,b,c\nfan2,500,가람\n", {});
  ASSERT_EQ(r.rows.size(), 2u);
  std::vector<std::string> first, second;
  for (const auto& [header, value] : r.rows[0].passthrough) first.push_back(std::string(header) + "=" + std::string(value));
  for (const auto& [header, value] : r.rows[1].passthrough) second.push_back(std::string(header) + "=" + std::string(value));
  // 등록 appears twice in the header: the first column supplies a, the c of the second is not used,
  // and the name is listed once.
  EXPECT_EQ(first, (std::vector<std::string>{"등록=a", "메모=b"}));
  EXPECT_EQ(second, (std::vector<std::string>{"등록=", "메모="}));
  // Setting a value on a row read from a table leaves the other rows as read.
  DonationRow changed = r.rows[0];
  // One value is replaced and one is new, so the copy has three entries: 등록, 메모 and 회차. The source
  // row must still read b and know nothing of 회차.
  changed.passthrough.set("메모", "수정");
  changed.passthrough.set("회차", "3회차");
  EXPECT_EQ(changed.passthrough.find("메모"), std::optional<std::string_view>("수정"));
  EXPECT_EQ(changed.passthrough.find("등록"), std::optional<std::string_view>("a"));
  EXPECT_EQ(changed.passthrough.size(), 3u);
  EXPECT_EQ(r.rows[0].passthrough.find("메모"), std::optional<std::string_view>("b"));
  EXPECT_FALSE(r.rows[0].passthrough.contains("회차"));
}

TEST(ImportCompute, UnassignedRowsAndTheirKeys) {
  std::string text =
      "후원시간,후원 아이디(닉네임),후원하트,참여BJ\n"
      "2026-03-01 20:00:00,a(에이),100,(미지정)\n"
      "2026-03-01 20:00:00,a(에이),100,\n"
      "2026-03-01 20:01:00,b,300,가람\n";
  ImportOptions options;
  ImportResult r = computeImport(text, options);
  ASSERT_EQ(r.unassigned.size(), 2u);
  // The key is built from time, donor and amount, so it can be found again in a later import of
  // the same text. The written (미지정) and the empty cell both mean no owner, which makes the two
  // rows equal; the second gets #2 to keep the keys distinct.
  EXPECT_EQ(r.unassigned[0].key, "|2026-03-01 20:00:00|a|100");
  EXPECT_EQ(r.unassigned[1].key, "|2026-03-01 20:00:00|a|100#2");
  EXPECT_EQ(r.unassigned[0].nick, "에이");
  EXPECT_EQ(issueTypes(r), (std::vector<std::string>{"1:미지정", "2:미지정", "2:중복추정"}));
  EXPECT_EQ(r.totalUnits, 500);                   // ownerless donations stay revenue
  EXPECT_EQ(groupNamed(r, "(미지정)"), nullptr);  // but stay out of the table by default

  options.includeUnassigned = true;
  r = computeImport(text, options);
  ASSERT_NE(groupNamed(r, "(미지정)"), nullptr);
  EXPECT_EQ(groupNamed(r, "(미지정)")->totalAmount, 200);

  options.includeUnassigned = false;
  // Only the row with #2 is assigned: 가람 gets its own 300 plus 100 = 400. The entry stays in the
  // unassigned list and records its new owner, while the other row remains open.
  options.assign["|2026-03-01 20:00:00|a|100#2"] = "가람";
  r = computeImport(text, options);
  EXPECT_EQ(groupNamed(r, "가람")->totalAmount, 400);
  EXPECT_EQ(r.unassigned[1].assignedTo, std::optional<std::string>("가람"));
  EXPECT_FALSE(r.unassigned[0].assignedTo);
}

TEST(ImportCompute, RepeatedLineIsFlaggedOnceAndCountedTwice) {
  std::string line = "2026-03-01 20:00:00,a(에이),100,가람\n";
  // The flag is put on the second row as a suspicion, not a correction: two equal donations are
  // possible, so both count, 2 × 100 = 200.
  ImportResult r = computeImport("후원시간,후원 아이디(닉네임),후원하트,참여BJ\n" + line + line, {});
  EXPECT_EQ(issueTypes(r), (std::vector<std::string>{"2:중복추정"}));
  EXPECT_EQ(groupNamed(r, "가람")->totalAmount, 200);
  EXPECT_EQ(groupNamed(r, "가람")->count, 2);
}

TEST(ImportCompute, SkippedLinesAndCellReading) {
  // Amounts may carry separators and a unit, so "1,000원" reads as 1000 and 12개 as 12. A minus is
  // refused in the amount but kept in the score, where it merely raises a flag.
  std::string text =
      "후원 아이디(닉네임),후원하트,참여BJ,하트점수,기타\n"
      "a,\"1,000원\",가람,-3,금액 수정\n"
      "b,,가람,,\n"
      "c,-50,가람,,\n"
      "d,abc,가람,,\n"
      "e,12개,[팀A] (부장) 나래 ,5,\n";
  ImportResult r = computeImport(text, {});
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].amount, 1000);
  EXPECT_EQ(r.rows[0].score, std::optional<std::int64_t>(-3));
  EXPECT_TRUE(r.rows[0].flags.negativeScore);
  EXPECT_TRUE(r.rows[0].flags.corrected);
  EXPECT_EQ(r.rows[1].amount, 12);
  EXPECT_EQ(r.rows[1].group, "나래");
  EXPECT_EQ(r.rows[1].rank, "");  // the tag comes first, so no leading parentheses
  ASSERT_EQ(r.skippedRows.size(), 3u);
  EXPECT_EQ(r.skippedRows[0].reason, "no-amount");
  EXPECT_EQ(r.skippedRows[0].raw, "b,,가람,,");
  EXPECT_EQ(r.skippedRows[1].reason, "invalid-amount");
  EXPECT_EQ(r.skippedRows[2].reason, "invalid-amount");
  // Counts the two cells that hold something unusable, -50 and abc; the empty cell of b is skipped
  // for its own reason and is not included.
  EXPECT_EQ(r.unread.bad, 2);
  EXPECT_EQ(issueTypes(r), (std::vector<std::string>{"1:음수보정", "1:수정행"}));
  EXPECT_EQ(r.result.issues[0].note, "하트점수 음수(-3)");
}

TEST(ImportCompute, StreamDonateSettledAsPanda) {
  std::string text =
      "일시,플랫폼,후원자,후원자계정,금액,부호,BJ\n"
      "2026-03-01 20:00,pandalive,팬1,fan1,\"1,050\",,가람\n"
      "2026-03-01 20:01,pandalive,팬2,fan2,5000,-,가람\n"
      "2026-03-01 20:02,pandalive,팬3,fan3,10000,,가람\n"
      "2026-03-01 20:03,toonation,팬4,,3000,,가람\n";
  ImportOptions options;
  options.platform = "panda";
  ImportResult r = computeImport(text, options);
  // The won amounts become units of 100 won: 10,000 gives 100, and 5,000 with a minus in the sign
  // column gives -50. 1,050 is not a multiple of 100 and is skipped, as is the line from the other
  // platform.
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].amount, -50);
  EXPECT_EQ(r.rows[1].amount, 100);
  EXPECT_EQ(r.rows[1].source, "팬더티비");
  EXPECT_EQ(r.unitKrw, std::optional<std::int64_t>(100));
  ASSERT_EQ(r.skippedRows.size(), 2u);
  EXPECT_EQ(r.skippedRows[0].reason, "not-unit");
  EXPECT_EQ(r.skippedRows[1].reason, "other-platform");
  EXPECT_EQ(r.unread.notUnit, 1);
  ASSERT_TRUE(r.streamDonate);
  EXPECT_EQ(r.streamDonate->detected, std::optional<std::string>("panda"));
  // The mix is taken before rows are skipped, so the 1,050 won that gave no row is still in the
  // sum: 1,050 - 5,000 + 10,000 = 6,050.
  EXPECT_EQ(r.streamDonate->mix.panda.won, 1050 - 5000 + 10000);
  EXPECT_EQ(r.streamDonate->mix.youtube.rows, 1);

  options.platform = "youtube";
  r = computeImport(text, options);
  // The same text settled as youtube keeps just the toonation line, and its won amount is not
  // divided into units, so unitKrw is empty.
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].source, "투네이션");
  EXPECT_FALSE(r.unitKrw);
}

TEST(ImportCompute, TotalLineOfASingleCsvIsNotADonation) {
  std::string text =
      "후원시간,후원 아이디(닉네임),후원하트,참여BJ\n"
      "2026-03-01 20:00:00,a,100,가람\n"
      "합계,,100,\n"
      ",,100,Total\n";
  ImportResult r = computeImport(text, {});
  // Read as donations, the two total lines would bring this to 300. They are recognised by 합계 or
  // Total in either name column, and appear neither as unassigned nor as skipped.
  EXPECT_EQ(r.totalUnits, 100);
  EXPECT_TRUE(r.unassigned.empty());
  EXPECT_EQ(r.skipped, 0);
}

TEST(ImportCompute, RepresentativesAndSamePersonMerges) {
  std::string text =
      "아이디,금액,BJ\n"
      "a,100,크루장(대표)\n"
      "b,200,가람\n"
      "c,300,가람2\n"
      "d,400,대표계정\n";
  ImportOptions options;
  options.aliases["가람2"] = "가람";
  // 크루장 is marked as the representative in the file, so this merge is refused and reported in
  // skippedAliases, while 가람2 is merged as asked.
  options.aliases["크루장"] = "가람";
  ImportResult r = computeImport(text, options);
  EXPECT_TRUE(r.rows[0].representative);
  EXPECT_TRUE(r.rows[3].representative);
  EXPECT_EQ(r.skippedAliases.size(), 1u);
  EXPECT_EQ(*r.skippedAliases.find("크루장"), "가람");
  ASSERT_TRUE(r.merged.find("가람"));
  EXPECT_EQ(r.merged.find("가람")->names, std::vector<std::string>{"가람2"});
  // Counts what the merge brought in, the 300 of 가람2; the group total adds the 200 of 가람 itself to
  // make 500.
  EXPECT_EQ(r.merged.find("가람")->units, 300);
  EXPECT_EQ(groupNamed(r, "가람")->totalAmount, 500);
  EXPECT_TRUE(groupNamed(r, "크루장")->isRepresentative);

  options.includeRepresentative = false;
  r = computeImport(text, options);
  EXPECT_EQ(r.result.groups.size(), 1u);
  // Leaving out representatives changes the table, not the revenue: 100 + 200 + 300 + 400 is still
  // 1,000.
  EXPECT_EQ(r.totalUnits, 1000);
}

TEST(ImportCompute, RoundsPerformersAndExclusions) {
  std::string text =
      "후원시간,아이디,금액,BJ,회차\n"
      "2026-03-08 21:00,a@smartfile,100,(부장) 가람,2회차\n"
      "2026.3.1 20:00,b,200,(부장) 가람,1회차\n"
      "2026-03-01 19:30:05,c@ka,300,나래,1회차\n"
      "2026-03-01 21:00,d,50,(과장) 나래,1회차\n"
      "2026-03-01 22:00,e,60,(과장) 나래,1회차\n";
  ImportOptions options;
  ImportResult r = computeImport(text, options);
  // The file starts with 2회차, yet the rounds come out sorted. Their dates are normalised, so
  // 2026.3.1 and 2026-03-01 are the same day.
  EXPECT_EQ(r.rounds, (std::vector<std::string>{"1회차", "2회차"}));
  EXPECT_EQ(*r.roundDates.find("1회차"), "2026-03-01");
  EXPECT_EQ(*r.roundDates.find("2회차"), "2026-03-08");
  EXPECT_EQ(*r.roundBjs.find("1회차"), (std::vector<std::string>{"가람", "나래"}));
  // 나래 has no rank on her first line and 과장 on the later two; the missing rank does not wipe out
  // the one found. Ranks are kept per round.
  EXPECT_EQ(*r.fileRanks.find("1회차")->find("나래"), "과장");
  EXPECT_EQ(*r.fileRanks.find("2회차")->find("가람"), "부장");
  ASSERT_TRUE(r.groupSites.find("가람"));
  EXPECT_EQ(r.groupSites.find("가람")->find("smartfile")->units, 100);
  EXPECT_EQ(r.groupSites.find("나래")->find("ka")->count, 1);

  options.rounds = std::vector<std::string>{"1회차"};
  // Names are trimmed before matching. One that matches no row is still reported, with a count of
  // 0, so a mistyped exclusion can be noticed.
  options.exclude = {" 나래 ", "없는사람"};
  r = computeImport(text, options);
  // The round filter leaves four lines, and the exclusion of 나래 takes three of them (300 + 50 + 60
  // = 410), leaving one row of 200.
  EXPECT_EQ(r.readCount, 5);
  EXPECT_EQ(r.rowCount, 1);
  EXPECT_EQ(r.totalUnits, 200);
  EXPECT_EQ(r.excluded.find("나래")->units, 410);
  EXPECT_EQ(r.excluded.find("없는사람")->count, 0);
  // The list includes the excluded names, so they can be offered for selection again. Units follow
  // the chosen round: 가람 shows 200, without the 100 from 2회차.
  ASSERT_EQ(r.performers.size(), 3u);
  EXPECT_EQ(r.performers[0].name, "나래");
  EXPECT_EQ(r.performers[1].name, "가람");
  EXPECT_EQ(r.performers[1].units, 200);
  EXPECT_EQ(r.performers[2].name, "없는사람");
  EXPECT_EQ(r.rounds.size(), 2u);  // rounds list every round, selected or not
}

TEST(ImportCompute, DonorSharesAndOrder) {
  ImportResult r = computeImport("아이디,금액,BJ\na,1,가람\nb,2,가람\nc,2,나래\nd,5,나래\n", {});
  ASSERT_EQ(r.result.groups.size(), 2u);
  // Groups and donors are ordered by amount and not by the file: 나래 has 7 against 3, and b with 2
  // comes before a with 1. Shares are rounded to one decimal, 2 ÷ 3 = 66.7 %.
  EXPECT_EQ(r.result.groups[0].name, "나래");
  EXPECT_EQ(r.result.groups[1].donors[0].id, "b");
  EXPECT_DOUBLE_EQ(r.result.groups[1].donors[0].sharePct, 66.7);
  EXPECT_DOUBLE_EQ(r.result.groups[1].donors[1].sharePct, 33.3);
  EXPECT_EQ(r.result.groups[1].donors[1].rank, 2);
  EXPECT_EQ(r.result.totals.uniqueSubjects, 4);
}

TEST(ImportCompute, MappingOverrideAndAmountPlusBonus) {
  std::string text = "아이디,스트리머,개수,기여도,배수,등록\na,가람,10,5,1,x\n";
  ImportResult r = computeImport(text, {});
  EXPECT_EQ(r.contribution, ContributionMode::amountPlusBonus);
  // The bonus is added to the amount, 10 + 5 = 15.
  EXPECT_EQ(r.rows[0].amount2, 15);
  // Starting from the detected mapping leaves the other columns as they were. With the bonus
  // column ignored, no contribution is computed and amount2 falls to 0.
  ColumnMapping override = r.mapping;
  override["기여도"] = ColumnRole::ignore;
  r = computeImport(text, {}, override);
  EXPECT_EQ(r.contribution, ContributionMode::none);
  EXPECT_EQ(r.rows[0].amount2, 0);
}

TEST(ImportCompute, UsabilityProblems) {
  struct Case {
    std::string text;
    std::optional<std::string> problem;
  };
  // The cases go from the most basic problem to the least, and the message names the first that
  // applies: no text, no lines below the header, no usable columns, no readable line. An amount of
  // 0 does not count as a donation, hence the fourth.
  std::vector<Case> cases = {
      {" \n\n", "파일이 비어 있어요. 플랫폼에서 후원 내역을 다시 받아 올려 주세요"},
      {"아이디,금액\n", "제목 줄만 있고 후원 줄이 없어요. 후원이 있었던 기간으로 다시 받아 주세요"},
      {"시간,메모\n1,2\n",
       "후원자와 금액 칸을 찾지 못했어요. 플랫폼에서 받은 후원 내역 파일이 맞는지 확인하거나 「열 인식 바꾸기」로 칸을 정해 주세요"},
      {"아이디,금액\na,0\n", "후원 줄을 하나도 읽지 못했어요. 열 인식을 바꾸거나 다른 파일을 올려 주세요"},
      {"아이디,금액\na,10\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(importUsabilityProblem(c.text, computeImport(c.text, {})), c.problem) << c.text;
  EXPECT_EQ(usabilityFailureText("x"), "받을 파일을 만들지 않았어요. x");
}

// Rows share the parsed table for their cells: they must outlive the parse
// memo moving on to another text, and copies must read the same cells.
TEST(ImportCompute, RowCellsOutliveTheNextParse) {
  ImportResult first = computeImport("아이디,금액,BJ\nfan1,1000,가람\nfan2,500, 나래 \n", {});
  std::vector<DonationRow> kept = first.rows;
  // Drops the first result, so the copied rows are now the only ones left from it; they must keep
  // the table alive by themselves.
  first = ImportResult{};
  // Called for its side effect alone: another text replaces the remembered parse.
  computeImport("아이디,금액,BJ\nother,1,x\n", {});
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].raw.cells(), (std::vector<std::string>{"fan1", "1000", "가람"}));
  // The cell was written with spaces around 나래; cells are read trimmed even through raw.
  EXPECT_EQ(kept[1].raw.cells(), (std::vector<std::string>{"fan2", "500", "나래"}));
  DonationRow byHand;
  // A row made by hand has no parsed table behind it and takes its cells from a vector; a row with
  // nothing set reads as zero cells.
  byHand.raw = std::vector<std::string>{"a", "b"};
  EXPECT_EQ(byHand.raw.size(), 2u);
  EXPECT_EQ(DonationRow{}.raw.size(), 0u);
}

}  // namespace
}  // namespace moasem
