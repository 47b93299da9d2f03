/*
 * Checks JSON parsing, writing and number formatting. Bad text comes back as a discarded value
 * that callers have to test for, and strings that are not valid UTF-8 are repaired on writing. Key
 * order is part of the contract, so several tests compare written text and not just values.
 */
#include "base/json.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace moasem {
namespace {

TEST(Json, ParsesOrDiscards) {
  struct Case {
    std::string text;
    bool valid;
  };
  // Nesting of 200 levels has to parse, while 100,000 unclosed brackets must be discarded without
  // exhausting the stack.
  const std::vector<Case> cases = {
      {R"({"b":1,"a":[true,null,"후원"]})", true},
      {"12.5", true},
      {"", false},
      {"{", false},
      {R"({"a":1,})", false},
      {"\"\xFF\"", false},  // invalid UTF-8 inside a string
      {std::string(100000, '['), false},
      {std::string(200, '[') + std::string(200, ']'), true},
  };
  for (const auto& c : cases) EXPECT_EQ(!parseJsonOrDiscard(c.text).is_discarded(), c.valid) << c.text.substr(0, 40);
}

TEST(Json, KeepsKeyOrderAndKoreanAsWritten) {
  const std::string text = R"({"이름":"모아셈","z":1,"a":[1.5,"ＢＪ"]})";
  EXPECT_EQ(dumpJson(parseJsonOrDiscard(text)), text);
  EXPECT_EQ(dumpJsonPretty(parseJsonOrDiscard(R"({"a":[1]})")), "{\n  \"a\": [\n    1\n  ]\n}");
}

// Objects and arrays are gathered per level and built when they close: each
// value keeps exactly its own members, in their order, however large.
TEST(Json, BuildsEachValueWithItsOwnMembers) {
  std::string many = "{";
  for (int i = 0; i < 300; ++i) many += "\"k" + std::to_string(i) + "\":{\"n\":" + std::to_string(i) + "},";
  // Repeats three earlier keys. The later value wins but the key keeps its first position, so the
  // size stays 300 and k0 still comes first.
  many += R"("k17":"again","k299":[1],"k0":null})";
  struct Case {
    std::string text;
    std::string written;
  };
  // In the last case the repeated inner "k" must merge only within its own object and leave the
  // outer "k" at 3.
  const std::vector<Case> cases = {
      {R"([{"a":1},{"b":2},[],{}])", R"([{"a":1},{"b":2},[],{}])"},
      {R"({"a":{"x":{"y":[1,{"z":2}]}},"b":[[],[3]],"c":{}})", R"({"a":{"x":{"y":[1,{"z":2}]}},"b":[[],[3]],"c":{}})"},
      {R"({"a":{"x":1},"b":0,"a":[2]})", R"({"a":[2],"b":0})"},
      {R"({"a":[{"k":1,"k":2}],"k":3})", R"({"a":[{"k":2}],"k":3})"},
  };
  for (const auto& c : cases) EXPECT_EQ(dumpJson(parseJsonOrDiscard(c.text)), c.written) << c.text;
  const Json big = parseJsonOrDiscard(many);
  ASSERT_EQ(big.size(), 300u);
  EXPECT_EQ(big.begin().key(), "k0");
  EXPECT_TRUE(big["k0"].is_null());
  EXPECT_EQ(big["k17"], "again");
  EXPECT_EQ(big["k299"], Json::array({1}));
  EXPECT_EQ(big["k298"]["n"], 298);
  int position = 0;
  for (const auto& [key, value] : big.items()) EXPECT_EQ(key, "k" + std::to_string(position++));
}

TEST(Json, InvalidUtf8IsReplacedNotThrown) {
  // C8 opens a two-byte sequence, but C4 cannot continue it, so both are replaced separately; with
  // FF that makes three replacement characters.
  Json value = {{"name", std::string("a\xFF"
                                     "b\xC8\xC4")}};
  std::string out;
  ASSERT_NO_THROW(out = dumpJson(value));
  EXPECT_EQ(out,
            "{\"name\":\"a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD\"}");
  EXPECT_NO_THROW(dumpJsonPretty(value));
}

TEST(FormatShortestDouble, PrintsTheShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  // Negative zero, NaN and the infinities all print as "0". Whole numbers stay plain up to 15
  // digits, and 1e15 switches to an exponent. 0.1 + 0.2 needs 17 digits because a shorter text
  // would read back as a different double.
  const std::vector<Case> cases = {
      {12, "12"},
      {1.5, "1.5"},
      {0.1, "0.1"},
      {-0.5, "-0.5"},
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {1.0 / 3, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e21, "1e+21"},
      {999999999999999, "999999999999999"},
      {-999999999999999, "-999999999999999"},
      {1e15, "1e+15"},
      {1e15 + 2, "1.000000000000002e+15"},
      {123456789012.5, "123456789012.5"},
      {-3, "-3"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "0"},
      {-std::numeric_limits<double>::infinity(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatShortestDouble(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace moasem
