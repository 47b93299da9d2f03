#pragma once
// How workbook cell values become text: number formats, date serials,
// numbers and the _xHHHH_ escapes of spreadsheet strings.

#include <optional>
#include <string>
#include <string_view>

namespace moasem {

// Code of a built-in number format id; "General" for 0, "#<id>" for the
// locale-dependent ones that have no fixed code.
std::string builtinNumberFormat(int id);
bool isBuiltinDateFormat(int id);
// A custom code formats dates when it holds d, m, y, h or s outside quoted
// text, escapes and bracketed sections ([Red], [$-412], [>100]); the elapsed
// time sections [h], [mm], [ss] count.
bool isDateFormatCode(std::string_view code);

// A date serial as "YYYY-MM-DD HH:MM:SS" in UTC, rounded to the second. The
// 1900 system counts the fictional 1900-02-29 as serial 60. Empty when the
// serial lies outside 0 … 9999-12-31.
std::optional<std::string> serialDateText(double serial, bool date1904);
// An ISO 8601 date or date-time (cells of type d) in the same form; empty
// when it does not parse.
std::optional<std::string> isoDateText(std::string_view iso);

// A number as a cell shows it here: integral values as plain digits (below
// 1e21), others rounded to 6 decimals without trailing zeros.
std::string numberText(double value);
// Parses the decimal number of a <v> element; empty for anything else.
std::optional<double> parseCellNumber(std::string_view text);

// Resolves _xHHHH_ escapes (control characters and literal "_x" sequences
// in spreadsheet strings).
std::string unescapeSpreadsheetText(std::string text);

}  // namespace moasem
