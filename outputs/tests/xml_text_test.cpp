/*
 * Checks how text is made fit for XML: xmlText for element content, xmlAttribute for attribute
 * values, and protectHexEscapes for text that a spreadsheet program would otherwise decode.
 */
#include "outputs/xlsx/xml_text.h"

#include <gtest/gtest.h>

namespace moasem::xlsx {
namespace {

TEST(XmlText, EscapesAndDropsWhatXmlCannotHold) {
  struct Case {
    std::string raw, text, attribute;
  };
  // Tabs and line feeds stay raw in element text but become references in attributes, where a
  // parser would turn them into spaces. A CR is escaped in both. Broken UTF-8 gives one U+FFFD per
  // byte, so ED A0 80 gives three. The explicit length 6 keeps the NUL inside its string.
  const std::vector<Case> cases = {
      {"a<b>&c", "a&lt;b&gt;&amp;c", "a&lt;b&gt;&amp;c"},
      {"\"q\" 'a'", "\"q\" 'a'", "&quot;q&quot; 'a'"},
      {"t\tl\nc\r", "t\tl\nc&#13;", "t&#9;l&#10;c&#13;"},
      {std::string("n\0u\x01l\x1F", 6), "nul", "nul"},
      {"\xEF\xBF\xBE\xEF\xBF\xBF", "", ""},  // U+FFFE, U+FFFF
      {"\xFF"
       "a\xC0\xAF",
       "\xEF\xBF\xBD"
       "a\xEF\xBF\xBD\xEF\xBF\xBD",
       "\xEF\xBF\xBD"
       "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"한글 😀", "한글 😀", "한글 😀"},
      {"\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong
      {"가\xEA\xB0", "가\xEF\xBF\xBD\xEF\xBF\xBD", "가\xEF\xBF\xBD\xEF\xBF\xBD"},                        // cut short at the end
      {"\xEA"
       "a\xEA\xB0"
       "b",
       "\xEF\xBF\xBD"
       "a\xEF\xBF\xBD\xEF\xBF\xBD"
       "b",
       "\xEF\xBF\xBD"
       "a\xEF\xBF\xBD\xEF\xBF\xBD"
       "b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xmlText(c.raw), c.text) << c.raw;
    EXPECT_EQ(xmlAttribute(c.raw), c.attribute) << c.raw;
  }
}

TEST(XmlText, ProtectsTextThatLooksLikeAnEscape) {
  // The first underscore is itself written as _x005F_, so decoding gives back the original text.
  EXPECT_EQ(protectHexEscapes("_x0041_"), "_x005F_x0041_");
  // Protection needs _x, four hex digits and a closing underscore; _x12_ has two digits and stays
  // as it is.
  EXPECT_EQ(protectHexEscapes("a_x00e9_b_x12_"), "a_x005F_x00e9_b_x12_");
  EXPECT_EQ(protectHexEscapes("_X0041_ _x004G_"), "_X0041_ _x004G_");
}

}  // namespace
}  // namespace moasem::xlsx
