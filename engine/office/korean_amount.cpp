/*
 * Writes a string of won digits in Korean in several styles. The digits are checked, stripped of
 * leading zeros and cut into groups of four from the right; the wording then runs from the highest
 * group down, giving each nonzero group its words and its unit. The 16-digit limit and the four
 * group units belong together: a longer number would index past the unit tables. Text from an
 * input field goes through koreanAmountDigits first, since koreanAmount refuses anything but
 * digits.
 */
#include "engine/office/korean_amount.h"

#include <array>
#include <vector>

namespace moasem {
namespace {

// Indexed by the digit itself. Entry 0 is empty because a zero inside a group is skipped, and a
// lone "0" gets its own word in words().
constexpr std::array<const char*, 10> kDigitWords = {"", "일", "이", "삼", "사", "오", "육", "칠", "팔", "구"};
constexpr std::array<const char*, 10> kFormalDigits = {"", "壹", "貳", "參", "肆", "伍", "陸", "柒", "捌", "玖"};
// Positions inside a group of four, from the left: 천, 백, 십, ones.
constexpr std::array<const char*, 4> kPositionWords = {"천", "백", "십", ""};
constexpr std::array<const char*, 4> kFormalPositions = {"仟", "佰", "拾", ""};
// Group units, from the right.
constexpr std::array<const char*, 4> kGroupUnits = {"", "만", "억", "조"};
constexpr std::array<const char*, 4> kFormalGroupUnits = {"", "萬", "億", "兆"};

// contract spells out each 1 (일백), plain drops it where speech does and puts spaces between
// groups, formal switches to the formal tables.
enum class Style { contract, plain, formal };

// Groups of four digits from the right: groups[0] are the ones.
std::vector<std::string> fourDigitGroups(std::string_view digits) {
  std::vector<std::string> groups;
  std::size_t end = digits.size();
  while (end > 0) {
    std::size_t start = end >= 4 ? end - 4 : 0;
    std::string group(digits.substr(start, end - start));
    // Padding to four characters keeps a character's index equal to its place in the position
    // tables: "1250000" becomes {"0000", "0125"}.
    groups.push_back(std::string(4 - group.size(), '0') + group);
    end = start;
  }
  return groups;
}

int groupValue(const std::string& group) { return std::stoi(group); }

std::string groupWords(const std::string& group, Style style) {
  std::string out;
  for (std::size_t i = 0; i < 4; ++i) {
    int d = group[i] - '0';
    if (d == 0) continue;
    if (style == Style::formal) {
      out += kFormalDigits[d];
      out += kFormalPositions[i];
      continue;
    }
    // Reading aloud one says 백, not 일백 (but the ones digit 1 stays 일).
    if (!(style == Style::plain && d == 1 && i < 3)) out += kDigitWords[d];
    out += kPositionWords[i];
  }
  return out;
}

std::string words(std::string_view digits, Style style) {
  if (digits == "0") return style == Style::formal ? "零" : "영";
  std::vector<std::string> groups = fourDigitGroups(digits);
  std::string out;
  // The test reads i before lowering it, so the unsigned index reaches 0 without wrapping.
  for (std::size_t i = groups.size(); i-- > 0;) {
    int value = groupValue(groups[i]);
    // A zero group drops its unit too: 100000000 reads 일억, with no 만 after it.
    if (value == 0) continue;
    if (style == Style::plain && !out.empty()) out += ' ';
    // Only a group of exactly 1 is read as a bare 만; 110000 has the group value 11 and goes
    // through groupWords as 십일만.
    if (style == Style::plain && i == 1 && value == 1) {
      out += "만";
      continue;
    }
    out += groupWords(groups[i], style);
    out += style == Style::formal ? kFormalGroupUnits[i] : kGroupUnits[i];
  }
  return out;
}

std::string groupedText(std::string_view digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits still to come are a multiple of three: in "1250000" before
    // index 1 (six left) and index 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string shortText(std::string_view digits) {
  if (digits == "0") return "0";
  std::vector<std::string> groups = fourDigitGroups(digits);
  std::string out;
  for (std::size_t i = groups.size(); i-- > 0;) {
    int value = groupValue(groups[i]);
    if (value == 0) continue;
    if (!out.empty()) out += ' ';
    // Going through the number sheds the padding, so "12505000" gives 1,250만 5,000.
    out += groupedText(std::to_string(value));
    out += kGroupUnits[i];
  }
  return out;
}

}  // namespace

std::string koreanAmountDigits(std::string_view typed) {
  std::string digits;
  for (char c : typed) {
    if (c < '0' || c > '9') continue;
    // A lone 0 gives way to the next digit, so "007" ends as "7" while "0" stays.
    if (digits == "0") digits.clear();
    if (digits.size() < kKoreanAmountDigits) digits += c;
  }
  return digits;
}

std::optional<KoreanAmount> koreanAmount(std::string_view digits) {
  // The length is checked before leading zeros go, so 17 characters are refused even when the
  // first is 0.
  if (digits.empty() || digits.size() > kKoreanAmountDigits) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  std::size_t first = digits.find_first_not_of('0');
  std::string_view clean = first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
  KoreanAmount out;
  out.digits = std::string(clean);
  out.grouped = groupedText(clean);
  out.contract = "일금 " + words(clean, Style::contract) + "원정 (₩" + out.grouped + ")";
  out.plain = words(clean, Style::plain) + " 원";
  out.daeja = "金 " + words(clean, Style::formal) + " 원整";
  out.shortForm = shortText(clean);
  return out;
}

std::optional<std::string> koreanContractText(std::int64_t krw) {
  if (krw < 0) return std::nullopt;
  auto forms = koreanAmount(std::to_string(krw));
  if (!forms) return std::nullopt;
  return forms->contract;
}

}  // namespace moasem
