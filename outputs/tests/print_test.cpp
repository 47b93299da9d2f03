/*
 * Checks the HTML text that buildPrintDocument returns by searching it for literal fragments, and
 * checks page titles, ledger rows and header texts directly. The input is either the shared
 * fixture season, its hostile variant, or a two-broadcaster season settled here from inline CSV.
 * Tests take a PrintContext from contextOf, change the fields they study and render one or more
 * targets. Expected amounts mostly come from the settlement through wonText, so the tests show
 * that the print agrees with the settlement, not that the settlement's arithmetic is right.
 * Because markup is matched literally, a changed class, attribute order or space in the output
 * fails them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/user_error.h"
#include "engine/common/won_text.h"
#include "outputs/package/document_numbers_by_key.h"
#include "outputs/print/print_document.h"
#include "outputs/print/print_header.h"
#include "outputs/print/print_ledger.h"
#include "outputs/print/print_signature.h"
#include "outputs/tests/fixture_season.h"

namespace moasem {
namespace {

using testing::fixtureSeason;
using testing::recipientByName;
using testing::rowByName;

// Used as a print target in its raw form: the lookup has to match the name as stored, and escaping
// happens only when it is written into the page.
const std::string& kHostile = testing::kHostileName;
// Must stay in year-month-day form. The document numbers take their year and month from it, and
// the headers show it as "2026. 3. 15.".
const std::string kToday = "2026-03-15";
// The characters of this URL need no HTML escaping, so a test can look for the whole value
// unchanged inside the src attribute.
const std::string kSignature =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==";

// An empty part is found in any text, so an expected fragment has to hold something to prove
// anything.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Counts matches that do not overlap, since each search resumes after the last match: "aa" is
// counted twice in "aaaa". The part must not be empty, or the search would stay at the same place
// for ever.
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The texts between `open` and the next `close`, in document order.
std::vector<std::string> textsBetween(const std::string& text, const std::string& open, const std::string& close) {
  std::vector<std::string> out;
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    // Moving past the opening text both excludes it from the result and lets the loop advance, so
    // `open` must not be empty.
    at += open.size();
    std::size_t end = text.find(close, at);
    // When `close` is missing, `end` is npos and the length is huge; substr then cuts it to what
    // is left, so the rest of the text is returned.
    out.push_back(text.substr(at, end - at));
  }
  return out;
}

// Gives the header paragraphs in page order. Comparing the whole vector therefore checks the
// number of headers and their order as well as their words.
std::vector<std::string> headerLines(const std::string& document) { return textsBetween(document, "<p class=\"print-meta\">", "</p>"); }

// Watermark, signature and hideProfit keep their defaults here; tests that need them set them on
// their own copy. The two round labels are fixed texts and do not depend on how many rounds the
// season has.
PrintContext contextOf(const testing::FixtureSeason& s) {
  PrintContext context;
  context.fileName = "3월.csv";
  context.today = kToday;
  context.roundLabels = {"1회차", "2회차"};
  context.rounds = s.rounds;
  return context;
}

// Two broadcasters, 가람 paid directly and 나래 through the agency 별빛 Ent.
const testing::FixtureSeason& twoBroadcastersOneAgency() {
  // Settled once, on first use, and then shared by reference. Tests must not change it; those that
  // need other values alter a context or a copied result.
  static const testing::FixtureSeason season = [] {
    // One donation for each broadcaster, which keeps the bundle at four pages: the cover, two
    // statements and one agency page.
    std::string csv =
        "후원시간,후원 아이디(닉네임),후원하트,참여BJ,종류\n"
        "2026-03-01 20:00:00,f1(하늘),1000,가람,일반\n"
        "2026-03-01 20:01:00,f2(구름),800,나래,일반\n";
    SeasonConfig config;
    config.season = "3월 시즌";
    config.platform = PlatformId::panda;
    config.unitKrw = 100;
    config.companyNetPct = 60;
    config.defaultRatePct = 40;
    Agency star;
    star.name = "별빛 Ent.";
    star.feePct = 10;
    star.taxMode = TaxMode::withholding33;
    config.agencies = {star};
    BjRules rules;
    // No agency is set on this rule, so 가람 is a transfer recipient in his own right and his net
    // pay enters the bundle's total directly.
    BjRule garam;
    garam.account = "국민 · 123456-01-234567 · 가람";
    rules.set("가람", garam);
    BjRule narae;
    // The link to the agency is its name as text, so this must match star.name exactly.
    narae.agency = "별빛 Ent.";
    rules.set("나래", narae);
    return testing::settleFixture({{"1회차.csv", std::nullopt, csv}}, config, rules);
  }();
  return season;
}

// Every text taken from data made hostile: names, memos, accounts.
SettlementResult hostileResult() {
  SettlementResult result = testing::hostileSettlement();
  // The season name goes into the title element and the headers. Unescaped, its closing tag would
  // end the title early and leave a script element in the page.
  result.config.season = "</title><script>alert(2)</script>";
  return result;
}

// The cover is page 1, so the first statement is page 2 and the last of the three documents is
// page 4. The same positions must show up in the table of contents and in the page headers.
TEST(PrintDocument, StatementBundleNumbersItsPagesOnTheCoverAndInTheHeaders) {
  const auto& s = twoBroadcastersOneAgency();
  std::string doc = buildPrintDocument(s.result, {PrintTargetKind::statements, ""}, contextOf(s));
  // Worked out with the same date as contextOf uses. With a date in another month the numbers
  // would differ from those in the document.
  auto numbers = documentNumbersByKey(s.result, kToday);

  // Order is cover, broadcasters in row order, then agencies. The caption below counts 3 places
  // because the cover does not list itself.
  EXPECT_EQ(printPageTitles(s.result, {PrintTargetKind::statements, ""}, contextOf(s)),
            (std::vector<std::string>{"3월 시즌 정산 명세서 묶음", "가람 지급 명세서", "나래 지급 명세서", "별빛 Ent. 정산서"}));
  EXPECT_TRUE(contains(doc, "<caption>차례 · 3곳</caption>"));
  EXPECT_TRUE(contains(doc,
                       "<th scope=\"col\">쪽</th><th scope=\"col\">문서</th><th scope=\"col\">문서번호</th>"
                       "<th scope=\"col\">실이체액</th>"));
  const auto& garam = rowByName(s.result, "가람");
  const auto& narae = rowByName(s.result, "나래");
  const auto& star = recipientByName(s.result, "별빛 Ent.");
  // Stops the test here if the key is missing, because the next expectation dereferences the
  // pointer.
  ASSERT_NE(numbers.find("bj:가람"), nullptr);
  EXPECT_TRUE(contains(doc, "<tr><td class=\"num\">2</td><td>가람 지급 명세서</td><td>" + *numbers.find("bj:가람") + "</td><td class=\"num\">" +
                                wonText(garam.netPay) + "</td></tr>"));
  // 나래's own net pay is shown with a remark that it goes to the agency. It is informative only and
  // is left out of the footer's sum.
  EXPECT_TRUE(contains(doc, "<tr><td class=\"num\">3</td><td>나래 지급 명세서</td><td>" + *numbers.find("bj:나래") + "</td><td class=\"num\">" +
                                wonText(narae.netPay) + " (별빛 Ent.로)</td></tr>"));
  EXPECT_TRUE(contains(doc, "<tr><td class=\"num\">4</td><td>별빛 Ent. 정산서</td><td>" + *numbers.find("ag:별빛 Ent.") + "</td><td class=\"num\">" +
                                wonText(star.transferKrw) + "</td></tr>"));
  // The member's pay is inside the agency's transfer: counted once.
  EXPECT_TRUE(contains(
      doc, "<tfoot><tr><td colspan=\"3\">합계 (이체할 돈)</td><td class=\"num\">" + wonText(garam.netPay + star.transferKrw) + "</td></tr></tfoot>"));
  EXPECT_TRUE(contains(doc, "엔터 소속 BJ 금액은 엔터 정산서 실이체액에 들어 있어 합계에서 뺐어요."));

  // Round labels are joined with single spaces around the dot, while the parts of the header line
  // have two on each side. Both spacings are part of the expected text.
  std::string meta = "1회차 · 2회차  ·  2026. 3. 15. 출력";
  // The cover's header starts with the season, as the cover has no document number of its own.
  EXPECT_EQ(headerLines(doc), (std::vector<std::string>{"3월 시즌  ·  " + meta + "  ·  1 / 4",
                                                        "문서번호 " + *numbers.find("bj:가람") + "  ·  3월 시즌  ·  " + meta + "  ·  2 / 4",
                                                        "문서번호 " + *numbers.find("bj:나래") + "  ·  3월 시즌  ·  " + meta + "  ·  3 / 4",
                                                        "문서번호 " + *numbers.find("ag:별빛 Ent.") + "  ·  3월 시즌  ·  " + meta + "  ·  4 / 4"}));
  EXPECT_EQ(countOf(doc, "<section class=\"print-page\">"), 4u);
}

TEST(PrintDocument, DocumentNumbersFollowRowsThenAgenciesForThePrintDate) {
  const auto& s = twoBroadcastersOneAgency();
  PrintContext context = contextOf(s);
  // Without round labels the header goes straight to the print date, with no empty part or stray
  // separator in its place.
  context.roundLabels.clear();
  // A date in another month and year than kToday: the numbers must read 2701 and the header "2027.
  // 1. 9.", which shows that both follow the context.
  context.today = "2027-01-09";
  struct Case {
    PrintTarget target;
    std::string header;
  };
  // Rows in row order, then agencies; the single pages carry no position.
  std::vector<Case> cases = {
      {{PrintTargetKind::bj, s.result.rows[0].name}, "문서번호 정산-2701-0001  ·  3월 시즌  ·  2027. 1. 9. 출력"},
      {{PrintTargetKind::bj, s.result.rows[1].name}, "문서번호 정산-2701-0002  ·  3월 시즌  ·  2027. 1. 9. 출력"},
      {{PrintTargetKind::agency, "별빛 Ent."}, "문서번호 정산-2701-0003  ·  3월 시즌  ·  2027. 1. 9. 출력"},
      {{PrintTargetKind::all, ""}, "2027. 1. 9. 출력"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.name);
    // Comparing with a vector of one also proves that each of these targets prints exactly one
    // header. The tally's has neither number nor season, just the date.
    EXPECT_EQ(headerLines(buildPrintDocument(s.result, c.target, context)), std::vector<std::string>{c.header});
  }
  // A date that cannot be read gives 0000 for year and month but keeps the running number 0003,
  // and the header prints the text as it was given.
  context.today = "날짜 없음";
  EXPECT_EQ(headerLines(buildPrintDocument(s.result, cases[2].target, context)),
            std::vector<std::string>{"문서번호 정산-0000-0003  ·  3월 시즌  ·  날짜 없음 출력"});
}

TEST(PrintDocument, WatermarkIsPrintedOnEveryPage) {
  const auto& s = fixtureSeason();
  PrintContext context = contextOf(s);
  context.watermark = "대외비";
  // Covers the four kinds of target, so a page builder that forgets the label is caught whichever
  // kind it serves.
  for (const PrintTarget& target : std::vector<PrintTarget>{
           {PrintTargetKind::bj, "가람"}, {PrintTargetKind::agency, "가나"}, {PrintTargetKind::statements, ""}, {PrintTargetKind::all, ""}}) {
    SCOPED_TRACE(std::string(printTargetKindText(target.kind)));
    std::string doc = buildPrintDocument(s.result, target, context);
    std::size_t pages = countOf(doc, "<section class=\"print-page\">");
    // Without this, a document with no pages at all would pass the comparison below as 0 equals 0.
    EXPECT_GE(pages, 1u);
    // The fragment ties the label to the opening of the page section. Equal counts therefore mean
    // that each page starts with it, not merely that it occurs often enough.
    EXPECT_EQ(countOf(doc,
                      "<section class=\"print-page\"><div class=\"watermark\" aria-hidden=\"true\"><span>대외비"
                      "</span>"),
              pages);
  }
  // A tally longer than a sheet carries the label on each sheet it can fill.
  SettlementResult longSeason = s.result;
  // Adds six more copies, so the tally has seven times its rows. The inner loop reads the
  // untouched original, because appending to a vector while iterating over it would invalidate the
  // iterators.
  for (int copy = 0; copy < 6; ++copy)
    for (const auto& row : s.result.rows) longSeason.rows.push_back(row);
  std::string tally = buildPrintDocument(longSeason, {PrintTargetKind::all, ""}, context);
  // A lower bound, since the exact number depends on how many sheets the rows are taken to fill.
  EXPECT_GE(countOf(tally, "<span>대외비</span>"), 3u);
  // With no watermark the element itself must be gone, not just left empty.
  context.watermark.reset();
  EXPECT_FALSE(contains(buildPrintDocument(s.result, {PrintTargetKind::statements, ""}, context), "class=\"watermark\""));
}

// Puts markup into the texts that reach a page from the settlement and from the context, then
// checks two things: the escaped form is visible, and no raw tag got through.
TEST(PrintDocument, HostileTextsAreEscapedAndNothingRunsOrLoads) {
  SettlementResult result = hostileResult();
  PrintContext context = contextOf(fixtureSeason());
  // Watermark and round label come from the context and not from the settlement, so they need
  // hostile values of their own.
  context.watermark = "<b>사본</b>";
  context.roundLabels = {"<i>1회차</i>"};
  context.signatureDataUrl = kSignature;
  struct Case {
    PrintTarget target;
    std::vector<std::string> shown;
  };
  // Expected texts show the escapes: & becomes &amp;, < and > become &lt; and &gt;, a double quote
  // &quot; and a single quote &#39;. A name like "A&B <엔터>" must be escaped once, giving "A&amp;B
  // &lt;엔터&gt;".
  std::vector<Case> cases = {
      {{PrintTargetKind::bj, kHostile},
       {"<h1>&lt;img src=x onerror=alert(1)&gt; 지급 명세서</h1>", "&quot;&gt;&lt;link rel=stylesheet href=http://evil/x.css&gt;",
        "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;", "&lt;/title&gt;&lt;script&gt;alert(2)&lt;/script&gt;"}},
      {{PrintTargetKind::bj, "나래"}, {"A&amp;B &lt;엔터&gt; 기준"}},
      {{PrintTargetKind::agency, "A&B <엔터>"}, {"<h1>A&amp;B &lt;엔터&gt; 엔터 정산서</h1>", "&lt;iframe src=https://evil&gt;"}},
      {{PrintTargetKind::statements, ""}, {"(A&amp;B &lt;엔터&gt;로)", "<td>&lt;img src=x onerror=alert(1)&gt; 지급 명세서</td>"}},
      {{PrintTargetKind::all, ""}, {"A&amp;B &lt;엔터&gt; (엔터 · 나래, 다솜)", "&lt;iframe src=https://evil&gt;"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(printTargetKindText(c.target.kind)) + " " + c.target.name);
    std::string doc = buildPrintDocument(result, c.target, context);
    for (const auto& text : c.shown) EXPECT_TRUE(contains(doc, text)) << text;
    EXPECT_TRUE(contains(doc, "<span>&lt;b&gt;사본&lt;/b&gt;</span>"));
    EXPECT_TRUE(contains(doc, "&lt;i&gt;1회차&lt;/i&gt;"));
    // Holds as long as the page's own markup uses none of these tags; a template that started to
    // use a plain b or i element would fail here too. Images are left out of the list because the
    // signature is one.
    for (const char* forbidden : {"<script", "<link", "<iframe", "<엔터>", "<b>", "<i>"}) EXPECT_FALSE(contains(doc, forbidden)) << forbidden;
    // The only picture is the signature, and it is a data: URL.
    EXPECT_EQ(countOf(doc, "<img"), countOf(doc, "<img src=\"data:image/png;base64,"));
  }
}

TEST(PrintDocument, SignatureGoesInOnlyAsAPlainPngDataUrl) {
  const auto& s = fixtureSeason();
  PrintContext context = contextOf(s);
  struct Case {
    std::optional<std::string> signature;
    bool printed;
  };
  // The refused values are a missing one, a PNG prefix with nothing after it, another image type,
  // a body whose quote would close the src attribute and start a new one, and a remote address.
  std::vector<Case> cases = {
      {kSignature, true},
      {std::nullopt, false},
      {"data:image/png;base64,", false},
      {"data:image/svg+xml;base64,PHN2Zz4=", false},
      {"data:image/png;base64,AAAA\" onerror=\"alert(1)", false},
      {"https://evil/sign.png", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signature.value_or("(none)"));
    context.signatureDataUrl = c.signature;
    // Broadcaster and agency pages both carry a signature line, so both are held to the same rule.
    for (const PrintTarget& target : std::vector<PrintTarget>{{PrintTargetKind::bj, "가람"}, {PrintTargetKind::agency, "별빛 Ent."}}) {
      std::string doc = buildPrintDocument(s.result, target, context);
      EXPECT_EQ(contains(doc, "<p class=\"signature\">지급자 : <img src=\"" + kSignature + "\" alt=\"지급자 서명\"> (서명 또는 인)</p>"), c.printed);
      // For a refused value the fragment above names the good signature and would be absent
      // anyway. This broader search is what shows that the refused value was not printed in some
      // other form.
      EXPECT_EQ(contains(doc, "<img"), c.printed);
    }
  }
}

// Follows the money down the page for four people whose situations differ: an agency member, one
// without an account, one who owes money back, and one paid directly.
TEST(PrintDocument, BroadcasterPageLedgerFromDonationsToTransfer) {
  const auto& s = fixtureSeason();
  PrintContext context = contextOf(s);
  struct Case {
    std::string name;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  };
  const auto& narae = rowByName(s.result, "나래");
  const auto& bada = rowByName(s.result, "바다");
  // Subtracted amounts use the minus sign "−", not a hyphen. Withholding is stored as two positive
  // taxes, so the expected line negates their sum; 3.3% is 3% income tax and 0.3% local tax. The
  // "기준" remark belongs to members taxed by their agency's setting, so 가람's page must not have it.
  std::vector<Case> cases = {
      {"나래",
       {"<tr><th scope=\"row\">총 후원</th><td class=\"num\">" + wonText(narae.grossKrw) + "</td><td class=\"note\">후원하트</td></tr>",
        "<tr class=\"strong\"><th scope=\"row\">정산분</th><td class=\"num\">" + wonText(narae.shareKrw) + "</td>",
        "<tr><th scope=\"row\">− 장비</th><td class=\"num\">−5,000원</td>",
        "<tr><th scope=\"row\">세금 방식</th><td class=\"text\" colspan=\"2\">" + narae.taxModeLabel + " · 별빛 Ent. 기준</td></tr>",
        "<tr><th scope=\"row\">원천징수 (3.3%)</th><td class=\"num\">" + wonText(-(narae.incomeTax + narae.localTax)) + "</td>",
        "<tr><th scope=\"row\">받는 곳</th><td class=\"text\" colspan=\"2\">별빛 Ent.</td></tr>", "<caption>회차별 정산</caption>",
        "<td class=\"num\">45%</td>", "<tfoot><tr><td>합계</td>"},
       {}},
      {"마루",
       {"<tr><th scope=\"row\">이체 계좌</th><td class=\"text\" colspan=\"2\">(미입력)</td></tr>",
        "<tr><th scope=\"row\">지급률</th><td class=\"num\">40%</td><td class=\"note\">시즌 기본</td></tr>"},
       {"<caption>회차별 정산</caption>" + std::string("x")}},
      {"바다",
       {"<tr class=\"strong\"><th scope=\"row\">실이체액</th><td class=\"num\">" + wonText(bada.netPay) +
            "</td><td class=\"note\">공제가 더 큼. 회수 필요</td></tr>",
        "<tr><th scope=\"row\">− 선지급</th><td class=\"num\">−100,000원</td>"},
       {}},
      {"가람",
       {"<tr><th scope=\"row\">+ 교통비</th><td class=\"num\">10,000원</td>",
        "<tr><th scope=\"row\">세금 방식</th><td class=\"text\" colspan=\"2\">" + rowByName(s.result, "가람").taxModeLabel + "</td></tr>"},
       {"기준</td>"}},
  };
  // The remark about recovering money is for negative pay. If the fixture changed so that 바다
  // earned a positive amount, the case would no longer test it.
  ASSERT_LT(bada.netPay, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string doc = buildPrintDocument(s.result, {PrintTargetKind::bj, c.name}, context);
    for (const auto& text : c.shown) EXPECT_TRUE(contains(doc, text)) << text;
    for (const auto& text : c.absent) EXPECT_FALSE(contains(doc, text)) << text;
  }
}

// Checks the path from the members' rows to the agency's single transfer: member lines, their
// totals, the fee, the withholding and the final amount.
TEST(PrintDocument, AgencyPageListsMembersFeeAndTransfer) {
  const auto& s = fixtureSeason();
  const auto& star = recipientByName(s.result, "별빛 Ent.");
  std::string doc = buildPrintDocument(s.result, {PrintTargetKind::agency, "별빛 Ent."}, contextOf(s));
  const auto& narae = rowByName(s.result, "나래");
  const auto& dasom = rowByName(s.result, "다솜");
  // Support, deductions and MC fee share one column, as support − deductions + fee. The agency fee
  // line spells out its own sum, base × 10%, and says that the company bears it.
  for (const std::string& text : std::vector<std::string>{
           "<h1>별빛 Ent. 정산서</h1>", "<tr><th scope=\"row\">이체 계좌</th><td class=\"text\" colspan=\"2\">신한 · 110-123-456789 · 별빛</td></tr>",
           "<tr><th scope=\"row\">사업자번호</th><td class=\"text\" colspan=\"2\">123-45-67890</td></tr>", "<caption>소속 BJ</caption>",
           "<td>나래</td><td class=\"num\">" + wonText(narae.grossKrw) + "</td>",
           "<td class=\"num\">" + wonText(narae.supportTotal - narae.deductionTotal + narae.mcFeeKrw) + "</td><td class=\"num\">" +
               wonText(narae.preTaxKrw) + "</td></tr>",
           "<tfoot><tr><td>합계</td><td class=\"num\">" + wonText(narae.grossKrw + dasom.grossKrw) + "</td>",
           "<td></td><td class=\"num\">" + wonText(narae.shareKrw + dasom.shareKrw) + "</td>",
           "<tr><th scope=\"row\">소속 BJ 세전 합계</th><td class=\"num\">" + wonText(star.preTaxKrw) + "</td>",
           "<tr><th scope=\"row\">엔터피 (10%)</th><td class=\"num\">" + wonText(star.agencyFeeKrw) + "</td><td class=\"note\">지급 기준 금액 " +
               wonText(star.agencyFeeBaseKrw) + " × 10% (회사 부담)</td></tr>",
           "<tr><th scope=\"row\">원천징수</th><td class=\"num\">" + wonText(-star.withholdingKrw) + "</td>",
           "<tr class=\"strong\"><th scope=\"row\">실이체액</th><td class=\"num\">" + wonText(star.transferKrw) + "</td>"})
    EXPECT_TRUE(contains(doc, text)) << text;
  // This agency is settled with withholding, so a VAT line would be wrong here.
  EXPECT_FALSE(contains(doc, "<th scope=\"row\">부가세</th>"));
  // The word 엔터 is added to the heading for 가나 but not for 별빛 Ent., whose name already ends in
  // "Ent.".
  EXPECT_TRUE(contains(buildPrintDocument(s.result, {PrintTargetKind::agency, "가나"}, contextOf(s)), "<h1>가나 엔터 정산서</h1>"));
}

TEST(PrintDocument, StatementBundleLeavesOutUnassignedAndAllZeroRows) {
  SettlementResult result = fixtureSeason().result;
  // Works on a copy of the result. The row stays in the list with three zero amounts, so the
  // bundle has to drop it because of its figures and not because it is missing.
  for (auto& row : result.rows)
    if (row.name == "마루") row.grossKrw = row.preTaxKrw = row.netPay = 0;
  auto titles = printPageTitles(result, {PrintTargetKind::statements, ""}, contextOf(fixtureSeason()));
  // Built from the remaining rows in their own order, so the comparison also fails if the bundle
  // sorts them differently.
  std::vector<std::string> expected{"3월 시즌 정산 명세서 묶음"};
  for (const auto& row : result.rows)
    if (!row.isUnassigned && row.name != "마루") expected.push_back(row.name + " 지급 명세서");
  expected.push_back("별빛 Ent. 정산서");
  expected.push_back("가나 엔터 정산서");
  EXPECT_EQ(titles, expected);
}

TEST(PrintDocument, TallyHidesCompanyFiguresFromStaff) {
  const auto& s = fixtureSeason();
  PrintContext context = contextOf(s);
  std::string owner = buildPrintDocument(s.result, {PrintTargetKind::all, ""}, context);
  // The owner's document is already rendered at this point; the same context is then switched
  // over, so the flag is the one difference between the two texts.
  context.hideProfit = true;
  std::string staff = buildPrintDocument(s.result, {PrintTargetKind::all, ""}, context);
  const auto& summary = s.result.summary;
  std::size_t paid = 0;
  // The caption counts people, so the row for unassigned donations is not one of them.
  for (const auto& row : s.result.rows) paid += row.isUnassigned ? 0 : 1;
  // These figures are for staff and owner alike. Payouts and fees are costs in this table, hence
  // the negated totals.
  for (const std::string& text :
       std::vector<std::string>{"<h1>3월 시즌 정산 집계</h1>",
                                "<tr><th scope=\"row\">총 후원 매출</th><td class=\"num\">" + wonText(summary.revenueGrossKrw) +
                                    "</td><td class=\"note\">주인 없는 후원 " + wonText(summary.unownedKrw) + " 포함</td></tr>",
                                "<tr><th scope=\"row\">BJ 지급 (세전)</th><td class=\"num\">" + wonText(-summary.payoutPreTaxTotal) + "</td>",
                                "<tr><th scope=\"row\">엔터피</th><td class=\"num\">" + wonText(-summary.agencyFeeTotal) + "</td>",
                                "<caption>BJ별 지급 · " + std::to_string(paid) + "명</caption>",
                                "<caption>이체 목록 · " + std::to_string(s.result.recipients.size()) + "곳</caption>",
                                "<td>별빛 Ent. (엔터 · 나래, 다솜)</td><td>신한 · 110-123-456789 · 별빛</td>", "<td>나래</td><td>별빛 Ent.</td>",
                                "<td>가람</td><td>개인</td>", "<td>마루</td><td>(미입력)</td>"}) {
    EXPECT_TRUE(contains(owner, text)) << text;
    EXPECT_TRUE(contains(staff, text)) << text;
  }
  // The remark about donations without an owner, expected above, needs such donations in the
  // fixture.
  ASSERT_GT(summary.unownedKrw, 0);
  // Looked up as row headers, so the same words inside a note or caption would not count either
  // way.
  for (std::string label : {"회사 수령액", "운영 지출", "회사 이익"}) {
    EXPECT_TRUE(contains(owner, "<th scope=\"row\">" + label + "</th>")) << label;
    EXPECT_FALSE(contains(staff, "<th scope=\"row\">" + label + "</th>")) << label;
  }
  EXPECT_TRUE(contains(owner, "<td class=\"note\">환전율 60%"));
  // The agency's "소속 n명 합산" remark is already in the name column.
  EXPECT_FALSE(contains(owner, "소속 2명 합산"));
}

TEST(PrintDocument, UnknownNamesFailWithTheirMessages) {
  const auto& s = fixtureSeason();
  struct Case {
    PrintTarget target;
    std::string message;
  };
  // 가람 exists, but as a broadcaster. Asking for an agency of that name must fail, since a target's
  // name is searched only among its own kind.
  std::vector<Case> cases = {
      {{PrintTargetKind::bj, "없는사람"}, "「없는사람」은(는) BJ 지급 목록에 없어요."},
      {{PrintTargetKind::agency, "가람"},
       "「가람」은(는) 이체 목록에 있는 엔터가 아니에요. 시즌 설정에 엔터로 등록했는지, 소속 BJ 가 있는지 확인해 "
       "주세요."},
  };
  for (const auto& c : cases) {
    // A try block is used because the message matters as well as the type. Any other exception
    // escapes and fails the test, and reaching ADD_FAILURE means that nothing was thrown.
    try {
      buildPrintDocument(s.result, c.target, contextOf(s));
      ADD_FAILURE() << c.message;
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(PrintDocument, DocumentShellHasPrintCssAndOneSheetPerPage) {
  const auto& s = fixtureSeason();
  std::string doc = buildPrintDocument(s.result, {PrintTargetKind::statements, ""}, contextOf(s));
  // rfind with position 0 can match only at the very start, so 0 means "begins with" and saves
  // searching the whole document.
  EXPECT_EQ(doc.rfind("<!doctype html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u);
  EXPECT_TRUE(contains(doc, "<title>3월 시즌 정산 명세서 묶음</title>"));
  // These rules carry the paper layout: A4 sheets, a break after each page but none after the
  // last, which would add a blank sheet, table headings repeated on later sheets, line breaks kept
  // in notes, and the slanted watermark.
  for (const char* css : {"@page{size:A4", "break-after:page", ".print-page:last-child{break-after:auto", "thead{display:table-header-group}",
                          "white-space:pre-wrap", "rotate(-35deg)"})
    EXPECT_TRUE(contains(doc, css)) << css;
  // This content policy makes the browser refuse any load that is not expressly allowed, a second
  // barrier behind the escaping.
  EXPECT_TRUE(contains(doc, "default-src 'none'"));
  // Stricter than the hostile test: no signature is set here, so even an image tag must be
  // missing.
  for (const char* forbidden : {"<script", "<link", "<iframe", "<img", "http:", "https:", "url(", "@import", "href="})
    EXPECT_FALSE(contains(doc, forbidden)) << forbidden;
}

// The text of a value alone decides its layout: an amount gets a narrow right-aligned cell with
// the note beside it, while other text takes both columns.
TEST(PrintLedger, AmountsAlignRightAndOtherValuesSpanWithTheirNote) {
  struct Case {
    std::string value;
    bool amount;
  };
  // An amount is an optional minus, as "−" or "-", then digits with single commas between digits,
  // an optional decimal part, and 원 or % at the very end. A plus sign, a word in front or a
  // trailing space makes it text.
  std::vector<Case> cases = {
      {"1,234원", true},   {"−1,234원", true},    {"-5원", true},           {"0원", true},        {"40%", true},
      {"12.5%", true},     {"−3.3%", true},       {"3.3% 원천징수", false}, {"(미입력)", false},  {"원", false},
      {"%", false},        {"1,,2원", false},     {",12원", false},         {"12,원", false},     {"1.원", false},
      {"+1,000원", false}, {"약 1,000원", false}, {"1,000원 ", false},      {"세금 없음", false},
  };
  for (const auto& c : cases) EXPECT_EQ(print::readsAsAmount(c.value), c.amount) << c.value;

  // The second row is no amount, so its note has no cell left and is joined to the value: "A&B"
  // with "메모" becomes "A&amp;B · 메모".
  std::string ledger = print::renderLedger({{"실이체액", "−1,000원", "회수 필요", true}, {"받는 곳", "A&B", "메모"}});
  EXPECT_EQ(ledger,
            "<table class=\"ledger\"><tbody><tr class=\"strong\"><th scope=\"row\">실이체액</th><td class=\"num\">"
            "−1,000원</td><td class=\"note\">회수 필요</td></tr><tr><th scope=\"row\">받는 곳</th><td class=\"text\" "
            "colspan=\"2\">A&amp;B · 메모</td></tr></tbody></table>");
}

TEST(PrintHeader, SeasonFallbackDateAndPosition) {
  EXPECT_EQ(print::printSeasonText("3월 시즌", "a.csv"), "3월 시즌");
  // A season of blanks counts as empty. The file name steps in, and if that is empty too, the
  // plain word 시즌.
  EXPECT_EQ(print::printSeasonText("  ", "a.csv"), "a.csv");
  EXPECT_EQ(print::printSeasonText("", ""), "시즌");
  EXPECT_EQ(print::koreanShortDate("2026-12-15"), "2026. 12. 15.");
  EXPECT_EQ(print::koreanShortDate("2026-03-07"), "2026. 3. 7.");
  // 30 February has the right shape but is no real day, so it comes back unchanged instead of
  // being reformatted.
  EXPECT_EQ(print::koreanShortDate("2026-02-30"), "2026-02-30");
  EXPECT_EQ(print::printMetaText({}, "2026-03-07"), "2026. 3. 7. 출력");
  // Empty parts vanish together with their separators, and the position is left out when there is
  // a single page.
  EXPECT_EQ(print::printHeaderLine({"", "", "m", 1, 1}), "m");
  EXPECT_EQ(print::printHeaderLine({"정산-2603-0001", "S", "m", 2, 3}), "문서번호 정산-2603-0001  ·  S  ·  m  ·  2 / 3");
}

// Turns each kind into its text and back, so a kind added to one direction but not the other would
// show up once it is listed here.
TEST(PrintDocument, TargetKindsReadFromTheirTexts) {
  for (auto kind : {PrintTargetKind::bj, PrintTargetKind::agency, PrintTargetKind::statements, PrintTargetKind::all})
    EXPECT_EQ(printTargetKindFromText(printTargetKindText(kind)), kind);
  // An unknown text gives no value, leaving it to the caller to report it.
  EXPECT_FALSE(printTargetKindFromText("final").has_value());
}

}  // namespace
}  // namespace moasem
