/*
 * Turns spreadsheet cell values into plain text and numeric text into doubles. Date serials and
 * ISO dates both become a day count from 1970-01-01 plus a second of the day, and dateTimeText
 * lays them out as "YYYY-MM-DD hh:mm:ss". Numbers are written without an exponent below 1e21,
 * through integerText or plainDecimal. The format tests only say whether a number format means a
 * date; choosing the matching converter is left to the caller. Input that cannot be converted to a
 * date or number gives nullopt rather than an exception.
 */
#include "base/xlsx_cell_text.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/json.h"
#include "base/utf8.h"

namespace moasem {
namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Precondition: isHex(c). Digits sort below letters in ASCII, so one comparison separates them.
int hexValue(char c) {
  if (c <= '9') return c - '0';
  return lowerAscii(c) - 'a' + 10;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end.
  y -= m <= 2;
  // Rounds down for negative years too, so that `yoe` stays within 0…399.
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the days in 400 years and 719468 the days from 0000-03-01 to 1970-01-01. For
  // 1970-01-01 itself: era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

struct CivilDate {
  std::int64_t year;
  unsigned month, day;
};

CivilDate civilFromDays(std::int64_t z) {
  z += 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365; otherwise the last days of a leap year would
  // count towards the next one.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0, so 10 and 11 are January and February, which the return line
  // moves into the following calendar year.
  std::int64_t mp = (5 * doy + 2) / 153;
  unsigned d = unsigned(doy - (153 * mp + 2) / 5 + 1);
  unsigned m = unsigned(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

// value is 0…9999 here: a year, a month, a day or a clock field.
void appendPadded(std::string& out, std::int64_t value, int width) {
  // Room for four digits: `width` must not exceed 4, and higher digits of a larger value are
  // dropped.
  char digits[4];
  for (int i = width - 1; i >= 0; --i) {
    digits[i] = char('0' + value % 10);
    value /= 10;
  }
  out.append(digits, std::size_t(width));
}

std::optional<std::string> dateTimeText(CivilDate date, std::int64_t secondOfDay) {
  // The layout has four year digits, so a year outside 0…9999 has no text.
  if (date.year < 0 || date.year > 9999) return std::nullopt;
  std::string out;
  out.reserve(19);
  appendPadded(out, date.year, 4);
  out += '-';
  appendPadded(out, date.month, 2);
  out += '-';
  appendPadded(out, date.day, 2);
  out += ' ';
  appendPadded(out, secondOfDay / 3600, 2);
  out += ':';
  appendPadded(out, secondOfDay / 60 % 60, 2);
  out += ':';
  appendPadded(out, secondOfDay % 60, 2);
  return out;
}

std::optional<std::string> unixSecondsText(std::int64_t seconds) {
  // Rounds towards the earlier day, so the remainder is never negative: -1 gives day -1 and second
  // 86399, that is 1969-12-31 23:59:59.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  return dateTimeText(civilFromDays(days), seconds - days * 86400);
}

// Rewrites the shortest round-trip text of a double without an exponent:
// "1.5e-7" → "0.00000015", "1.2345e+20" → "123450000000000000000".
std::string plainDecimal(const std::string& shortest) {
  std::string digits;
  bool negative = false;
  int pointAt = -1;  // digits before the decimal point
  int exponent = 0;
  std::size_t i = 0;
  if (i < shortest.size() && (shortest[i] == '-' || shortest[i] == '+')) negative = shortest[i++] == '-';
  for (; i < shortest.size(); ++i) {
    char c = shortest[i];
    if (c >= '0' && c <= '9') digits += c;
    else if (c == '.') pointAt = int(digits.size());
    else if (c == 'e' || c == 'E') {
      exponent = std::atoi(shortest.c_str() + i + 1);
      break;
    } else {
      return shortest;  // "inf", "nan": nothing to lay out
    }
  }
  if (pointAt < 0) pointAt = int(digits.size());
  // From here the value is 0.digits times ten to the power `pointAt`. "1.5e-7" has digits "15" and
  // pointAt 1 - 7 = -6, so six zeros follow "0.".
  pointAt += exponent;
  std::size_t lead = digits.find_first_not_of('0');
  // Zero loses its sign here, so "-0" becomes "0".
  if (lead == std::string::npos) return "0";
  // Each leading zero removed moves the point one place left: "0.05" goes from "005" with pointAt
  // 1 to "5" with pointAt -1.
  digits.erase(0, lead);
  pointAt -= int(lead);
  while (!digits.empty() && digits.back() == '0' && int(digits.size()) > pointAt) digits.pop_back();
  std::string out = negative ? "-" : "";
  if (pointAt <= 0) {
    out += "0.";
    out.append(std::size_t(-pointAt), '0');
    out += digits;
  } else if (pointAt >= int(digits.size())) {
    out += digits;
    out.append(std::size_t(pointAt) - digits.size(), '0');
  } else {
    out += digits.substr(0, std::size_t(pointAt));
    out += '.';
    out += digits.substr(std::size_t(pointAt));
  }
  return out;
}

std::string integerText(double value) {
  if (value == 0) return "0";
  // The limit lies below 2^63 (about 9.22e18), so the cast cannot overflow.
  if (std::fabs(value) < 9.0e18) return std::to_string(static_cast<std::int64_t>(value));
  return plainDecimal(formatShortestDouble(value));
}

// Reads an unsigned run of digits; false when there is none or it is too long.
bool readDigits(std::string_view text, std::size_t& i, std::size_t count, int& value) {
  // Takes exactly `count` digits and leaves any after them unread. `i` moves only on success,
  // while `value` may hold a partial number after a failure.
  if (i + count > text.size()) return false;
  value = 0;
  for (std::size_t k = 0; k < count; ++k) {
    char c = text[i + k];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  i += count;
  return true;
}

}  // namespace

std::string builtinNumberFormat(int id) {
  switch (id) {
    case 0: return "General";
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 9: return "0%";
    case 10: return "0.00%";
    case 11: return "0.00E+00";
    case 12: return "# ?/?";
    case 13:
      return "# ?"
             "?/?"
             "?";
    case 14: return "mm-dd-yy";
    case 15: return "d-mmm-yy";
    case 16: return "d-mmm";
    case 17: return "mmm-yy";
    case 18: return "h:mm AM/PM";
    case 19: return "h:mm:ss AM/PM";
    case 20: return "h:mm";
    case 21: return "h:mm:ss";
    case 22: return "m/d/yy h:mm";
    case 37: return "#,##0 ;(#,##0)";
    case 38: return "#,##0 ;[Red](#,##0)";
    case 39: return "#,##0.00;(#,##0.00)";
    case 40: return "#,##0.00;[Red](#,##0.00)";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    case 47: return "mmss.0";
    case 48: return "##0.0E+0";
    case 49: return "@";
    default: {
      // An id without an entry becomes a placeholder such as "#27". That holds no date letter, so
      // date ids like 27–36 and 50–58 are recognised by isBuiltinDateFormat and not from this
      // text.
      std::string code(1, '#');
      code += std::to_string(id);
      return code;
    }
  }
}

bool isBuiltinDateFormat(int id) { return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58); }

// Looks for the first date or time letter that is not literal text. Unclosed quotes or brackets
// end the scan with false.
bool isDateFormatCode(std::string_view code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    char c = lowerAscii(code[i]);
    if (c == '"') {
      std::size_t close = code.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the next character is literal, a width or a fill
    } else if (c == '[') {
      std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) return false;
      std::string_view inside = code.substr(i + 1, close - i - 1);
      // A bracket holding one repeated h, m or s, as in [h] or [mm], is elapsed time. Others are
      // skipped whole, or the "d" of [Red] would pass for a day.
      bool elapsed = !inside.empty();
      for (char k : inside)
        if (lowerAscii(k) != lowerAscii(inside[0]) || (lowerAscii(k) != 'h' && lowerAscii(k) != 'm' && lowerAscii(k) != 's')) elapsed = false;
      if (elapsed) return true;
      i = close;
    } else if (c == 'g' && code.size() - i >= 7) {
      std::string word;
      for (std::size_t k = 0; k < 7; ++k) word += lowerAscii(code[i + k]);
      if (word == "general") i += 6;
    } else if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 's') {
      return true;
    }
  }
  return false;
}

std::optional<std::string> serialDateText(double serial, bool date1904) {
  // Written as a negation so that NaN is refused too. 2958466 would be 10000-01-01 in the 1900
  // system.
  if (!(serial >= 0) || serial >= 2958466) return std::nullopt;
  // Rounds to whole seconds before splitting, so a time just short of midnight carries into the
  // next day instead of showing 24:00:00. Serial 1.5 gives 129600: day 1, second 43200, or
  // 1900-01-01 12:00:00.
  std::int64_t total = std::llround(serial * 86400.0);
  std::int64_t days = total / 86400, seconds = total % 86400;
  // In the 1904 system serial 0 is 1904-01-01, 24107 days before 1970-01-01.
  if (date1904) return dateTimeText(civilFromDays(days - 24107), seconds);
  // Serial 1 is 1900-01-01 and 60 the 1900-02-29 the 1900 system counts
  // although it never was, so serials before it sit one day later.
  if (days == 60) return dateTimeText({1900, 2, 29}, seconds);
  return dateTimeText(civilFromDays(days - 25569 + (days < 60 ? 1 : 0)), seconds);
}

std::optional<std::string> isoDateText(std::string_view iso) {
  std::size_t i = 0;
  int year, month, day, hour = 0, minute = 0, second = 0;
  if (!readDigits(iso, i, 4, year) || i >= iso.size() || iso[i++] != '-' || !readDigits(iso, i, 2, month) || i >= iso.size() || iso[i++] != '-' ||
      !readDigits(iso, i, 2, day))
    return std::nullopt;
  bool roundUp = false;
  std::int64_t offsetSeconds = 0;
  if (i < iso.size() && (iso[i] == 'T' || iso[i] == ' ')) {
    ++i;
    if (!readDigits(iso, i, 2, hour) || i >= iso.size() || iso[i++] != ':' || !readDigits(iso, i, 2, minute)) return std::nullopt;
    if (i < iso.size() && iso[i] == ':') {
      ++i;
      if (!readDigits(iso, i, 2, second)) return std::nullopt;
      if (i < iso.size() && iso[i] == '.') {
        std::size_t start = ++i;
        while (i < iso.size() && iso[i] >= '0' && iso[i] <= '9') ++i;
        if (i == start) return std::nullopt;
        // Only the first fraction digit matters: .5 and above adds a second, carried into minutes
        // and days by the sum below.
        roundUp = iso[start] >= '5';
      }
    }
    if (i < iso.size() && iso[i] == 'Z') {
      ++i;
    } else if (i < iso.size() && (iso[i] == '+' || iso[i] == '-')) {
      int sign = iso[i++] == '-' ? -1 : 1, oh, om = 0;
      if (!readDigits(iso, i, 2, oh)) return std::nullopt;
      if (i < iso.size() && iso[i] == ':') ++i;
      if (i < iso.size() && !readDigits(iso, i, 2, om)) return std::nullopt;
      // Subtracted later, so the result is in UTC: 00:30 on 2024-01-01 at +09:00 becomes
      // 2023-12-31 15:30:00. Without an offset the time is taken as written.
      offsetSeconds = sign * (oh * 3600 + om * 60);
    }
  }
  // Hour 24 and second 60 pass because the sum below carries them over: 2024-12-31T24:00:00
  // becomes 2025-01-01 00:00:00.
  if (i != iso.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 24 || minute > 59 || second > 60) return std::nullopt;
  std::int64_t seconds =
      daysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60 + second + (roundUp ? 1 : 0) - offsetSeconds;
  return unixSecondsText(seconds);
}

std::string numberText(double value) {
  if (std::floor(value) == value) return std::fabs(value) < 1e21 ? integerText(value) : formatShortestDouble(value);
  // Six decimals hide binary noise, so 0.30000000000000004 is written 0.3. The result can turn
  // whole, as 2.9999999 becomes 3, hence the second integer test.
  double rounded = std::round(value * 1e6) / 1e6;
  if (std::floor(rounded) == rounded) return integerText(rounded);
  return plainDecimal(formatShortestDouble(rounded));
}

std::optional<double> parseCellNumber(std::string_view text) {
  // Accepts [+-]digits[.digits][(e|E)[+-]digits] and nothing else, so "inf",
  // "nan" and hexadecimal floats stay text.
  std::size_t i = 0, n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t mantissa = 0;
  int significant = 0, scale = 0;
  bool anyDigit = false;
  // Keeps the number as mantissa times ten to the power `scale`: "12.50" gives 1250 and -2.
  // Nineteen digits fit in 64 bits. Digits after those are not stored, which loses nothing, as
  // such a mantissa is above 2^53 and the whole text goes to strtod.
  auto takeDigit = [&](char c, bool afterPoint) {
    anyDigit = true;
    if (mantissa == 0 && c == '0') {
      if (afterPoint) --scale;
      return;
    }
    if (significant < 19) {
      mantissa = mantissa * 10 + std::uint64_t(c - '0');
      ++significant;
      if (afterPoint) --scale;
    } else if (!afterPoint) {
      ++scale;
    }
  };
  while (i < n && text[i] >= '0' && text[i] <= '9') takeDigit(text[i++], false);
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') takeDigit(text[i++], true);
  }
  // Digits on one side of the point are enough: ".5" and "5." are numbers, "." and "+" are not.
  if (!anyDigit) return std::nullopt;
  int exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i >= n || text[i] < '0' || text[i] > '9') return std::nullopt;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      // Stops growing once it has six digits, so a long exponent cannot overflow the int; the
      // digits are still consumed.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return std::nullopt;
  // Exact when the digits fit a double and the power of ten is exact too;
  // otherwise the C library rounds (with the locale's decimal point).
  static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  int power = scale + exponent;
  double value;
  if (mantissa == 0) {
    value = 0;
  } else if (mantissa <= (1ull << 53) && power >= -22 && power <= 22) {
    value = power >= 0 ? double(mantissa) * kPowers[power] : double(mantissa) / kPowers[-power];
  } else {
    std::string copy(text);
    const char* point = std::localeconv()->decimal_point;
    if (point && point[0] && point[0] != '.')
      for (char& c : copy)
        if (c == '.') c = point[0];
    value = std::strtod(copy.c_str(), nullptr);
    // Too large a number comes back as infinity and is refused; one too small comes back as zero
    // or nearly so and is kept.
    if (!std::isfinite(value)) return std::nullopt;
    // The copy includes the sign, so this must return before the negation below.
    return value;
  }
  return negative ? -value : value;
}

// Replaces each _xHHHH_ escape with its UTF-16 unit's character. Output is not scanned again, so
// "_x005F_x000D_" gives the literal text "_x000D_": the first escape yields the underscore, and
// what follows no longer starts with one.
std::string unescapeSpreadsheetText(std::string text) {
  std::size_t at = text.find("_x");
  if (at == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  auto escapeAt = [&](std::size_t p, std::uint32_t& unit) {
    // An escape is exactly seven characters; the length test comes first so the indexing stays
    // inside the text.
    if (p + 7 > text.size() || text[p] != '_' || text[p + 1] != 'x' || text[p + 6] != '_') return false;
    unit = 0;
    for (std::size_t k = p + 2; k < p + 6; ++k) {
      if (!isHex(text[k])) return false;
      unit = unit * 16 + std::uint32_t(hexValue(text[k]));
    }
    return true;
  };
  while (i < text.size()) {
    std::uint32_t unit;
    if (text[i] != '_' || !escapeAt(i, unit)) {
      out += text[i++];
      continue;
    }
    std::uint32_t cp = unit;
    std::size_t used = 7;
    std::uint32_t low;
    if (unit >= 0xD800 && unit <= 0xDBFF && escapeAt(i + 7, low) && low >= 0xDC00 && low <= 0xDFFF) {
      // Two adjacent escapes form one character: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
      // U+1F600. Both are consumed, 14 characters in all.
      cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      used = 14;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      out += text[i++];  // a lone surrogate is not a character: keep the text
      continue;
    }
    appendUtf8(out, cp);
    i += used;
  }
  return out;
}

}  // namespace moasem
