#pragma once
// Reading a pasted transfer list: cells copied from a spreadsheet (tabs) or
// typed lines, one person a line, into each line's name, account text and
// amount, with the lines that could not be read and why.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moasem {

inline constexpr std::int64_t kPastedWonCap = 99999999999;

inline constexpr const char* kPastedNoAmount = "금액을 찾지 못했어요";
inline constexpr const char* kPastedNoName = "이름이 없어요";
// The 3.3 % list and the bulk-transfer tool word a negative amount differently.
inline constexpr const char* kPastedNegativeNotComputed = "음수 금액은 계산하지 않아요";
inline constexpr const char* kPastedNegativeNotTransferred = "음수 금액은 이체하지 않아요";

// A money token: an optional minus (− or -), digits and commas (at least one
// digit), optional decimals, an optional "원". Its value is the whole part's
// digits, capped at kPastedWonCap (decimals are dropped, never read as more
// digits); any negative amount reads −1. None when the text is no money token.
std::optional<std::int64_t> pastedMoneyValue(std::string_view token);

// Digits only, and 10 or more of them, or 0 followed by 5 or more.
bool looksLikeAccountNumber(std::string_view cell);

struct PastedLine {
  std::size_t line = 0;  // 1-based, counting every line of the pasted text
  std::string text;      // the trimmed line
  std::string name;
  std::string account;  // as pasted; empty when none
  std::int64_t amount = 0;
};

struct PastedProblem {
  std::size_t line = 0;
  std::string name;  // may be empty
  std::string text;  // the trimmed line
  std::string reason;
};

struct PastedReading {
  std::vector<PastedLine> lines;        // read with a name and an amount ≥ 0
  std::vector<PastedProblem> problems;  // by line
};

// Lines end at CR LF, CR or LF. Before the first line read, a line without
// digits and without an amount is taken for a heading and ignored.
PastedReading readPastedLines(std::string_view text, std::string_view negativeReason = kPastedNegativeNotComputed);

}  // namespace moasem
