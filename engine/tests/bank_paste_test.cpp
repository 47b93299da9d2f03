/*
 * Tests reading account lists pasted from a spreadsheet or chat. readPastedAccounts splits the
 * text into lines and cells, takes a first line of column names as a heading, finds the person or
 * agency each line belongs to, and gives the line a status by comparing it with what that target
 * already holds. pasteWrites then reduces those lines to the changes worth storing. Targets are
 * referred to by their position in the list, so the list given to the reader and the count given
 * to pasteWrites must belong together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bank/account_paste.h"

namespace moasem {
namespace {

// Tests below expect positions 2 (달빛) and 3 (하늘), so new entries belong at the end. The four
// differ on purpose: one has only a business number, one only an account, two have nothing.
std::vector<PasteTarget> targets() {
  return {
      {PasteTargetKind::agency, "스타엔터", "", "123-45-67890"},
      {PasteTargetKind::bj, "별빛", "국민은행 · 123456-01-234567 · 김별빛", ""},
      {PasteTargetKind::bj, "달빛", "", ""},
      {PasteTargetKind::bj, "하늘", "", ""},
  };
}

std::vector<PastedAccount> read(const std::string& text, const OrderedMap<std::string, std::string>& aliases = {}) {
  return readPastedAccounts(text, targets(), aliases);
}

TEST(AccountPaste, SplitsCellsAtTabsThenCommasThenTheFirstWord) {
  struct Case {
    const char* line;
    std::vector<std::string> cells;
  };
  // One kind of separator is chosen per line: with a tab present, the comma in "a,b" stays in its
  // cell. With neither, the line is cut once after the first word, and runs of spaces in the rest
  // shrink to one.
  const std::vector<Case> cases = {
      {"별빛\t국민\t123\t김", {"별빛", "국민", "123", "김"}},
      {" 별빛 , 국민 ,123-4 ", {"별빛", "국민", "123-4"}},
      {"별빛  국민은행 123-456   김별빛", {"별빛", "국민은행 123-456 김별빛"}},
      {"별빛", {"별빛"}},
      {"a,b\tc", {"a,b", "c"}},
  };
  for (const Case& k : cases) EXPECT_EQ(pasteCells(k.line), k.cells) << k.line;
}

TEST(AccountPaste, BusinessNumbers) {
  // What counts is ten digits, with or without dashes. Nine digits fail, and so does a bank
  // account of twelve.
  EXPECT_TRUE(looksLikeBizNo("123-45-67890"));
  EXPECT_TRUE(looksLikeBizNo("1234567890"));
  EXPECT_TRUE(looksLikeBizNo("123-4567890"));
  EXPECT_FALSE(looksLikeBizNo("123-45-6789"));
  EXPECT_FALSE(looksLikeBizNo("110-123-456789"));
}

TEST(AccountPaste, AHeadingOfCommasIsTakenAndFourDigitsMakeData) {
  auto lines = read("이름,은행,계좌번호,예금주\n달빛,신한,110-123-456789,이달빛\n");
  ASSERT_EQ(lines.size(), 1u);
  // Line numbers start at 1 and count the heading, so they match what the user sees in the pasted
  // text.
  EXPECT_EQ(lines[0].line, 2);
  EXPECT_EQ(lines[0].account, "신한 · 110-123-456789 · 이달빛");
  EXPECT_EQ(lines[0].status, PasteStatus::added);
  EXPECT_TRUE(lines[0].issues.empty());

  // "1002" in the first line: it is data, not a heading.
  auto data = read("달빛 은행 1002-123-456789 이달빛");
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0].name, "달빛");
  EXPECT_EQ(data[0].account, "은행 · 1002-123-456789 · 이달빛");
}

TEST(AccountPaste, HeadingRolesAndAWholeAccountColumn) {
  auto lines = read("받는 분\t계좌\t예금주\t사업자번호\n스타엔터\t우리 1002-123-456789\t스타엔터(주)\t123-45-67890\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].account, "우리 · 1002-123-456789 · 스타엔터(주)");  // holder from its column
  EXPECT_EQ(lines[0].bizNo, "123-45-67890");
  EXPECT_EQ(lines[0].status, PasteStatus::changed);  // the agency had a business number already
}

TEST(AccountPaste, StatusesOfOddLines) {
  // Line ends are mixed: \r\n, \n and a lone \r each end one line. Blank lines give no result but
  // still count, so eight lines yield six results and the first is number 2.
  const std::string text =
      "\r\n"
      "별빛\t국민\t123456-01-234567\t김별빛\r\n"     // 2: same digits, bank and holder
      "   \n"                                        // 3: blank
      "[실장] 하늘, 토스, 1000-1234-5678, 박하늘\r"  // 4: bracketed title, comma cells
      "없는사람\t국민\t123456-01-234567\t누구\n"     // 5
      "달빛\t아무말\n"                               // 6: unreadable
      "달빛 이상한은행 123-456-789012 이달빛\n"      // 7: unknown bank
      "별빛\t신한\t110-1\n";                         // 8
  auto lines = read(text);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].line, 2);
  // The stored bank is 국민은행 and the pasted one 국민; the two names count as one bank, so nothing has
  // changed.
  EXPECT_EQ(lines[0].status, PasteStatus::same);
  EXPECT_EQ(lines[1].line, 4);
  ASSERT_TRUE(lines[1].target);
  EXPECT_EQ(*lines[1].target, 3u);
  EXPECT_EQ(lines[1].status, PasteStatus::added);
  EXPECT_EQ(lines[2].line, 5);
  // The account itself is readable, but without a target there is nowhere to put it.
  EXPECT_EQ(lines[2].status, PasteStatus::notFound);
  EXPECT_EQ(lines[3].line, 6);
  EXPECT_EQ(lines[3].status, PasteStatus::unreadable);
  // An unknown bank does not block the line; it is added and the doubt is reported as an issue.
  EXPECT_EQ(lines[4].status, PasteStatus::added);
  ASSERT_EQ(lines[4].issues.size(), 1u);
  EXPECT_EQ(lines[4].issues[0], "은행 이름을 알아보지 못했어요: 이상한은행. 은행 코드 칸이 비어요");
  EXPECT_EQ(lines[5].status, PasteStatus::changed);
  EXPECT_FALSE(lines[5].issues.empty());  // 5 digits, no holder
}

TEST(AccountPaste, TheLastLineForATargetWinsAndOnlyChangesAreWritten) {
  auto lines = read(
      "달빛\t신한\t110-123-456789\t이달빛\n"
      "달빛\t국민\t123456-01-111111\t이달빛\n"
      "별빛\t국민\t123456-01-234567\t김별빛\n"
      "하늘\t123-45-67890\n");
  // 달빛 appears twice and the second account is kept; 별빛 matches what is stored and needs no write.
  // That leaves two writes for four lines.
  std::vector<PasteWrite> writes = pasteWrites(lines, targets().size());
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].target, 2u);
  EXPECT_EQ(writes[0].account, "국민 · 123456-01-111111 · 이달빛");
  EXPECT_EQ(writes[1].target, 3u);
  // No account means there is none to write, which differs from an empty one. The lone cell was
  // recognised as a business number even without a heading.
  EXPECT_EQ(writes[1].account, std::nullopt);
  EXPECT_EQ(writes[1].bizNo, "123-45-67890");
}

TEST(AccountPaste, StrayTextIsReadWithoutHarm) {
  // Only line ends, a heading with nothing under it, cells past the heading, a very long line.
  EXPECT_TRUE(read("").empty());
  EXPECT_TRUE(read("\r\r\n\n").empty());
  EXPECT_TRUE(read("이름\t은행\t계좌번호").empty());
  auto past = read("이름\t은행\t계좌번호\n달빛\t신한\t110-123-456789\t덤\t더");
  ASSERT_EQ(past.size(), 1u);
  EXPECT_EQ(past[0].name, "달빛");
  // Cells beyond the three headings are ignored, so 덤 does not end up as the holder.
  EXPECT_EQ(past[0].account, "신한 · 110-123-456789");
  auto longLine = read(std::string(100'000, 'x'));
  ASSERT_EQ(longLine.size(), 1u);
  EXPECT_EQ(longLine[0].status, PasteStatus::notFound);
  // A line of only a name is nothing to write.
  auto bare = read("달빛");
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_EQ(bare[0].status, PasteStatus::unreadable);
}

TEST(AccountPaste, AliasesLeadToTheMainName) {
  OrderedMap<std::string, std::string> aliases;
  // The alias is stored as "Moon Light" and pasted as "moonlight": case and spaces are ignored in
  // the lookup.
  aliases.set("Moon Light", "달빛");
  auto lines = read("moonlight\t신한\t110-123-456789\t이달빛\n", aliases);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_TRUE(lines[0].target);
  EXPECT_EQ(*lines[0].target, 2u);
}

}  // namespace
}  // namespace moasem
