/*
 * Pins down how stored spreadsheet values turn into display text: numbers, date serials, ISO
 * dates, format codes and escaped characters. Parsing functions return an empty optional for input
 * they refuse, so the tests check both the text and the refusal. The format checks decide whether
 * a number is to be read as a date. The tables mostly sit at the limits of a rule, where a small
 * change would tip the result.
 */
#include "base/xlsx_cell_text.h"

#include <gtest/gtest.h>

namespace moasem {
namespace {

// Fractions are rounded to six decimals and lose trailing zeros, so 2.0000001 shows as 2 and
// 1000.10 as 1000.1. Whole numbers are written out up to 1e21, where exponent form starts. Beyond
// a double's precision the digits are filled with zeros, as in 12345678901234567000.
TEST(XlsxCellText, NumbersAsCellsShowThem) {
  std::vector<std::pair<std::string, std::string>> cases = {
      {"0", "0"},
      {"-0", "0"},
      {"12", "12"},
      {"-3000", "-3000"},
      {"1.5", "1.5"},
      {"0.1", "0.1"},
      {"0.1234567", "0.123457"},
      {"-0.1234567", "-0.123457"},
      {"2.0000001", "2"},
      {"0.0000004", "0"},
      {"0.000001", "0.000001"},
      {"1e15", "1000000000000000"},
      {"1E+15", "1000000000000000"},
      {"12345678901234567890", "12345678901234567000"},
      {"9.99e20", "999000000000000000000"},
      {"1e21", "1e+21"},
      {"123456.7891234", "123456.789123"},
      {"1000.10", "1000.1"},
  };
  for (const auto& [written, shown] : cases) {
    SCOPED_TRACE(written);
    auto value = parseCellNumber(written);
    // Stops before the dereference below, which is undefined for an empty optional.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(numberText(*value), shown);
  }
}

// The whole text must be a finite decimal number. Library parsers such as strtod accept inf, nan,
// 0x10 and leading spaces, so handing the text straight to one would let these through; 1e999 does
// not fit a double.
TEST(XlsxCellText, OnlyDecimalNumbersParse) {
  for (const char* text : {"", "-", ".", "1e", "inf", "nan", "0x10", "1,000", " 1", "1 ", "1e999", "--1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseCellNumber(text).has_value());
  }
  EXPECT_DOUBLE_EQ(*parseCellNumber(".5"), 0.5);
  EXPECT_DOUBLE_EQ(*parseCellNumber("+7."), 7);
  EXPECT_DOUBLE_EQ(*parseCellNumber("45292.520833333336"), 45292.520833333336);
}

// The whole part is the day and the fraction the time, rounded to a second: 0.99999999 of a day is
// 86,399.999 seconds, which carries into the next date. The 1904 system counts 1,462 days less, so
// 45292 and 43830 are both 2024-01-01. Negative serials and days after 9999-12-31 give nothing.
TEST(XlsxCellText, DateSerialsInBothSystems) {
  struct Case {
    double serial;
    bool date1904;
    const char* text;
  };
  std::vector<Case> cases = {
      {1, false, "1900-01-01 00:00:00"},
      {59, false, "1900-02-28 00:00:00"},
      {60, false, "1900-02-29 00:00:00"},  // the day the 1900 system invents
      {61, false, "1900-03-01 00:00:00"},
      {25569, false, "1970-01-01 00:00:00"},
      {45292.5, false, "2024-01-01 12:00:00"},
      {45292.520833333336, false, "2024-01-01 12:30:00"},
      {45292.99999999, false, "2024-01-02 00:00:00"},  // rounds up across midnight
      {45292.0000115741, false, "2024-01-01 00:00:01"},
      {0.75, false, "1899-12-31 18:00:00"},
      {2958465, false, "9999-12-31 00:00:00"},
      {0, true, "1904-01-01 00:00:00"},
      {43830.25, true, "2024-01-01 06:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    EXPECT_EQ(serialDateText(c.serial, c.date1904).value_or("none"), c.text);
  }
  EXPECT_FALSE(serialDateText(-1, false).has_value());
  EXPECT_FALSE(serialDateText(2958466, false).has_value());
}

// An offset is converted to UTC, so 01:00 at +09:00 falls on the previous day at 16:00. Fractions
// round to the second, turning 9.6 into 10. Fields need their full two digits.
TEST(XlsxCellText, IsoDates) {
  std::vector<std::pair<std::string, std::string>> cases = {
      {"2024-03-05", "2024-03-05 00:00:00"},
      {"2024-03-05T07:08:09", "2024-03-05 07:08:09"},
      {"2024-03-05T07:08:09.6Z", "2024-03-05 07:08:10"},
      {"2024-03-05T07:08", "2024-03-05 07:08:00"},
      {"2024-03-05T01:00:00+09:00", "2024-03-04 16:00:00"},
  };
  for (const auto& [iso, text] : cases) EXPECT_EQ(isoDateText(iso).value_or("none"), text) << iso;
  for (const char* bad : {"2024-3-5", "2024-13-01", "yesterday", "2024-03-05T7:00"}) EXPECT_FALSE(isoDateText(bad).has_value()) << bad;
}

// Date letters count only outside quotes, escapes and ordinary brackets: the d in [Red], in \d and
// in "days" must not make a date. Elapsed time such as [h] or [mm] is the exception among
// brackets.
TEST(XlsxCellText, DateFormatCodes) {
  std::vector<std::pair<std::string, bool>> cases = {
      {"yyyy-mm-dd hh:mm", true},
      {"yyyy\"년\" m\"월\" d\"일\"", true},
      {"[$-412]yyyy-mm-dd", true},
      {"[h]:mm:ss", true},
      {"[mm]:ss", true},
      {"h:mm AM/PM", true},
      {"General", false},
      {"general", false},
      {"0.00", false},
      {"#,##0 \"원\"", false},
      {"#,##0_);[Red](#,##0)", false},
      {"[Red][<=100]0;[Blue]0", false},
      {"0\\d", false},
      {"\"days\" 0", false},
      {"[DBNum1]0", false},
      {"@", false},
  };
  for (const auto& [code, date] : cases) EXPECT_EQ(isDateFormatCode(code), date) << code;
  // These ids are the ends of the date ranges; the next list holds the ids just outside them.
  for (int id : {14, 22, 27, 36, 45, 47, 50, 58}) EXPECT_TRUE(isBuiltinDateFormat(id)) << id;
  for (int id : {0, 1, 13, 23, 26, 37, 44, 48, 49, 59, 164}) EXPECT_FALSE(isBuiltinDateFormat(id)) << id;
  EXPECT_EQ(builtinNumberFormat(14), "mm-dd-yy");
  EXPECT_EQ(builtinNumberFormat(3), "#,##0");
  // An id without a known code comes back as # and its number, even though 31 lies in a date
  // range.
  EXPECT_EQ(builtinNumberFormat(31), "#31");
}

// _x005F_ stands for an underscore, and its result is not scanned again, so _x005F_x0041_ gives
// _x0041_ and not A. Two surrogate escapes join into one character; a lone one stays as written,
// as does anything without four hex digits.
TEST(XlsxCellText, SpreadsheetEscapes) {
  std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"a_x000D__x000A_b", "a\r\nb"},
      {"_x005F_x0041_", "_x0041_"},
      {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
      {"_xD83D_", "_xD83D_"},
      {"_x12_ _xZZZZ_", "_x12_ _xZZZZ_"},
      {"_xAC00_", "가"},
  };
  for (const auto& [raw, text] : cases) EXPECT_EQ(unescapeSpreadsheetText(raw), text) << raw;
}

}  // namespace
}  // namespace moasem
