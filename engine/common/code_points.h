#pragma once
// Code-point level access to UTF-8 text. Malformed bytes decode as U+FFFD so
// that callers never stop on broken input.

#include <string>
#include <string_view>
#include <vector>

namespace moasem {

std::vector<char32_t> decodeCodePoints(std::string_view text);
void appendCodePoint(std::string& out, char32_t codePoint);
std::string encodeCodePoints(const std::vector<char32_t>& codePoints);
std::size_t codePointLength(std::string_view text);

// White space as JavaScript's \s sees it (ASCII spaces and controls \t\n\v\f\r,
// plus the Unicode space separators, line/paragraph separators and U+FEFF).
bool isWhiteSpaceCodePoint(char32_t c);

// Removes every white-space code point.
std::string removeWhiteSpace(std::string_view text);

}  // namespace moasem
