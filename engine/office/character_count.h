#pragma once
// Counting a text the way forms and cover letters count it: characters as
// people see them (with and without spaces), lines, words and bytes, and
// what is left under a limit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace moasem {

struct CharacterCount {
  std::int64_t withSpaces = 0;  // user-perceived characters
  std::int64_t noSpaces = 0;    // those that are not white space
  std::int64_t lines = 0;       // LF-separated lines; 0 for an empty text
  std::int64_t words = 0;       // pieces between runs of white space
  std::int64_t utf8 = 0;        // bytes
  std::int64_t euckr = 0;       // bytes with Korean (anything past ASCII) counted as 2
};

// CR LF and CR count as one LF.
CharacterCount countCharacters(std::string_view text);

enum class CountBasis { withSpaces, noSpaces, bytes };

struct CountLimit {
  std::int64_t limit = 0;
  std::int64_t count = 0;
  std::int64_t left = 0;  // negative when over
  std::string text;       // "{k}자 남았어요 · {count} / {limit}" or "… 넘었어요 · …"
};

inline constexpr std::size_t kCountLimitDigits = 7;

// None when the limit text holds no number above 0. Digits past the 7th are dropped.
std::optional<CountLimit> countLimit(const CharacterCount& count, std::string_view limitText, CountBasis basis);

}  // namespace moasem
