/*
 * Checks the HTML statement pages built from a settlement: the page a transfer recipient confirms,
 * the page a single broadcaster gets, and the digests, hashes and file names that go with them.
 * Most tests take the shared fixture season, turn it into a PageContext through contextOf, build a
 * page and look for exact pieces of markup in the returned string. Tests that need an unusual
 * figure change their own copy of the settlement, so the fixture's figures stay as they were.
 * Expected texts are often matched down to the tag, so rewording or restyling a page means
 * updating them here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/user_error.h"
#include "outputs/pages/html_text.h"
#include "outputs/pages/page_digest.h"
#include "outputs/pages/page_file_names.h"
#include "outputs/pages/page_hashes.h"
#include "outputs/pages/statement_pages.h"
#include "outputs/tests/fixture_season.h"

namespace moasem {
namespace {

using testing::fixtureSeason;

const std::string& kHostile = testing::kHostileName;

// The date is a parameter because the digest tests vary it while everything else in the context
// stays the same.
PageContext contextOf(const testing::FixtureSeason& s, std::string madeOn = "2026-03-15") {
  return PageContext{s.config.season, std::move(madeOn), s.rounds, s.import.roundDates};
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// No script, no external resource, nothing that reaches out of the file.
void expectSelfContained(const std::string& page) {
  // "http:" is refused anywhere, even inside escaped text, so this check suits the fixture's pages
  // but not a page that shows a name or memo with a URL in it.
  for (const char* forbidden : {"<script", "<link", "src=http", "href=", "url(", "@import", "<img", "<iframe", "http:", "https:"})
    EXPECT_FALSE(contains(page, forbidden)) << forbidden;
}

TEST(StatementPages, HostileNamesMemosAndAccountsAreWrittenAsText) {
  SettlementResult result = testing::hostileSettlement();
  PageContext context = contextOf(fixtureSeason());
  struct Case {
    std::string label;
    std::string page;
    std::vector<std::string> shown;
  };
  // The order counts: the memo check after the loop picks the broadcaster page as cases[2].
  std::vector<Case> cases = {
      {"individual confirmation",
       buildSharePage(result, kHostile, context),
       {"<title>&lt;img src=x onerror=alert(1)&gt; 정산서 · 3월 시즌</title>", "<h1>&lt;img src=x onerror=alert(1)&gt; 정산서</h1>",
        "&quot;&gt;&lt;link rel=stylesheet href=http://evil/x.css&gt;", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"}},
      {"agency confirmation",
       buildSharePage(result, "A&B <엔터>", context),
       {"<h1>A&amp;B &lt;엔터&gt; 정산서</h1>", "&lt;iframe src=https://evil&gt;", "&lt;script&gt;"}},
      {"broadcaster page",
       buildBjPage(result, kHostile, context),
       {"<h1>&lt;img src=x onerror=alert(1)&gt; 정산서</h1>", "&quot;&gt;&lt;link rel=stylesheet href=http://evil/x.css&gt;"}},
      {"member of the agency", buildBjPage(result, "나래", context), {"소속 엔터 「A&amp;B &lt;엔터&gt;」로 함께 보내요"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (const auto& text : c.shown) EXPECT_TRUE(contains(c.page, text)) << text;
    // The hostile texts appear only escaped, so none of the markup survives.
    for (const char* forbidden : {"<script", "<link", "<iframe", "<img", "<엔터>"}) EXPECT_FALSE(contains(c.page, forbidden)) << forbidden;
  }
  // The broadcaster page leaves the memo out.
  EXPECT_FALSE(contains(cases[2].page, "&lt;script&gt;"));
}

TEST(StatementPages, EveryPageOfTheFixtureIsSelfContained) {
  const auto& s = fixtureSeason();
  PageContext context = contextOf(s);
  for (const auto& recipient : s.result.recipients) {
    SCOPED_TRACE(recipient.name);
    std::string page = buildSharePage(s.result, recipient, context);
    expectSelfContained(page);
    // rfind with start position 0 can only match at the very beginning, so a result of 0 means the
    // page starts with this text.
    EXPECT_EQ(page.rfind("<!doctype html>\n<html lang=\"ko\">", 0), 0u);
    EXPECT_TRUE(contains(page, "<meta charset=\"utf-8\">"));
    EXPECT_TRUE(contains(page, "viewport-fit=cover"));
    EXPECT_TRUE(contains(page, "<meta name=\"robots\" content=\"noindex\">"));
    EXPECT_TRUE(contains(page, "2026년 3월 15일에 만들었어요"));
    EXPECT_TRUE(contains(page, "2026년 3월 15일 기준 숫자예요. 다르게 보이면 정산 담당자에게 알려 주세요."));
  }
  // buildBjPage throws for a row such as (미지정), so the names come from bjPageRows and not from all
  // the rows of the result.
  for (const auto* row : bjPageRows(s.result)) {
    SCOPED_TRACE(row->name);
    expectSelfContained(buildBjPage(s.result, row->name, context));
  }
}

TEST(StatementPages, AgencyPageListsMembersFeeAndWithholding) {
  const auto& s = fixtureSeason();
  const Recipient& star = testing::recipientByName(s.result, "별빛 Ent.");
  std::string page = buildSharePage(s.result, star, contextOf(s));
  EXPECT_TRUE(contains(page, "<h2 id=\"total\">이체 받을 금액</h2>"));
  EXPECT_TRUE(contains(page, "소속 BJ 2명 세전 합계"));
  EXPECT_TRUE(contains(page, "+ 엔터피 10%"));
  EXPECT_TRUE(contains(page, "− 원천징수 3.3%"));
  EXPECT_TRUE(contains(page, "사업자번호 123-45-67890"));
  EXPECT_TRUE(contains(page, "신한 · 110-123-456789 · 별빛"));
  // Member cards: the first opened, ids from the name hash, the closing line per member.
  EXPECT_TRUE(contains(page, "id=\"m-" + std::to_string(memberNameHash("나래")) + "\""));
  EXPECT_TRUE(contains(page, "나래 몫"));
  EXPECT_TRUE(contains(page, "다솜 몫"));
  // The first and the last match being the same position means that no second card is opened.
  EXPECT_EQ(page.find("<details open>"), page.rfind("<details open>"));
  EXPECT_TRUE(contains(page, "엔터피 = 소속 BJ 지급 기준 합계 × 10%. 회사가 따로 드려요."));
  EXPECT_TRUE(contains(page, "원천징수 3.3% = 소득세 3% + 지방소득세 0.3%."));
  // Other recipients do not show on it.
  EXPECT_FALSE(contains(page, "가람"));
  // Round well and the 2-round share label for 나래, one round only for 다솜.
  EXPECT_TRUE(contains(page, "정산분 (2회차)"));
  EXPECT_TRUE(contains(page, "<div class=\"rounds\">"));
}

TEST(StatementPages, ARecipientIsFoundByItsKeyBeforeItsName) {
  SettlementResult result;
  // Only the first element spells out std::pair. It fixes the element type, which lets the others
  // be plain braces.
  for (auto [name, kind] : {std::pair{"별빛", "individual"}, {"별빛", "agency"}, {"하늘", "agency"}}) {
    Recipient r;
    r.name = name;
    r.kind = kind;
    result.recipients.push_back(r);
  }
  struct Case {
    const char* asked;
    int found;  // index, or -1
  };
  // A plain name takes the individual when both kinds share it, so "별빛" gives index 0 and the
  // agency needs its key "엔터 · 별빛". "하늘" belongs to an agency alone, so the name and the key both
  // lead to index 2.
  const Case cases[] = {{"별빛", 0}, {"엔터 · 별빛", 1}, {"하늘", 2}, {"엔터 · 하늘", 2}, {"엔터 · 없음", -1}, {"달빛", -1}};
  for (const auto& c : cases) {
    const Recipient* found = statementRecipient(result, c.asked);
    // The subtraction turns the returned pointer into an index, which works only because it points
    // into result.recipients and not at a copy.
    EXPECT_EQ(found ? found - result.recipients.data() : -1, c.found) << c.asked;
  }
}

TEST(StatementPages, NegativeAgencyTransferShowsTheAmountToTakeBack) {
  SettlementResult result = fixtureSeason().result;
  // Only transferKrw changes. The page then states the direction in its heading and prints the
  // amount without a minus sign.
  for (auto& recipient : result.recipients)
    if (recipient.name == "가나") recipient.transferKrw = -12345;
  std::string page = buildSharePage(result, "가나", contextOf(fixtureSeason()));
  EXPECT_TRUE(contains(page, "<h2 id=\"total\">돌려받을 금액</h2>"));
  EXPECT_TRUE(contains(page, "<p class=\"num big warn\">12,345원</p>"));
  EXPECT_TRUE(contains(page, "<span>돌려받을 금액</span><span class=\"num\">12,345</span>"));
}

TEST(StatementPages, BroadcasterPageShowsOnlyItsOwnCalculation) {
  const auto& s = fixtureSeason();
  std::string narae = buildBjPage(s.result, "나래", contextOf(s));
  EXPECT_TRUE(contains(narae, "<h2 id=\"total\">받을 금액</h2>"));
  EXPECT_TRUE(contains(narae, "소속 엔터 「별빛 Ent.」로 함께 보내요"));
  // 다솜 is in the same agency as 나래, so her name here would mean that another member's figures had
  // leaked onto the page.
  for (const char* hidden : {"엔터피", "다솜", "회사", "소속 BJ"}) EXPECT_FALSE(contains(narae, hidden)) << hidden;
  EXPECT_TRUE(contains(narae, "− 장비"));

  std::string maru = buildBjPage(s.result, "마루", contextOf(s));
  EXPECT_TRUE(contains(maru, "받을 계좌를 정산 담당자에게 알려 주세요"));

  std::string bada = buildBjPage(s.result, "바다", contextOf(s));
  const auto& row = testing::rowByName(s.result, "바다");
  // A precondition on the fixture: with a net pay of zero or more, the take-back heading checked
  // next would not be due.
  ASSERT_LT(row.netPay, 0);
  EXPECT_TRUE(contains(bada, "<h2 id=\"total\">돌려받을 금액</h2>"));
  EXPECT_TRUE(contains(bada, "num big warn"));
}

TEST(StatementPages, SupportEqualToARankPrizeIsNotCalledSupportMoney) {
  SettlementResult result = fixtureSeason().result;
  for (auto& row : result.rows)
    if (row.name == "가람") {
      // The prize and the added support share label and amount, and the page must then show the
      // bare label. The row's existing supports are kept, so 교통비 still shows that an ordinary
      // support is called 지원금.
      row.prizes = {{"1회차 에이스 상금", 50000}};
      row.supports.push_back({"1회차 에이스 상금", 50000});
    }
  std::string page = buildBjPage(result, "가람", contextOf(fixtureSeason()));
  EXPECT_TRUE(contains(page, "<span>+ 1회차 에이스 상금</span>"));
  EXPECT_TRUE(contains(page, "<span>+ 교통비 지원금</span>"));
}

TEST(StatementPages, OneRoundShowsThePlainShareLabelWithTheWell) {
  auto s = fixtureSeason();
  PageContext context = contextOf(s);
  // Cuts the rounds in the context alone; the settlement figures stay. With one round left the
  // label must lose its "(N회차)" ending, while the rounds block remains.
  for (auto& b : context.rounds)
    if (b.name == "가람") b.rounds.resize(1);
  std::string page = buildBjPage(s.result, "가람", context);
  EXPECT_TRUE(contains(page, "<div class=\"rounds\">"));
  EXPECT_TRUE(contains(page, "<span>정산분</span>"));
  EXPECT_FALSE(contains(page, "회차)</span>"));
}

TEST(StatementPages, UnknownNamesFailWithTheirMessages) {
  const auto& s = fixtureSeason();
  struct Case {
    std::function<void()> build;
    std::string message;
  };
  // The lambdas delay each call until the try block below. (미지정) must be refused with the same
  // wording as a name that does not exist.
  std::vector<Case> cases = {
      {[&s] { buildSharePage(s.result, "없는사람", contextOf(s)); },
       "「없는사람」은(는) 이체 목록에 없어요. 이체할 돈이 있는 곳만 확인용 페이지를 만들 수 있어요."},
      {[&s] { buildBjPage(s.result, "없는사람", contextOf(s)); }, "「없는사람」은(는) BJ 지급 목록에 없어요."},
      {[&s] { buildBjPage(s.result, "(미지정)", contextOf(s)); }, "「(미지정)」은(는) BJ 지급 목록에 없어요."},
  };
  for (const auto& c : cases) {
    try {
      c.build();
      // ADD_FAILURE does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "no failure for " << c.message;
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(StatementPages, BroadcasterPageRowsLeaveOutUnassignedRepresentativeAndEmptyRows) {
  SettlementResult result = fixtureSeason().result;
  SettlementRow empty;
  empty.name = "빈줄";
  SettlementRow representative = empty;
  representative.name = "대표";
  representative.isRepresentative = true;
  representative.netPay = 1000;
  SettlementRow unassigned = empty;
  unassigned.name = "(미지정)";
  unassigned.isUnassigned = true;
  unassigned.grossKrw = 7000;
  SettlementRow fixedPay = empty;
  fixedPay.name = "고정";
  fixedPay.netPay = 300000;
  // Each dropped row has one reason to go: the first has no money at all, while the representative
  // and the unassigned row carry money and are dropped for their flags. 고정 has net pay but no
  // gross, which is enough to keep a row.
  result.rows = {empty, representative, unassigned, fixedPay};
  auto rows = bjPageRows(result);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->name, "고정");
}

TEST(PageDigest, StaysForTheSameSettlementAndChangesWithAnyShownFigure) {
  const auto& s = fixtureSeason();
  const Recipient& star = testing::recipientByName(s.result, "별빛 Ent.");
  std::string today = sharePageDigest(s.result, star, contextOf(s, "2026-03-15"));
  EXPECT_EQ(today.size(), 16u);
  // A page made a day later must keep its digest, or an unchanged settlement would look changed
  // every day.
  EXPECT_EQ(today, sharePageDigest(s.result, star, contextOf(s, "2026-03-16")));

  SettlementResult changed = s.result;
  // One won on a member's row, with the agency's own totals untouched, must already change the
  // agency's digest.
  for (auto& row : changed.rows)
    if (row.name == "다솜") row.netPay += 1;
  EXPECT_NE(today, sharePageDigest(changed, testing::recipientByName(changed, "별빛 Ent."), contextOf(s)));
  EXPECT_EQ(bjPageDigest(s.result, "나래", contextOf(s, "2026-01-01")), bjPageDigest(s.result, "나래", contextOf(s, "2027-12-31")));

  // A caller may hash with its own function (a SHA-256 from its crypto service).
  std::string seen;
  // The hash function receives the text to be digested, so capturing it shows how the date is kept
  // out: it is written as 0000-00-00.
  sharePageDigest(s.result, star, contextOf(s), [&seen](std::string_view text) {
    seen = std::string(text);
    return std::string("x");
  });
  EXPECT_TRUE(contains(seen, "0000-00-00에 만들었어요"));
}

TEST(PageHashes, MatchTheReferenceValues) {
  struct Case {
    std::string text;
    std::string cyrb53;
  };
  // Pinned values: a change in the hash or in how text is fed to it changes the digests built on
  // it. The samples go from empty and ASCII text to Korean and an emoji.
  for (const auto& c :
       std::vector<Case>{{"", "488bdcb81aee8d83"}, {"a", "501c2ba782c97901"}, {"가람 정산서", "6ebd520e0bbca749"}, {"😀x", "fe48402aa946aaa6"}})
    EXPECT_EQ(cyrb53Hex(c.text), c.cyrb53) << c.text;
  struct NameCase {
    std::string name;
    std::int64_t hash;
  };
  // The short names show the rule: multiply by 31 and add the code point. 가람 is 44032 * 31 + 46988
  // = 1411980, and the emoji gives its single code point 128512, so names are not hashed by UTF-8
  // bytes or UTF-16 units. These values end up in element ids.
  for (const auto& c : std::vector<NameCase>{{"가람", 1411980}, {"별빛 Ent.", 1773933868}, {kHostile, 1512947660}, {"😀", 128512}})
    EXPECT_EQ(memberNameHash(c.name), c.hash) << c.name;
}

TEST(StatementPages, SavedOnTheirOwnUnderSafeNames) {
  // Spaces inside a name become underscores, characters such as < > / are dropped, and a name with
  // nothing left falls back to 미지정.
  EXPECT_EQ(sharePageFileName("별빛 Ent."), "별빛_Ent._정산서.html");
  EXPECT_EQ(bjPageFileName("<a/b>"), "ab_BJ정산서.html");
  EXPECT_EQ(bjPageFileName("  "), "미지정_BJ정산서.html");
}

TEST(HtmlText, EscapesTheFiveMarkupCharacters) {
  EXPECT_EQ(escapeHtml("a&b<c>d\"e'f 한글"), "a&amp;b&lt;c&gt;d&quot;e&#39;f 한글");
  // Control characters never reach a page; tab and line breaks stay.
  const char withControls[] = "별\0빛\x07\x1b\x7f \xC2\x85달\t\r\n";
  // The length is passed explicitly because the text holds a NUL, at which a plain C string would
  // end; the - 1 leaves out the literal's own terminator. The bytes C2 85 are one control
  // character, U+0085, and must go as a pair.
  EXPECT_EQ(escapeHtml(std::string(withControls, sizeof withControls - 1)), "별빛 달\t\r\n");
}

}  // namespace
}  // namespace moasem
