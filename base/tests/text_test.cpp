/*
 * Checks text handling from raw bytes upwards: choosing an encoding, judging UTF-8, normalizing,
 * lowering, ordering, trimming and walking through code points. Nearly all tests run a table of
 * inputs and expected outputs through one function. Many literals are written as bytes, because
 * the damaged or decomposed form is the point of the case. Expected texts show damage as U+FFFD,
 * so decoding has to go on after a bad byte instead of failing.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"

namespace moasem {
namespace {

Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A byte order mark decides first and is removed from the result. Without one, valid UTF-8 is
// taken as such, and bytes like C8 C4 BF F8, which are not valid UTF-8, are read as CP949.
TEST(DecodeDonationText, ChoosesEncodingByMarkThenValidity) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // UTF-16 cases pass a length because their text contains NUL bytes. Literals are split after an
  // escape where the next character is a hex digit: "\x00" followed directly by "1" would be read
  // as one longer escape. The mark counts too, so two bytes of it and four units of two make 10.
  const std::vector<Case> cases = {
      {"UTF-16LE mark",
       std::string("\xFF\xFE\xC4\xD6\xD0\xC6,\x00"
                   "1\x00",
                   10),
       "후원,1"},
      {"UTF-16BE mark",
       std::string("\xFE\xFF\xD6\xC4\xC6\xD0\x00,\x00"
                   "1",
                   10),
       "후원,1"},
      {"UTF-8 mark stripped", "\xEF\xBB\xBF후원,1", "후원,1"},
      {"UTF-8 without mark", "후원,1", "후원,1"},
      {"CP949", "\xC8\xC4\xBF\xF8,1", "후원,1"},
      {"CP949 extension syllable", "\x81\x41", "갂"},
      {"invalid CP949 byte becomes U+FFFD and decoding goes on",
       "\xC8\xC4\xFF"
       "a",
       "후\xEF\xBF\xBD"
       "a"},
      {"CP949 cut inside a character", "a\xC8", "a\xEF\xBF\xBD"},
      {"UTF-16LE lone surrogate keeps alignment",
       std::string("\xFF\xFE\x00\xD8"
                   "A\x00",
                   6),
       "\xEF\xBF\xBD"
       "A"},
      {"UTF-16LE odd trailing byte",
       std::string("\xFF\xFE"
                   "A\x00"
                   "B",
                   5),
       "A\xEF\xBF\xBD"},
      {"bytes after a UTF-8 mark that are not UTF-8",
       "\xEF\xBB\xBF"
       "a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"UTF-16 text starting with U+FEFF",
       std::string("\xFF\xFE\xFF\xFE"
                   "A\x00",
                   6),
       "A"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeDonationText(bytesOf(c.bytes)), c.text) << c.name;
  }
}

// When neither reading is clean, the one with fewer replacements wins. One stray FF among Korean
// UTF-8 costs a single character there but many as CP949. For "a\xC8" both readings lose one, and
// the tie goes to CP949.
TEST(DecodeDonationText, TakesTheReadingThatLosesFewerCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
    std::string_view encoding;
    std::int64_t replaced;
  };
  const std::vector<Case> cases = {
      {"UTF-8 with one damaged byte stays UTF-8", "후원 아이디(닉네임),후원하트\n별\xFF빛,10\n",
       "후원 아이디(닉네임),후원하트\n별\xEF\xBF\xBD빛,10\n", "utf-8", 1},
      {"CP949 with one damaged byte stays CP949", "\xC8\xC4\xBF\xF8,\xB1\xDD\xBE\xD7\n\xFF,1\n", "후원,금액\n\xEF\xBF\xBD,1\n", "cp949", 1},
      {"a tie is CP949", "a\xC8", "a\xEF\xBF\xBD", "cp949", 1},
      {"clean CP949 replaces nothing", "\xC8\xC4\xBF\xF8", "후원", "cp949", 0},
      {"clean UTF-8 replaces nothing", "후원", "후원", "utf-8", 0},
      {"a UTF-8 mark counts what it replaced",
       "\xEF\xBB\xBF"
       "a\xFF\xFE",
       "a\xEF\xBF\xBD\xEF\xBF\xBD", "utf-8", 2},
  };
  for (const auto& c : cases) {
    const DecodedDonationText decoded = decodeDonationBytes(bytesOf(c.bytes));
    EXPECT_EQ(decoded.text, c.text) << c.name;
    EXPECT_EQ(decoded.encoding, c.encoding) << c.name;
    EXPECT_EQ(decoded.replaced, c.replaced) << c.name;
    // The reported count must match the U+FFFD characters in the text. This holds for the table
    // because no input contains a genuine U+FFFD.
    EXPECT_EQ(replacementCharacterCount(decoded.text), c.replaced) << c.name;
  }
}

// Pairs the limits with their neighbours: F4 8F BF BF is the last code point and F4 90 80 80 the
// first beyond it. Overlong forms are refused although their bits decode to a character, as C0 AF
// does to '/'.
TEST(IsValidUtf8, RejectsEveryMalformedForm) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"", true},
      {"abc", true},
      {"후원 ＢＪ 😀", true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong
      {"\xF0\x80\x80\xAF", false},  // overlong
      {"\xED\xA0\x80", false},      // surrogate U+D800
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xC8\xC4", false},  // CP949 후
      {"\xEA\xB0", false},  // truncated
      {"\x80", false},
  };
  // Prints the bytes escaped, since the rejected inputs would garble the message.
  for (const auto& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

// A narrow yes, not a full normalization check: é is already composed and still gives false.
// U+ABFF and U+D7A4 lie directly outside the syllable range and U+AC00 and U+D7A3 are its ends.
// Malformed input gives false too.
TEST(IsNormalizationStable, AcceptsOnlyAsciiAndPrecomposedHangul) {
  struct Case {
    std::string text;
    bool stable;
  };
  const std::vector<Case> cases = {
      {"", true},
      {"BJ 3회차, 1000", true},
      {"\xEA\xB0\x80", true},               // U+AC00
      {"\xED\x9E\xA3", true},               // U+D7A3
      {"\xEA\xAF\xBF", false},              // U+ABFF
      {"\xED\x9E\xA4", false},              // U+D7A4
      {"\xE1\x84\x92\xE1\x85\xAE", false},  // conjoining jamo 후
      {"ＢＪ", false},
      {"é", false},
      {"\xEA\xB0", false},  // truncated
  };
  for (const auto& c : cases) EXPECT_EQ(isNormalizationStable(c.text), c.stable) << c.text;
}

// Both forms compose: five jamo become the two syllables 후원, and e with U+0301 becomes é. Only
// nfkc also replaces look-alikes, so ＢＪ turns into BJ there and stays full-width under nfc.
TEST(Normalization, FoldsCompatibilityFormsAndComposes) {
  struct Case {
    std::string input;
    std::string nfkc;
    std::string nfc;
  };
  const std::vector<Case> cases = {
      {"ＢＪ", "BJ", "ＢＪ"},
      {"㈜모아", "(주)모아", "㈜모아"},
      {"１２３ｈｅａｒｔ", "123heart", "１２３ｈｅａｒｔ"},
      {"\xE1\x84\x92\xE1\x85\xAE\xE1\x84\x8B\xE1\x85\xAF\xE1\x86\xAB", "후원", "후원"},
      {"e\xCC\x81", "\xC3\xA9", "\xC3\xA9"},
      {"plain 후원", "plain 후원", "plain 후원"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nfkc(c.input), c.nfkc) << c.input;
    EXPECT_EQ(nfc(c.input), c.nfc) << c.input;
  }
}

// Lowering can lengthen a text: İ becomes i plus U+0307, three bytes from two. Full-width letters
// become small but stay full-width, so this does not replace nfkc.
TEST(ToLower, LowersAsciiAndOtherScripts) {
  EXPECT_EQ(toLower("Total SUM 합계"), "total sum 합계");
  EXPECT_EQ(toLower("ÀÉ ＢＪ"), "àé ｂｊ");
  EXPECT_EQ(toLower("İ"), "i\xCC\x87");  // root locale, not Turkish
}

// Digits compare by value, so 2회차 precedes 10회차 although '1' is the smaller byte. A difference in
// letters outranks one in case: abc precedes ABD, where byte order would put the capitals first.
// Checking both directions catches a comparison that answers the same way twice.
TEST(Collation, KoreanOrderWithNumbers) {
  struct Case {
    std::string before;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"2회차", "10회차"}, {"파일 9", "파일 10"}, {"가나다", "나다"},
      {"강", "같"},        {"하늘", "힣"},        {"가", "BJ"},  // Korean order puts Hangul before Latin
      {"abc", "ABD"},
  };
  for (const auto& c : cases) {
    EXPECT_LT(collate(c.before, c.after), 0) << c.before << " < " << c.after;
    EXPECT_GT(collate(c.after, c.before), 0) << c.after << " > " << c.before;
    EXPECT_TRUE(collateLess(c.before, c.after));
  }
  EXPECT_EQ(collate("후원", "후원"), 0);
}

// The two 나 items have ids 1 and 4 and must leave in that order, as they entered. Digits come
// first by value (6, 2, 0), then Hangul (3, 1, 4), then Latin (5).
TEST(Collation, SortByCollationIsStableAndAgreesWithCollate) {
  struct Item {
    std::string name;
    int id;
  };
  std::vector<Item> items = {{"10회차", 0}, {"나", 1}, {"2회차", 2}, {"가", 3}, {"나", 4}, {"BJ", 5}, {"1회차", 6}};
  sortByCollation(items, [](const Item& i) { return i.name; });
  std::vector<int> ids;
  for (const auto& i : items) ids.push_back(i.id);
  EXPECT_EQ(ids, (std::vector<int>{6, 2, 0, 3, 1, 4, 5}));
  // Allows equality because the two 나 neighbours compare as 0.
  for (std::size_t i = 1; i < items.size(); ++i) EXPECT_LE(collate(items[i - 1].name, items[i].name), 0);
}

// Trimming has to work on whole characters, not bytes. U+3001 shares its first two bytes with the
// ideographic space U+3000, and a lone C2 is the lead byte of a no-break space, yet both stay.
TEST(Trim, RemovesAsciiAndUnicodeSpacesAtBothEnds) {
  struct Case {
    std::string input;
    std::string trimmed;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"  \t\r\n", ""},
      {" 후원 ", "후원"},
      {"\xC2\xA0후원\xE3\x80\x80", "후원"},
      {"\xEF\xBB\xBF"
       "a b\xEF\xBB\xBF ",
       "a b"},
      {"a\xC2\xA0"
       "b",
       "a\xC2\xA0"
       "b"},                             // inner space stays
      {"\xE3\x80\x81", "\xE3\x80\x81"},  // U+3001 is not a space
      {"\xC2", "\xC2"},                  // a lone lead byte is kept
  };
  for (const auto& c : cases) EXPECT_EQ(trim(c.input), c.trimmed) << testing::PrintToString(c.input);
}

TEST(Utf8, DecodesAppendsCountsAndCuts) {
  const std::string text =
      "a후😀\xFF"
      "b";
  std::vector<char32_t> points;
  // nextCodePoint moves pos forward itself. It must advance past the invalid FF as well, or this
  // loop would not end.
  for (std::size_t pos = 0; pos < text.size();) points.push_back(nextCodePoint(text, pos));
  EXPECT_EQ(points, (std::vector<char32_t>{'a', 0xD6C4, 0x1F600, kReplacementCharacter, 'b'}));
  EXPECT_EQ(countCodePoints(text), 5u);
  EXPECT_EQ(firstCodePoints(text, 2), "a후");
  // Asking for more than there is returns the text with its bad byte unchanged, not repaired to
  // U+FFFD.
  EXPECT_EQ(firstCodePoints(text, 99), text);
  EXPECT_EQ(lastCodePoint("모아셈"), char32_t{0xC148});
  // The last two bytes begin a three-byte character that is cut off, so the result is the
  // replacement character and not the a before them.
  EXPECT_EQ(lastCodePoint("a\xEC\x85"), kReplacementCharacter);
  EXPECT_EQ(lastCodePoint(""), char32_t{0});
  EXPECT_TRUE(isHangulSyllable(0xAC00));
  EXPECT_FALSE(isHangulSyllable(0x3131));  // compatibility jamo ㄱ

  std::string out;
  // A surrogate has no UTF-8 form, so U+D800 is appended as U+FFFD and the output stays valid.
  for (char32_t cp : {char32_t{'a'}, char32_t{0xE9}, char32_t{0xD6C4}, char32_t{0x1F600}, char32_t{0xD800}}) appendUtf8(out, cp);
  EXPECT_EQ(out, "aé후😀\xEF\xBF\xBD");
}

}  // namespace
}  // namespace moasem
