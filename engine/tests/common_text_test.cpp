/*
 * Tests the small text helpers behind user-facing messages: Korean particles, won amounts,
 * percentages, file name parts and error messages. They turn a value into text and have a defined
 * answer for odd input too, such as an empty name, a NaN or a thrown int. The cases concentrate on
 * those edges, since a wrong particle or a lost digit shows directly in what the user reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/common/error_text.h"
#include "engine/common/korean_particle.h"
#include "engine/common/percent_text.h"
#include "engine/common/safe_file_name.h"
#include "engine/common/won_text.h"

namespace moasem {
namespace {

TEST(CommonParticle, ChoosesByFinalConsonant) {
  struct Case {
    const char* name;
    Particle particle;
    const char* expected;
  };
  // Hangul syllables lie in Unicode in blocks of 28, one place per final consonant, so the offset
  // from U+AC00 modulo 28 tells the ending: 0 is none and 8 is ㄹ. For 울 (U+C6B8) the offset is
  // 6,840 and 6,840 mod 28 = 8, hence 서울로 but 서울을. A closing bracket or Latin letter has no such
  // value, so both forms are written.
  const std::vector<Case> cases = {
      // final consonant other than ㄹ
      {"홍길동", Particle::EulReul, "을"},
      {"홍길동", Particle::IGa, "이"},
      {"홍길동", Particle::GwaWa, "과"},
      {"홍길동", Particle::EuroRo, "으로"},
      // no final consonant
      {"유튜브", Particle::EulReul, "를"},
      {"유튜브", Particle::IGa, "가"},
      {"유튜브", Particle::GwaWa, "와"},
      {"유튜브", Particle::EuroRo, "로"},
      // final ㄹ takes 로 but the consonant forms otherwise
      {"서울", Particle::EuroRo, "로"},
      {"서울", Particle::EulReul, "을"},
      {"서울", Particle::IGa, "이"},
      {"서울", Particle::GwaWa, "과"},
      // non-Hangul last character: both forms
      {"BJ3", Particle::EulReul, "을(를)"},
      {"SOOP(숲)", Particle::IGa, "이(가)"},
      {"abc", Particle::GwaWa, "과(와)"},
      {"파일.csv", Particle::EuroRo, "(으)로"},
      {"", Particle::EulReul, "을(를)"},
      // trailing space does not hide the last syllable
      {"치지직 ", Particle::EuroRo, "으로"},
      // the last Hangul syllable U+D7A3 (힣) has final ㅎ
      {"힣", Particle::EuroRo, "으로"},
  };
  for (const auto& c : cases) EXPECT_EQ(particleFor(c.name, c.particle), c.expected) << c.name;
  EXPECT_EQ(withParticle("팬더티비", Particle::EuroRo), "팬더티비로");
}

TEST(CommonWonText, GroupsDigitsAndUsesTrueMinus) {
  struct Case {
    std::int64_t value;
    const char* grouped;
    const char* won;
    const char* signedWon;
  };
  const std::vector<Case> cases = {
      {0, "0", "0원", "0원"},
      {7, "7", "7원", "+7원"},
      {999, "999", "999원", "+999원"},
      {1000, "1,000", "1,000원", "+1,000원"},
      {123456, "123,456", "123,456원", "+123,456원"},
      {1234567, "1,234,567", "1,234,567원", "+1,234,567원"},
      {-1, "\u22121", "\u22121원", "\u22121원"},
      {-1234, "\u22121,234", "\u22121,234원", "\u22121,234원"},
      {-100000, "\u2212100,000", "\u2212100,000원", "\u2212100,000원"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807", "9,223,372,036,854,775,807원", "+9,223,372,036,854,775,807원"},
      {std::numeric_limits<std::int64_t>::min(), "\u22129,223,372,036,854,775,808", "\u22129,223,372,036,854,775,808원",
       "\u22129,223,372,036,854,775,808원"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(groupedDigits(c.value), c.grouped) << c.value;
    EXPECT_EQ(wonText(c.value), c.won) << c.value;
    EXPECT_EQ(signedWonText(c.value), c.signedWon) << c.value;
  }
}

TEST(CommonPercentText, RoundsHalfUpToTwoDecimals) {
  struct Case {
    double pct;
    const char* expected;
  };
  // 1.005 is stored as slightly less than 1.005, so scaling and rounding the raw double can yield
  // 1.00; the expected 1.01 follows the decimal digits as written. Trailing zeros are dropped, so
  // 99.995 becomes 100%. Negative values round by magnitude, and one that rounds to zero loses its
  // minus. NaN and infinity show as 0%.
  const std::vector<Case> cases = {
      {0, "0%"},
      {60, "60%"},
      {100, "100%"},
      {12.5, "12.5%"},
      {33.333, "33.33%"},
      {100.0 / 3, "33.33%"},
      {200.0 / 3, "66.67%"},
      // .005 boundaries round up as written, even where the double lies below
      {1.005, "1.01%"},
      {0.125, "0.13%"},
      {2.675, "2.68%"},
      {1.115, "1.12%"},
      {0.005, "0.01%"},
      {0.0049, "0%"},
      {99.995, "100%"},
      {9.995, "10%"},
      {12.3449, "12.34%"},
      {12.10, "12.1%"},
      {3.3, "3.3%"},
      {1e-7, "0%"},
      {-1.005, "\u22121.01%"},
      {-0.001, "0%"},
      {std::numeric_limits<double>::quiet_NaN(), "0%"},
      {std::numeric_limits<double>::infinity(), "0%"},
  };
  for (const auto& c : cases) EXPECT_EQ(percentText(c.pct), c.expected) << c.pct;
  EXPECT_EQ(percentNumberText(3.3), "3.3");
}

TEST(CommonSafeFileName, CleansNamesForFiles) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // Forbidden characters go before whitespace is joined: "A / B" loses the slash, and the two
  // spaces left become a single underscore. In the other order there would be two. Tabs and
  // newlines count as whitespace, while other control characters vanish. A name with nothing left
  // gets the placeholder 미지정, so the part is never empty. The length cut counts code points; 36
  // syllables are 108 bytes in UTF-8, and a cut by bytes could split one.
  const std::vector<Case> cases = {
      {"홍길동", "홍길동"},
      {"a\\b/c:d*e?f\"g<h>i|j", "abcdefghij"},
      {"김 철수  팀", "김_철수_팀"},
      {"탭\t과\n줄바꿈", "탭_과_줄바꿈"},
      {"전각\u3000공백", "전각_공백"},
      {"  앞뒤 공백  ", "앞뒤_공백"},
      {"A / B", "A_B"},
      {"???", "미지정"},
      {"", "미지정"},
      {"   ", "미지정"},
      {"제어\x01문자", "제어문자"},
      // 40 syllables cut to 36 code points, not 36 bytes
      {"가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사아자차카타",
       "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사아"},
  };
  for (const auto& c : cases) EXPECT_EQ(safeFileNamePart(c.name), c.expected) << c.name;
}

TEST(CommonErrorText, UsesMessageElseTextForm) {
  EXPECT_EQ(errorText(std::runtime_error("디스크가 꽉 찼어요")), "디스크가 꽉 찼어요");
  // An exception with an empty message must not lead to an empty error, so the general text
  // replaces it.
  EXPECT_EQ(errorText(std::runtime_error("")), "알 수 없는 오류");
  // Anything can be thrown in C++: a string serves as its own message, while an int has no usable
  // text.
  EXPECT_EQ(errorText(std::make_exception_ptr(std::string("문자열 오류"))), "문자열 오류");
  EXPECT_EQ(errorText(std::make_exception_ptr(42)), "알 수 없는 오류");
  try {
    throw std::logic_error("잘못된 값");
  } catch (...) {
    // This form takes no argument and reads the exception being handled, so it belongs inside a
    // catch block.
    EXPECT_EQ(currentErrorText(), "잘못된 값");
  }
}

}  // namespace
}  // namespace moasem
