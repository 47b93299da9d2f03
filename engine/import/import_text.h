#pragma once
// Small text routines the import applies to cells and headers. Patterns are
// matched by hand (no regular expressions) so both builds behave the same.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace moasem {

// ASCII letters lower-cased; everything else (Hangul included) as it is.
std::string asciiLower(std::string_view text);
bool equalsAsciiCi(std::string_view a, std::string_view b);
// `needle` must be lower case ASCII/Hangul.
bool containsAsciiCi(std::string_view haystack, std::string_view needle);

bool isAsciiDigit(char c);
// True when the text has no character other than white space.
bool isBlankText(std::string_view text);
// Runs of white space become one space; the ends are trimmed.
std::string collapseBlanks(std::string_view text);

// Amount, score and contribution cells: commas, white space, "₩" and "원"
// removed, then a leading base-10 integer (leading sign allowed; "1.5" reads
// 1, "12개" reads 12). No digits, or more than any real amount can be, reads
// as nothing.
std::optional<std::int64_t> readCellInteger(std::string_view cell);

// "총합", "합계", "소계", "total", "sum", case-insensitive, after trimming.
bool isTotalWord(std::string_view cell);

}  // namespace moasem
