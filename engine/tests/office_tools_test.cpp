// The office calculators: Korean amount words, character counts, business
// numbers, dates, slips and quote sums, on worked examples and boundaries.
#include <gtest/gtest.h>

#include "engine/office/business_number.h"
#include "engine/office/character_count.h"
#include "engine/office/date_calc.h"
#include "engine/office/korean_amount.h"
#include "engine/office/payment_slip.h"
#include "engine/office/quote_totals.h"
#include "engine/payout/calculator.h"

namespace moasem {
namespace {

// One amount as digits, with the four ways of writing it that koreanAmount returns together.
struct AmountCase {
  const char* digits;
  const char* contract;
  const char* plain;
  const char* daeja;
  const char* shortForm;
};

// Digits are read in groups of four, and a group of zeros is left out: 20005 is 2 and 0005, so 2만
// 5. The contract form writes every 일 (일천일백일십일 for 1111) so that no digit is left implicit,
// whereas the plain form drops it before 천, 백 and 십 and for a lone 만 but keeps it in 일억. Zero has
// a word of its own in each form.
TEST(OfficeKoreanAmount, FourForms) {
  const AmountCase cases[] = {
      {"1250000", "일금 일백이십오만원정 (₩1,250,000)", "백이십오만 원", "金 壹佰貳拾伍萬 원整", "125만"},
      {"10000", "일금 일만원정 (₩10,000)", "만 원", "金 壹萬 원整", "1만"},
      {"100010000", "일금 일억일만원정 (₩100,010,000)", "일억 만 원", "金 壹億壹萬 원整", "1억 1만"},
      {"0", "일금 영원정 (₩0)", "영 원", "金 零 원整", "0"},
      {"1", "일금 일원정 (₩1)", "일 원", "金 壹 원整", "1"},
      {"1111", "일금 일천일백일십일원정 (₩1,111)", "천백십일 원", "金 壹仟壹佰壹拾壹 원整", "1,111"},
      {"20005", "일금 이만오원정 (₩20,005)", "이만 오 원", "金 貳萬伍 원整", "2만 5"},
      {"9999999999999999", "일금 구천구백구십구조구천구백구십구억구천구백구십구만구천구백구십구원정 (₩9,999,999,999,999,999)",
       "구천구백구십구조 구천구백구십구억 구천구백구십구만 구천구백구십구 원",
       "金 玖仟玖佰玖拾玖兆玖仟玖佰玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖 원整", "9,999조 9,999억 9,999만 9,999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits);
    auto forms = koreanAmount(c.digits);
    ASSERT_TRUE(forms);
    EXPECT_EQ(forms->contract, c.contract);
    EXPECT_EQ(forms->plain, c.plain);
    EXPECT_EQ(forms->daeja, c.daeja);
    EXPECT_EQ(forms->shortForm, c.shortForm);
  }
  // Sixteen digits is the limit, as in the last row; a seventeenth is refused here. Empty input is
  // no amount, which differs from 0.
  EXPECT_FALSE(koreanAmount("12345678901234567"));
  EXPECT_FALSE(koreanAmount(""));
}

// Turns typed text into what koreanAmount accepts: digits alone, without leading zeros, but with
// one zero left if there is nothing else. Text without digits stays empty and so has no amount.
TEST(OfficeKoreanAmount, TypedDigits) {
  EXPECT_EQ(koreanAmountDigits("1,250,000원"), "1250000");
  EXPECT_EQ(koreanAmountDigits("0007"), "7");
  EXPECT_EQ(koreanAmountDigits("000"), "0");
  EXPECT_EQ(koreanAmountDigits("abc"), "");
  // The 17th digit is dropped.
  EXPECT_EQ(koreanAmountDigits("12345678901234567"), "1234567890123456");
  EXPECT_EQ(koreanContractText(-1), std::nullopt);
  EXPECT_EQ(*koreanContractText(580200), "일금 오십팔만이백원정 (₩580,200)");
}

TEST(OfficeCharacterCount, CountsAndBytes) {
  CharacterCount empty = countCharacters("");
  // Empty text has 0 lines, not one empty line.
  EXPECT_EQ(empty.lines, 0);
  EXPECT_EQ(empty.words, 0);

  // \r\n and a lone \r each count as one line break and one byte. The 6 Hangul syllables take 3
  // bytes in UTF-8 and 2 in EUC-KR; the other 7 characters take one each, giving 25 and 19.
  CharacterCount c = countCharacters("안녕 하세요\r\nab c\r끝");
  EXPECT_EQ(c.withSpaces, 13);  // 안녕␠하세요 ⏎ ab␠c ⏎ 끝
  EXPECT_EQ(c.noSpaces, 9);
  EXPECT_EQ(c.lines, 3);
  EXPECT_EQ(c.words, 5);
  EXPECT_EQ(c.utf8, 6 * 3 + 7);
  EXPECT_EQ(c.euckr, 6 * 2 + 7);

  // A decomposed syllable and a flag are one character each.
  CharacterCount joined = countCharacters("\u1100\u1161 \U0001F1F0\U0001F1F7");
  EXPECT_EQ(joined.withSpaces, 3);
  EXPECT_EQ(joined.noSpaces, 2);
  EXPECT_EQ(countCharacters("   ").words, 0);
}

TEST(OfficeCharacterCount, Limit) {
  // This text has 5 characters, 4 without the space. The byte basis follows EUC-KR, 4 × 2 + 1 = 9,
  // so a limit of 6 is exceeded by 3. Meeting the limit exactly still counts as 0 left.
  CharacterCount c = countCharacters("가나다 라");
  auto left = countLimit(c, "10", CountBasis::withSpaces);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->text, "5자 남았어요 · 5 / 10");
  auto over = countLimit(c, "6", CountBasis::bytes);
  EXPECT_EQ(over->text, "3바이트 넘었어요 · 9 / 6");
  EXPECT_EQ(countLimit(c, "4", CountBasis::noSpaces)->text, "0자 남았어요 · 4 / 4");
  // An empty or zero limit means that there is none, so no text is produced. An overlong limit
  // keeps its first seven digits.
  EXPECT_FALSE(countLimit(c, "", CountBasis::withSpaces));
  EXPECT_FALSE(countLimit(c, "0", CountBasis::withSpaces));
  EXPECT_EQ(countLimit(c, "123456789", CountBasis::withSpaces)->limit, 1234567);
}

TEST(OfficeBusinessNumber, CheckDigitAndKinds) {
  // The tenth digit is checked against the first nine: 123456789 requires 1, so an ending of 7892
  // fails the check although the number is still formatted. The fourth and fifth digits, here 45,
  // decide the kind.
  BusinessNumberCheck ok = checkBusinessNumber("123-45-67891");
  EXPECT_EQ(ok.state, BusinessNumberState::valid);
  EXPECT_EQ(ok.formatted, "123-45-67891");
  EXPECT_EQ(ok.kind, "개인 과세사업자");
  EXPECT_EQ(businessNumberCheckDigit("123456789"), 1);
  EXPECT_EQ(businessNumberMessage(ok), "올바른 형식의 번호예요");

  BusinessNumberCheck bad = checkBusinessNumber("1234567892");
  EXPECT_EQ(bad.state, BusinessNumberState::badCheck);
  EXPECT_EQ(bad.formatted, "123-45-67892");
  EXPECT_EQ(businessNumberMessage(bad), "검증 숫자가 맞지 않아요");
  EXPECT_EQ(businessNumberWarning(bad), "검증 숫자가 맞지 않아요. 번호를 확인해 주세요");

  // Too few digits, too many and a foreign character each have their own message. Spaces and
  // hyphens are separators and do not count, so 123 45 has 5 digits and a lone hyphen is empty
  // input.
  EXPECT_EQ(businessNumberMessage(checkBusinessNumber("12a")), "숫자와 - 만 넣어 주세요");
  EXPECT_EQ(businessNumberMessage(checkBusinessNumber("123 45")), "10자리 중 5자리를 넣었어요");
  EXPECT_EQ(businessNumberWarning(checkBusinessNumber("123 45")), "10자리 중 5자리예요");
  EXPECT_EQ(businessNumberMessage(checkBusinessNumber("12345678901")), "10자리보다 많아요");
  EXPECT_EQ(checkBusinessNumber(" - ").state, BusinessNumberState::empty);

  // Ranges are tried at both ends, 01 to 79 and 90 to 99. Codes with no kind, such as 00 or 83,
  // give an empty string instead of a guess.
  const std::pair<const char*, const char*> kinds[] = {
      {"01", "개인 과세사업자"},
      {"79", "개인 과세사업자"},
      {"80", "개인 아닌 단체 (아파트관리사무소 등)"},
      {"81", "영리법인 본점"},
      {"88", "영리법인 본점"},
      {"82", "비영리법인"},
      {"85", "영리법인 지점"},
      {"89", "법인 아닌 종교단체"},
      {"90", "개인 면세사업자"},
      {"99", "개인 면세사업자"},
      {"00", ""},
      {"83", ""},
      {"84", ""},
  };
  for (const auto& [mid, kind] : kinds) EXPECT_EQ(businessKind(mid), kind) << mid;
}

// 1 March 2024 is a Friday, so up to Monday the 4th there are 3 days with one weekday. The last
// argument counts both end days, which gives 4 days with two weekdays. Reversed dates give the
// same kind of result, not a negative one.
TEST(OfficeDates, Between) {
  auto plain = daysBetweenDates("2024-03-01", "2024-03-04", false);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->days, 3);
  EXPECT_EQ(plain->weekdays, 1);
  auto counted = daysBetweenDates("2024-03-04", "2024-03-01", true);
  EXPECT_EQ(counted->days, 4);
  EXPECT_EQ(counted->weekdays, 2);
  auto same = daysBetweenDates("2024-03-01", "2024-03-01", false);
  EXPECT_EQ(same->days, 0);
  EXPECT_EQ(same->weekdays, 0);
  auto long_ = daysBetweenDates("1000-01-01", "9999-12-31", false);
  EXPECT_EQ(long_->weeks * 7 + long_->restDays, long_->days);
  auto fortnight = daysBetweenDates("2024-03-01", "2024-03-15", false);
  EXPECT_EQ(fortnight->weeks, 2);
  EXPECT_EQ(fortnight->restDays, 0);
  EXPECT_EQ(fortnight->weekdays, 10);
  // 2023 has no 29 February, and years below 1000 are refused.
  EXPECT_FALSE(daysBetweenDates("2023-02-29", "2024-03-01", false));
  EXPECT_FALSE(daysBetweenDates("0999-12-31", "2024-03-01", false));
}

// The last argument is the day from which the D-day is counted: a date 100 days ahead is D-100,
// one day past is D+1. A result beyond the year 9999 is refused.
TEST(OfficeDates, OffsetAndDday) {
  auto later = offsetDate("2024-03-01", 100, true, "2024-03-01");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->date, "2024-06-09");
  EXPECT_EQ(later->longText, "2024년 6월 9일 (일)");
  EXPECT_EQ(later->dday, "D-100");
  auto before = offsetDate("2024-03-01", 1, false, "2024-03-01");
  EXPECT_EQ(before->date, "2024-02-29");
  EXPECT_EQ(before->dday, "D+1");
  EXPECT_EQ(offsetDate("2024-03-01", 0, true, "2024-03-01")->dday, "D-day");
  EXPECT_FALSE(offsetDate("9999-12-31", 1, true, "2024-03-01"));
}

TEST(OfficeDates, AgeInYearsMonthsDays) {
  // Whole years are taken first, then months, then days. 24 years lead to 31 January 2024; a month
  // later is clamped to 29 February, and one more day reaches 1 March.
  auto age = periodBetween("2000-01-31", "2024-03-01");
  ASSERT_TRUE(age);
  EXPECT_EQ(age->years, 24);
  EXPECT_EQ(age->months, 1);
  EXPECT_EQ(age->days, 1);
  auto birthday = periodBetween("2000-03-01", "2024-03-01");
  EXPECT_EQ(birthday->years, 24);
  EXPECT_EQ(birthday->months, 0);
  EXPECT_EQ(birthday->days, 0);
  auto dayBefore = periodBetween("2000-03-02", "2024-03-01");
  EXPECT_EQ(dayBefore->years, 23);
  EXPECT_EQ(dayBefore->months, 11);
  EXPECT_EQ(dayBefore->days, 28);  // 2 Feb … 29 Feb, then 1 Mar
  // The end day is not counted, so a leap year gives 365 here. Unlike daysBetweenDates, a start
  // after the end is refused.
  EXPECT_EQ(periodBetween("2024-01-01", "2024-12-31")->totalDays, 365);
  EXPECT_FALSE(periodBetween("2024-03-02", "2024-03-01"));
}

TEST(OfficeSlip, SplitTaxAndAdjustments) {
  SlipInput input;
  // With nothing else set, the defaults apply: a 60 % share with tax withheld, so 600,000 - 18,000
  // - 1,800 = 580,200.
  input.totalKrw = 1000000;
  SlipFigures plain = computeSlip(input);
  EXPECT_EQ(plain.baseKrw, 1000000);
  EXPECT_EQ(plain.preTaxKrw, 600000);
  EXPECT_EQ(plain.incomeTaxKrw, 18000);
  EXPECT_EQ(plain.localTaxKrw, 1800);
  EXPECT_EQ(plain.payKrw, 580200);

  // The flag says whether an amount is added or taken off. Adjustments apply after tax, so the
  // income tax stays at 18,000. The zero amount is dropped, labels are trimmed, and an empty label
  // becomes 조정.
  input.adjustments = {{"  선지급 차감 ", false, 100000}, {"", true, 0}, {"", true, 5000}};
  SlipFigures adjusted = computeSlip(input);
  EXPECT_EQ(adjusted.incomeTaxKrw, 18000);
  EXPECT_EQ(adjusted.payKrw, 580200 - 100000 + 5000);
  ASSERT_EQ(adjusted.adjustments.size(), 2u);
  EXPECT_EQ(adjusted.adjustments[0].label, "선지급 차감");
  EXPECT_EQ(adjusted.adjustments[0].signedKrw, -100000);
  EXPECT_EQ(adjusted.adjustments[1].label, "조정");

  // A single adjustment is held to the cap. The pay may still fall below zero, and then a notice
  // takes the place of the amount in words.
  input.adjustments = {{"", false, 999999999999999}};
  SlipFigures below = computeSlip(input);
  EXPECT_EQ(below.adjustments[0].signedKrw, -kSlipAdjustmentCap);
  EXPECT_EQ(payWordsLine(below.payKrw, "x"), "0원보다 적어요");

  // Resetting clears the adjustments from before. The fee comes off ahead of the split: 1,000,000
  // - 100,000 = 900,000, and 65 % of that is 585,000, paid in full because nothing is withheld.
  input = {};
  input.totalKrw = 1000000;
  input.feePct = 10;
  input.ratePct = 65;
  input.withholding = false;
  SlipFigures fee = computeSlip(input);
  EXPECT_EQ(fee.feeKrw, 100000);
  EXPECT_EQ(fee.baseKrw, 900000);
  EXPECT_EQ(fee.preTaxKrw, 585000);
  EXPECT_EQ(fee.payKrw, 585000);
  EXPECT_EQ(documentNumberFor("지급", "2026-12-21"), "지급-20261221-01");
}

TEST(OfficeQuote, LineAmountsAndVatModes) {
  EXPECT_EQ(quoteLineAmount("1.5", "33333"), 50000);
  EXPECT_EQ(quoteLineAmount("1", "300000"), 300000);
  EXPECT_EQ(quoteLineAmount("3", "30000"), 90000);
  EXPECT_EQ(quoteLineAmount("0", "30000"), 0);
  EXPECT_EQ(quoteLineAmount("", "30000"), 0);
  EXPECT_EQ(quoteLineAmount("2", ""), 0);
  EXPECT_EQ(quoteLineAmount("0.01", "1"), 0);  // 0.01 won rounds to 0
  EXPECT_EQ(quoteLineAmount("0.5", "1"), 1);   // a half rounds up
  EXPECT_EQ(quoteLineAmount("999999999", "99999999999"), kQuoteAmountCap);
  EXPECT_EQ(quoteQuantityText("1.234"), "1.23");
  // The second dot and the letter are dropped, not treated as an error; whole quantities keep at
  // most nine digits.
  EXPECT_EQ(quoteQuantityText("1..5x"), "1.5");
  EXPECT_EQ(quoteQuantityText("1234567890"), "123456789");
  EXPECT_EQ(quotePriceText("0033,333원"), "33333");

  QuoteTotals separate = quoteTotals(390000, QuoteVatMode::separate);
  EXPECT_EQ(separate.vatKrw, 39000);
  EXPECT_EQ(separate.totalKrw, 429000);
  // An included price is split, not raised: 11,000 is 10,000 plus 1,000 VAT.
  QuoteTotals included = quoteTotals(11000, QuoteVatMode::included);
  EXPECT_EQ(included.supplyKrw, 10000);
  EXPECT_EQ(included.vatKrw, 1000);
  EXPECT_EQ(included.totalKrw, 11000);
  // No whole supply amount gives 11,005: 10,004 + 1,000 is 11,004 and 10,005 + 1,001 is 11,006.
  // The two parts must still add up to the total, while exact reports the mismatch.
  QuoteTotals includedOdd = quoteTotals(11005, QuoteVatMode::included);
  EXPECT_EQ(includedOdd.supplyKrw + includedOdd.vatKrw, 11005);
  // 11,001 is exact too: 10,001 + round(1,000.1) = 11,001; 11,005 is the first total with no exact supply.
  EXPECT_EQ(quoteTotals(11001, QuoteVatMode::included).supplyKrw, 10001);
  EXPECT_TRUE(supplyFromTotal(11001).exact);
  EXPECT_FALSE(supplyFromTotal(11005).exact);
  QuoteTotals exempt = quoteTotals(11000, QuoteVatMode::exempt);
  EXPECT_EQ(exempt.vatKrw, 0);
  EXPECT_EQ(exempt.totalKrw, 11000);
}

}  // namespace
}  // namespace moasem
