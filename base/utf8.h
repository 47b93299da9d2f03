#pragma once
// Small UTF-8 helpers. Malformed input never throws: a byte that does not
// start a well-formed sequence (overlong forms, surrogates and values above
// U+10FFFF included) reads as U+FFFD and only that one byte is consumed.

#include <cstddef>
#include <string>
#include <string_view>

namespace moasem {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point starting at `pos` and moves `pos` past it.
// Precondition: pos < text.size().
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

// The last code point of `text` (U+FFFD when it ends in a malformed
// sequence), or 0 for empty text.
char32_t lastCodePoint(std::string_view text);

// Appends the code point as UTF-8 (surrogates and values above U+10FFFF as
// U+FFFD).
void appendUtf8(std::string& out, char32_t codePoint);

// True when the bytes are well-formed UTF-8 throughout.
bool isWellFormedUtf8(std::string_view text);

// The text with every malformed byte replaced by U+FFFD.
std::string replaceMalformedUtf8(std::string_view text);

std::size_t countCodePoints(std::string_view text);

// The first `count` code points of `text` (all of it when shorter).
std::string_view firstCodePoints(std::string_view text, std::size_t count);

// Precomposed Hangul syllable U+AC00–U+D7A3.
constexpr bool isHangulSyllable(char32_t codePoint) { return codePoint >= 0xAC00 && codePoint <= 0xD7A3; }

}  // namespace moasem
