// The office operations through the engine: fields as typed in, the
// answers' records checked, the files' bytes beside, and the documents'
// texts escaped.
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/services.h"
#include "session/engine_calls.h"
#include "session/schema/type_expr.h"

namespace moasem::session {
namespace {

// These operations run on session 0, so the fixture opens no session and just installs the
// platform services.
class OfficeCalls : public ::testing::Test {
 protected:
  void SetUp() override { installPlatformServices(); }
  // Runs one operation, checks its answer against the declared record and returns it. The blobs
  // are replaced by each call, so a test must look at a file's bytes before it calls again.
  Json call(std::string_view op, const Json& args, const char* answerType) {
    auto answer = engine.call(0, op, dumpJson(args), {});
    blobs = answer.blobs;
    Json parsed = parseJsonOrDiscard(answer.json);
    EXPECT_TRUE(schema::conformanceProblems(parsed, answerType).empty()) << dumpJson(parsed);
    return parsed;
  }
  Engine engine;
  std::vector<Bytes> blobs;
};

TEST_F(OfficeCalls, KoreanAmountDropsTheSeventeenthDigit) {
  Json a = call("officeKoreanAmount", Json{{"amount", "1,250,000"}}, "KoreanAmountAnswer");
  EXPECT_EQ(a["forms"]["contract"], "일금 일백이십오만원정 (₩1,250,000)");
  // Seventeen digits are typed and sixteen are kept: the final 7 falls off, and the amount is
  // neither rounded nor refused.
  Json long_ = call("officeKoreanAmount", Json{{"amount", "12345678901234567"}}, "KoreanAmountAnswer");
  EXPECT_EQ(long_["digits"], "1234567890123456");
  // An empty field is no error; the answer still fits its record, with null forms.
  EXPECT_TRUE(call("officeKoreanAmount", Json{{"amount", ""}}, "KoreanAmountAnswer")["forms"].is_null());
}

TEST_F(OfficeCalls, TaxBatchInNetModeGrossesUp) {
  // Three pasted lines, name and amount apart by a tab: one is usable, one is negative and one is
  // twelve nines. The last two end up in leftOut, so lines holds a single entry.
  Json list = call("officeTaxBatch", Json{{"text", "홍길동\t1,000,000\n김하나\t-5\n박\t999999999999"}, {"basis", "net"}, {"today", "2026-12-21"}},
                   "TaxBatchAnswer");
  ASSERT_EQ(list["lines"].size(), 1u);
  // With basis net the typed 1,000,000 is what the person receives. The gross is searched upward
  // from it and lands near 1,000,000 / 0.967, about 1,034,000.
  std::int64_t gross = list["lines"][0]["grossKrw"];
  EXPECT_EQ(list["lines"][0]["netKrw"], 1000000);
  // The smallest gross whose net reaches 1,000,000: one won less falls short.
  Json below = call("calculateTax", Json{{"mode", "take33"}, {"amount", std::to_string(gross - 1)}}, "CalcTaxAnswer");
  EXPECT_LT(below["netKrw"].get<std::int64_t>(), 1000000);
  EXPECT_EQ(list["leftOut"].size(), 2u);
  // The sentence counts lines from 1 and quotes the line as pasted, tab included.
  EXPECT_EQ(list["leftOut"][0], "2번째 줄 「김하나\t-5」: 음수 금액은 계산하지 않아요");
  // No title was given, so the month of today supplies it.
  EXPECT_EQ(list["title"], "12월 정산");

  Json file =
      call("officeTaxBatchFile", Json{{"text", "홍길동\t1,000,000"}, {"basis", "gross"}, {"today", "2026-12-21"}, {"kind", "csv"}}, "OfficeFile");
  EXPECT_EQ(file["fileName"], "3.3%-계산-20261221.csv");
  ASSERT_EQ(blobs.size(), 1u);
  std::string csv(blobs[0].begin(), blobs[0].end());
  // rfind with position 0 looks at the start alone, so this asks whether the file begins with the
  // UTF-8 byte order mark, which spreadsheet programs use to recognise the encoding.
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
  // 1,000,000 less 3 % (30,000) and a tenth of that (3,000) leaves 967,000. The CSV writes it
  // without thousands separators, so that it can be read as a number.
  EXPECT_NE(csv.find("967000"), std::string::npos);
}

TEST_F(OfficeCalls, BulkTransferWorkbookUsesTheTitle) {
  // The three lines cover a full entry with its five tab-separated fields, an entry with a name
  // and amount but no account, and a zero amount.
  const char* text = "홍길동\t국민\t123456-01-234567\t홍길동\t300,000\n빈계좌\t50,000\n영원\t0";
  Json list = call("officeBulkTransfer", Json{{"text", text}, {"title", "이번 달 방송 정산입니다"}, {"today", "2026-12-21"}}, "BulkTransferAnswer");
  ASSERT_EQ(list["entries"].size(), 2u);
  EXPECT_EQ(list["entries"][0]["bank"], "국민");
  // A missing account keeps its entry in the list, and in the total below: 300,000 + 50,000 =
  // 350,000. The zero line is dropped, which is why two entries remain of three.
  EXPECT_EQ(list["entries"][1]["accountCell"], "계좌 없음");
  EXPECT_EQ(list["totalKrw"], 350000);
  EXPECT_EQ(list["summary"], "계좌 없는 줄 1개는 빈 칸으로 넣어요 · 0원 줄 1개는 뺐어요");
  // Spaces count: 2+1+1+1+2+1+5 = 13. The memo keeps the first ten characters, which cuts the
  // title after 정산.
  EXPECT_EQ(list["titleLength"], 13);
  EXPECT_EQ(list["memo"], "이번 달 방송 정산");
  EXPECT_EQ(list["defaultTitle"], "12월 정산");

  // An empty title and sender memo do not stop the file, whose name is built from today's date.
  Json file = call("officeBulkTransferFile", Json{{"text", text}, {"title", ""}, {"senderMemo", ""}, {"today", "2026-12-21"}}, "OfficeFile");
  EXPECT_EQ(file["fileName"], "대량이체-20261221.xlsx");
  ASSERT_EQ(blobs.size(), 1u);
  std::string bytes(blobs[0].begin(), blobs[0].end());
  // An xlsx is a ZIP archive, so its bytes start with PK.
  EXPECT_EQ(bytes.rfind("PK", 0), 0u);
}

// A complete slip form for the tests to alter. Amounts and percentages are texts, as typed; the
// name carries angle brackets to exercise the escaping, the null number asks for a derived one,
// and the memo has a line break.
Json slipArgs() {
  return Json{{"total", "1,000,000"},
              {"feePct", "0"},
              {"ratePct", "60"},
              {"withholding", true},
              {"adjustments", Json::array()},
              {"payeeName", "<별빛>"},
              {"account", "국민 123456-01-234567 별빛"},
              {"start", "2026-12-01"},
              {"end", "2026-12-31"},
              {"payDate", "2026-12-21"},
              {"number", nullptr},
              {"payerName", "모아 엔터"},
              {"payerCeo", ""},
              {"payerTel", ""},
              {"memo", "첫 줄\n둘째 줄"}};
}

TEST_F(OfficeCalls, PaymentSlipDocument) {
  Json slip = call("officePaymentSlip", slipArgs(), "PaymentSlipAnswer");
  // 60 % of 1,000,000 is 600,000; less 18,000 income tax and 1,800 local tax, 580,200 is paid.
  EXPECT_EQ(slip["payKrw"], 580200);
  EXPECT_EQ(slip["derivedNumber"], "지급-20261221-01");
  std::string html = slip["html"];
  // Two checks belong together: the escaped name must be present and the raw one absent, or a name
  // could be read as a tag in the document.
  EXPECT_NE(html.find("&lt;별빛&gt; 님"), std::string::npos);
  EXPECT_EQ(html.find("<별빛>"), std::string::npos);
  EXPECT_NE(html.find("국민 · 123456-01-234567 · 별빛"), std::string::npos);
  EXPECT_NE(html.find("2026년 12월 1일 ~ 2026년 12월 31일"), std::string::npos);
  EXPECT_NE(html.find("일금 오십팔만이백원정 (₩580,200)"), std::string::npos);
  // The memo's line break turns into a tag, while its text stays as typed.
  EXPECT_NE(html.find("첫 줄<br>둘째 줄"), std::string::npos);
  // The representative's name is empty, so its label must vanish too and not stand there without a
  // value.
  EXPECT_EQ(html.find("대표 "), std::string::npos);

  Json args = slipArgs();
  args["adjustments"] = Json::array({Json{{"label", "선지급 차감"}, {"sign", "minus"}, {"amount", "100,000"}}});
  args["number"] = "지급-직접";
  // The start now lies after the end. That is reported in periodProblem, while the amounts and the
  // document are still answered.
  args["start"] = "2027-01-01";
  Json adjusted = call("officePaymentSlip", args, "PaymentSlipAnswer");
  // The adjustment comes off after the tax: 580,200 - 100,000 = 480,200. Income tax stays 3 % of
  // 600,000, which is 18,000; deducting before the tax would have lowered it.
  EXPECT_EQ(adjusted["payKrw"], 480200);
  EXPECT_EQ(adjusted["incomeTaxKrw"], 18000);
  EXPECT_EQ(adjusted["periodProblem"], "끝 날짜가 시작보다 앞이에요");
  std::string text = adjusted["html"];
  // The document writes the true minus sign, not the keyboard hyphen, so a search with a hyphen
  // would not find it.
  EXPECT_NE(text.find("−100,000원"), std::string::npos);
  EXPECT_NE(text.find("문서번호 지급-직접"), std::string::npos);
  EXPECT_NE(text.find("조정 금액은 3.3%를 뗀 뒤에"), std::string::npos);

  args["adjustments"] = Json::array({Json{{"label", ""}, {"sign", "minus"}, {"amount", "900,000"}}});
  Json negative = call("officePaymentSlip", args, "PaymentSlipAnswer");
  // 580,200 - 900,000 = -319,800. The amount is not cut off at zero; the document carries a
  // warning sentence instead.
  EXPECT_EQ(negative["payKrw"], -319800);
  EXPECT_NE(negative["html"].get<std::string>().find("0원보다 적어요"), std::string::npos);
}

// A complete quote form with prices before tax. The third item has neither name nor price and
// stands for a row left blank in the editor. The supplier's number ends in the right check digit,
// so the first quote gives no warning.
Json quoteArgs() {
  return Json{{"kind", "quote"},
              {"number", nullptr},
              {"date", "2026-12-21"},
              {"vat", "separate"},
              {"supplierName", "모아"},
              {"supplierCeo", "김"},
              {"supplierBizno", "1234567891"},
              {"supplierAddr", ""},
              {"supplierTel", ""},
              {"clientName", ""},
              {"clientPerson", ""},
              {"items", Json::array({Json{{"name", "영상 편집"}, {"standard", ""}, {"qty", "1"}, {"price", "300000"}},
                                     Json{{"name", "썸네일"}, {"standard", ""}, {"qty", "3"}, {"price", "30000"}},
                                     Json{{"name", ""}, {"standard", ""}, {"qty", "1"}, {"price", ""}}})},
              {"note", ""}};
}

TEST_F(OfficeCalls, QuoteTotalsAndDocument) {
  Json quote = call("officeQuote", quoteArgs(), "QuoteAnswer");
  EXPECT_EQ(quote["derivedNumber"], "견적-20261221-01");
  EXPECT_EQ(quote["lines"][0]["amountText"], "300,000");
  EXPECT_EQ(quote["lines"][1]["amountText"], "90,000");
  // 300,000 + 3 x 30,000 = 390,000. Prices are marked as separate from tax, so 10 % (39,000) is
  // added to reach 429,000.
  EXPECT_EQ(quote["supplyText"], "390,000");
  EXPECT_EQ(quote["vatText"], "39,000");
  EXPECT_EQ(quote["totalText"], "429,000");
  EXPECT_EQ(quote["biznoWarning"], "");
  std::string html = quote["html"];
  EXPECT_NE(html.find("일금 사십이만구천원정 (₩429,000)"), std::string::npos);
  // The number was given as ten bare digits; the document sets the hyphens after the third and the
  // fifth.
  EXPECT_NE(html.find("등록번호</dt><dd>123-45-67891"), std::string::npos);
  // The client name is empty, and a wide space holds its place before the honorific.
  EXPECT_NE(html.find("\u3000 귀하"), std::string::npos);
  EXPECT_EQ(html.find("<td>3</td><td></td>"), std::string::npos);  // the blank row is left out

  Json args = quoteArgs();
  args["kind"] = "statement";
  args["vat"] = "included";
  // The last digit is 2 where the check digit works out to 1, so the answer warns but still gives
  // the document.
  args["supplierBizno"] = "123-45-67892";
  args["items"] = Json::array({Json{{"name", "a"}, {"standard", ""}, {"qty", "1.5"}, {"price", "33333"}}});
  Json statement = call("officeQuote", args, "QuoteAnswer");
  // 1.5 x 33,333 = 49,999.5, which rounds up to 50,000. A fractional quantity is accepted.
  EXPECT_EQ(statement["lines"][0]["amountText"], "50,000");
  EXPECT_EQ(statement["derivedNumber"], "거래-20261221-01");
  EXPECT_EQ(statement["biznoWarning"], "검증 숫자가 맞지 않아요. 번호를 확인해 주세요");
  EXPECT_NE(statement["html"].get<std::string>().find("단가는 부가세 포함 금액이에요."), std::string::npos);
  EXPECT_NE(statement["html"].get<std::string>().find("거래 내역을 알려 드립니다."), std::string::npos);

  // The product is about 10 to the 20th, more than a signed 64-bit integer holds. The document
  // must say that the amount is too large to spell out, not show a wrapped number.
  args["items"] = Json::array({Json{{"name", "a"}, {"standard", ""}, {"qty", "999999999"}, {"price", "99999999999"}}});
  Json huge = call("officeQuote", args, "QuoteAnswer");
  EXPECT_NE(huge["html"].get<std::string>().find("한글로 적기엔 너무 커요 (9,999조까지)"), std::string::npos);
}

TEST_F(OfficeCalls, SeasonPlanDefaultsAndOutlook) {
  // A state that is no plan at all is not refused: the answer carries a default plan, which the
  // test then uses as its starting point.
  Json plan = call("planSeason", Json{{"state", "not a plan"}}, "PlanSeasonAnswer");
  EXPECT_EQ(plan["state"]["sources"].size(), 7u);
  Json state = plan["state"];
  state["sources"][6]["count"] = 1000000;
  state["costs"][0]["krw"] = 200000;
  Json outlook = call("planSeason", Json{{"state", state}}, "PlanSeasonAnswer")["outlook"];
  // The million entered at the last source, less the single cost of 200,000, leaves 800,000.
  // Nothing is taken off that source, so breaking even needs just the 200,000.
  EXPECT_EQ(outlook["netKrw"], 800000);
  EXPECT_EQ(outlook["breakEvenKrw"], 200000);
  EXPECT_TRUE(outlook["perEpisodeKrw"].is_null());
}

TEST_F(OfficeCalls, ShowcaseCardsForTheLandingPage) {
  Json cards = call("toolShowcase", Json::object(), "ToolShowcaseAnswer")["cards"];
  // The size is asserted, not merely expected, because the lines below index into the cards.
  ASSERT_EQ(cards.size(), 6u);
  EXPECT_EQ(cards[0]["id"], "bj-net");
  // The same 580,200 as on the payment slip above: 600,000 less 3.3 %.
  EXPECT_EQ(cards[0]["lines"].back()["value"], "580,200원");
  EXPECT_TRUE(cards[0]["stamp"].is_null());
  EXPECT_EQ(cards[3]["stamp"], "직인");
}

TEST_F(OfficeCalls, DatesAndNumbers) {
  // 1 March 2024 is a Friday. With the first day counted, Friday to Monday is four days, and two
  // of them are weekdays. The Friday is a public holiday in Korea and counts as a weekday all the
  // same.
  Json between = call("officeDaysBetween", Json{{"start", "2024-03-01"}, {"end", "2024-03-04"}, {"countFirstDay", true}}, "DaysBetweenAnswer");
  EXPECT_EQ(between["days"], 4);
  EXPECT_EQ(between["weekdays"], 2);
  // 30 February does not exist. The answer marks it as not valid and does not roll it over into
  // March.
  EXPECT_FALSE(
      call("officeDaysBetween", Json{{"start", "2024-02-30"}, {"end", "2024-03-04"}, {"countFirstDay", true}}, "DaysBetweenAnswer")["valid"]);
  Json age = call("officeDatePeriod", Json{{"start", "2024-03-02"}, {"reference", "2024-03-01"}}, "DatePeriodAnswer");
  EXPECT_EQ(age["problem"], "기준일이 시작일보다 앞이에요");
  // The commas stand in odd places and are ignored. The typed digits make 10,000,000, yet the
  // answer works with 100,000 days, so an oversized number is limited and not refused.
  Json offset = call("officeDateOffset", Json{{"from", "2026-12-21"}, {"days", "1,000,0000"}, {"direction", "after"}, {"today", "2026-12-21"}},
                     "DateOffsetAnswer");
  EXPECT_EQ(offset["days"], 100000);
  Json month = call("officeMonthBounds", Json{{"date", "2024-02-10"}}, "MonthBounds");
  // 2024 is a leap year, so February ends on the 29th.
  EXPECT_EQ(month["last"], "2024-02-29");
  Json bizno = call("officeBusinessNumber", Json{{"number", "123-45-67891"}}, "BusinessNumberAnswer");
  // The kind is read from the two middle digits, here 45, which lie in the range for individual
  // taxable businesses.
  EXPECT_EQ(bizno["kind"], "개인 과세사업자");
  Json count = call("officeCountCharacters", Json{{"text", "가나"}, {"limit", "1"}, {"basis", "withSpaces"}}, "CharacterCountAnswer");
  // Two syllables count as two characters whatever their length in bytes, which is one over the
  // limit of 1.
  EXPECT_EQ(count["limit"]["text"], "1자 넘었어요 · 2 / 1");
  EXPECT_TRUE(count["limit"]["over"]);
}

}  // namespace
}  // namespace moasem::session
