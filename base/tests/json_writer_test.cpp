// The streaming writer must give exactly what dumpJson gives for the same
// value, whatever the text holds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/json.h"
#include "base/json_writer.h"

namespace moasem {
namespace {

// The explicit lengths 17 and 12 matter: building a std::string from a plain literal stops at the
// first NUL, so the second of them would shrink to "nul ". Other entries hold broken UTF-8 on
// purpose, so a new one must keep its exact bytes.
const std::vector<std::string> kTexts = {
    "",
    "별빛",
    "plain ascii / slash",
    "quote \" backslash \\ end",
    std::string("controls \x01\x08\x09\x0a\x0c\x0d\x1f\x7f", 17),
    std::string("nul \0 inside", 12),
    "line separator \u2028 and \u2029",
    "emoji \U0001F600 and max \U0010FFFF",
    "\xff",                      // never valid
    "lone continuation \x80 x",  // continuation without a lead
    "cut short \xea\xb0",        // a syllable missing its last byte
    "\xea\xb0",                  // only that
    "overlong \xc0\x80 \xe0\x80\x80",
    "surrogate \xed\xa0\x80",
    "past U+10FFFF \xf4\x90\x80\x80 \xf5\x80",
    "mixed 가\xff나\xe3\x81다",
};

// Holds the values where number formats tend to part ways: the sign of zero, large and tiny
// exponents, the smallest subnormal 5e-324, and NaN and infinity, which JSON has no number for.
// The test asks only that both writers agree on them.
const std::vector<double> kDoubles = {0.0,
                                      -0.0,
                                      0.1,
                                      1.5,
                                      12.0,
                                      -3.25,
                                      1e16,
                                      1e-5,
                                      1e21,
                                      1e308,
                                      5e-324,
                                      123456789.125,
                                      0.3333333333333333,
                                      std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity()};

// Each text is tried as a value and as a key, since both places need escaping. The writers are
// temporaries that die at the end of their statement, before the string is compared.
TEST(JsonWriter, TextsAsDumpJsonWritesThem) {
  for (const auto& text : kTexts) {
    std::string out;
    JsonWriter(out).value(text);
    EXPECT_EQ(out, dumpJson(Json(text))) << text;
    std::string keyed;
    JsonWriter(keyed).beginObject().member(text, 1).endObject();
    Json object = Json::object();
    object[text] = 1;
    EXPECT_EQ(keyed, dumpJson(object)) << text;
  }
}

// The writer checks eight bytes at a time: every position of a word matters.
TEST(JsonWriter, SpecialBytesAtEveryPosition) {
  // The space is the first byte above the control range and \x1f the last one inside it, so an
  // off-by-one in that comparison shows up here.
  const std::vector<std::string> specials = {"\"", "\\", "\x01", "\x1f", " ", "\x7f", "\xff", "가", "\xea\xb0", "/"};
  for (const auto& special : specials) {
    // Seventeen letters make two whole words and one byte over. Position 7 is the last byte of the
    // first word, 8 the first of the second, and 17 puts the special after the last letter.
    for (std::size_t at = 0; at <= 17; ++at) {
      std::string text(17, 'a');
      text.insert(at, special);
      std::string out;
      JsonWriter(out).value(text);
      EXPECT_EQ(out, dumpJson(Json(text))) << text;
    }
  }
}

// Through a sink a text is copied straight into the piece when it fits in
// what is left of it: texts that fit, fill it exactly or pass it.
TEST(JsonWriter, TextsThroughSmallPieces) {
  std::vector<std::string> texts = kTexts;
  // Two quotes surround each text, so 30 letters take 32 bytes and fill an empty 32-byte piece
  // exactly, while 31 pass it by one.
  for (std::size_t n : {6u, 7u, 8u, 9u, 29u, 30u, 31u, 32u, 33u, 70u}) {
    texts.push_back(std::string(n, 'x'));
    texts.push_back(std::string(n, 'x') + "가");
    texts.push_back(std::string(n, 'x') + "\"");
  }
  // 37 is no multiple of eight, so piece ends also fall in the middle of a word.
  for (std::size_t pieceSize : {32u, 37u, 64u}) {
    std::string joined;
    Json list = Json::array();
    {
      // The inner block ends the writer before joined is compared, so whatever it hands over on
      // destruction is counted too.
      JsonWriter w([&](std::string_view piece) { joined += piece; }, pieceSize);
      w.beginArray();
      for (const auto& text : texts) {
        // The number takes 14 characters, which together with the object shifts where the next
        // text starts inside a piece. The list below must get the same values in the same order.
        w.value(text).beginObject().member(text, 1).endObject().value(-1234567890123);
        list.push_back(text);
        Json object = Json::object();
        object[text] = 1;
        list.push_back(object);
        list.push_back(-1234567890123);
      }
      w.endArray();
    }
    EXPECT_EQ(joined, dumpJson(list)) << pieceSize;
  }
}

TEST(JsonWriter, NumbersAsDumpJsonWritesThem) {
  for (double d : kDoubles) {
    std::string out;
    JsonWriter(out).value(d);
    EXPECT_EQ(out, dumpJson(Json(d))) << d;
  }
  // The smallest value has no positive counterpart in 64 bits, so code that negates first and
  // prints digits after would fail on it.
  const std::int64_t ints[] = {0, -1, 42, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  for (std::int64_t n : ints) {
    std::string out;
    JsonWriter(out).value(n);
    EXPECT_EQ(out, dumpJson(Json(n)));
  }
  // This value is above the signed range, so it would come out as -1 if it went through
  // std::int64_t.
  std::string out;
  JsonWriter(out).value(std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(out, dumpJson(Json(std::numeric_limits<std::uint64_t>::max())));
}

// One nested value written both ways, and through a sink in small pieces.
TEST(JsonWriter, NestingAndPiecesAsOneText) {
  Json tree = Json::object();
  tree["empty object"] = Json::object();
  tree["empty array"] = Json::array();
  tree["list"] = Json::array({1, "two", nullptr, true, false, 2.5, Json::array(), Json::object()});
  tree["nested"] = Json{{"a", Json{{"b", Json::array({Json{{"c", "d"}}})}}}};
  // Calls must follow the order in which the tree was filled: "empty object" comes before "empty
  // array", which is not alphabetical. The last member is passed as a finished Json, so streamed
  // and ready-made values mix in one text.
  const auto write = [](JsonWriter& w) {
    w.beginObject();
    w.key("empty object").beginObject().endObject();
    w.key("empty array").beginArray().endArray();
    w.key("list").beginArray();
    w.value(1).value("two").value(nullptr).value(true).value(false).value(2.5);
    w.beginArray().endArray().beginObject().endObject();
    w.endArray();
    w.key("nested").value(Json{{"a", Json{{"b", Json::array({Json{{"c", "d"}}})}}}});
    w.endObject();
  };
  EXPECT_EQ(jsonText(write), dumpJson(tree));
  std::string direct;
  JsonWriter into(direct);
  write(into);
  EXPECT_EQ(direct, dumpJson(tree));  // complete while the writer lives

  std::string joined;
  std::size_t pieces = 0;
  {
    JsonWriter w([&](std::string_view piece) { joined += piece, ++pieces; }, 8);
    write(w);
  }
  EXPECT_EQ(joined, dumpJson(tree));
  // Proves that the text really arrived split up; one single piece would satisfy the comparison
  // above as well.
  EXPECT_GT(pieces, 3u);
}

}  // namespace
}  // namespace moasem
