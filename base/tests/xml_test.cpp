/*
 * Drives the pull parser XmlReader over small in-memory documents and checks what comes out. The
 * table tests and the nesting test go through trace(), which flattens a whole document's events
 * into one string, so a malformed document shows itself as an XmlError leaving trace(). The last
 * two tests call the reader directly, because elementText() and skipElement() move it by more than
 * one event and the order of calls then matters.
 */
#include "base/xml.h"

#include <gtest/gtest.h>

namespace moasem {
namespace {

// The events of a document in a compact form: <name a=v> for a start,
// </name> for an end, [text] for text.
std::string trace(std::string_view document) {
  XmlReader x(document);
  std::string out;
  // End leaves the loop without adding to the string. Malformed input leaves by exception instead,
  // and the partial trace is lost.
  for (XmlReader::Event e; (e = x.next()) != XmlReader::Event::End;) {
    if (e == XmlReader::Event::StartElement) {
      out += "<" + std::string(x.name());
      // The value is looked up by a name the reader has just listed, so the optional holds a value
      // when it is dereferenced.
      for (const auto& a : x.attributes()) out += " " + std::string(a.name) + "=" + *x.attribute(a.name);
      out += ">";
    } else if (e == XmlReader::Event::EndElement) {
      out += "</" + std::string(x.name()) + ">";
    } else {
      out += "[" + x.text() + "]";
    }
  }
  return out;
}

struct TraceCase {
  const char* label;
  std::string document;
  std::string expected;
};

TEST(XmlReader, ReadsElementsAttributesAndText) {
  // An empty element must give both a start and an end. Text must come out as one run around
  // skipped markup: x<?pi data?>y gives [xy], not [x][y]. In an attribute a literal tab or newline
  // becomes a space, but the newline written as &#10; survives.
  std::vector<TraceCase> cases = {
      {"declaration, prefixes kept, empty element",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<x:a xmlns:x=\"urn:x\"><x:b r:id='rId1'/></x:a>",
       "<x:a xmlns:x=urn:x><x:b r:id=rId1></x:b></x:a>"},
      {"named entities", "<a t=\"&lt;&amp;&gt;&quot;&apos;\">&lt;b&gt; &amp; &quot;q&quot;</a>", "<a t=<&>\"'>[<b> & \"q\"]</a>"},
      {"character references", "<a>&#65;&#x42;&#xAC00;&#x1F600;</a>", "<a>[AB가\xF0\x9F\x98\x80]</a>"},
      {"CDATA joins the text around it", "<a>x<![CDATA[<not a tag> &amp;]]>y</a>", "<a>[x<not a tag> &amp;y]</a>"},
      {"comments and PIs skipped", "<!-- c --><a><!-- <b> -->x<?pi data?>y</a><!-- end -->", "<a>[xy]</a>"},
      {"DOCTYPE skipped", "<!DOCTYPE a [<!ENTITY e \"boom\"> <!-- ] > -->]><a>x</a>", "<a>[x]</a>"},
      {"byte-order mark", "\xEF\xBB\xBF<a/>", "<a></a>"},
      {"line ends normalised", "<a>1\r\n2\r3</a>", "<a>[1\n2\n3]</a>"},
      {"attribute white space normalised, references kept", "<a v=\"x\ty\nz&#10;w\"/>", "<a v=x y z\nw></a>"},
      {"white space text reported", "<a> <t xml:space=\"preserve\"> </t></a>", "<a>[ ]<t xml:space=preserve>[ ]</t></a>"},
      {"spaces inside tags", "<a  x = \"1\"  ></a >", "<a x=1></a>"},
      {"Korean text", "<t>후원 금액</t>", "<t>[후원 금액]</t>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(trace(c.document), c.expected);
  }
}

TEST(XmlReader, RefusesMalformedDocuments) {
  // Each pair is a document and a piece of the message it must cause. Rows that look alike
  // separate different causes: &amp without its semicolon is unterminated, &nbsp; is complete but
  // unknown, and &e; stays unknown although the DOCTYPE declares it.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"", "no root element"},
      {"   ", "no root element"},
      {"<a>", "unexpected end inside <a>"},
      {"<a></b>", "does not close <a>"},
      {"<a><b></a></b>", "does not close <b>"},
      {"</a>", "unexpected end tag"},
      {"<a/><b/>", "more than one root"},
      {"text<a/>", "text outside the root"},
      {"<a>&nbsp;</a>", "unknown entity &nbsp;"},
      {"<!DOCTYPE a [<!ENTITY e \"boom\">]><a>&e;</a>", "unknown entity &e;"},
      {"<a>&amp</a>", "unterminated entity"},
      {"<a>&#0;</a>", "invalid character reference"},
      {"<a>&#xD800;</a>", "invalid character reference"},
      {"<a>&#x110000;</a>", "out of range"},
      {"<a>&#12a;</a>", "bad character reference"},
      {"<a x=1/>", "unquoted attribute"},
      {"<a x/>", "attribute without value"},
      {"<a x=\"1/>", "unterminated attribute"},
      {"<a x=\"<\"/>", "< in attribute"},
      {"<a><!-- x</a>", "unterminated comment"},
      {"<a><![CDATA[x</a>", "unterminated CDATA"},
      {"<a", "unterminated start tag"},
      {"<>", "missing element name"},
      {"<a><!BAD></a>", "bad markup"},
      {"<a/><!DOCTYPE a>", "DOCTYPE after the root"},
      {"\xFF\xFE<\0a\0/\0>\0", "UTF-16"},
  };
  for (const auto& [document, reason] : cases) {
    SCOPED_TRACE(document);
    try {
      // The whole document has to be read, since the error can lie behind valid markup, as in
      // <a/><b/>, where only the second element is wrong.
      trace(document);
      ADD_FAILURE() << "no error";
    } catch (const XmlError& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST(XmlReader, StopsDeepNestingAtTheLimit) {
  // nested(2) gives <a><a></a></a>, so the argument is the greatest depth reached.
  auto nested = [](std::size_t depth) {
    std::string doc;
    for (std::size_t i = 0; i < depth; ++i) doc += "<a>";
    for (std::size_t i = 0; i < depth; ++i) doc += "</a>";
    return doc;
  };
  // 256 open elements are still accepted and the 257th is refused, which pins the limit from both
  // sides.
  EXPECT_NO_THROW(trace(nested(256)));
  EXPECT_THROW(trace(nested(257)), XmlError);
  EXPECT_THROW(trace(nested(1'000'000)), XmlError);  // no stack to overflow either way
}

TEST(XmlReader, ElementTextAndSkipConsumeWholeSubtrees) {
  XmlReader x("<si><r><rPr><b/></rPr><t>가</t></r><rPh><t>skip</t></rPh><t>나</t></si>");
  ASSERT_EQ(x.next(), XmlReader::Event::StartElement);
  ASSERT_EQ(x.next(), XmlReader::Event::StartElement);  // r
  // Gathers the text of the t nested inside r and consumes everything up to </r>, so the next
  // event is the start of rPh.
  EXPECT_EQ(x.elementText(), "가");
  ASSERT_EQ(x.next(), XmlReader::Event::StartElement);  // rPh
  // Called while rPh is the current element; its inner t goes with it, and the next start is the
  // sibling t.
  x.skipElement();
  ASSERT_EQ(x.next(), XmlReader::Event::StartElement);  // t
  EXPECT_EQ(x.localName(), "t");
  EXPECT_EQ(x.elementText(), "나");
  ASSERT_EQ(x.next(), XmlReader::Event::EndElement);
  EXPECT_EQ(x.name(), "si");
  // At its own end event the element being closed still counts towards the depth.
  EXPECT_EQ(x.depth(), 1u);
  EXPECT_EQ(x.next(), XmlReader::Event::End);
}

TEST(XmlReader, LocalNamesAndAttributeViews) {
  EXPECT_EQ(xmlLocalName("x:row"), "row");
  EXPECT_EQ(xmlLocalName("row"), "row");
  XmlReader x("<c r=\"A1\" t=\"a&amp;b\"/>");
  x.next();
  // Declared outside the calls so that it outlives the views. Each view is compared before the
  // next call is given the same buffer.
  std::string scratch;
  EXPECT_EQ(*x.attributeView("r", scratch), "A1");
  EXPECT_EQ(*x.attributeView("t", scratch), "a&b");
  // An absent attribute gives an empty optional, which callers can tell from an attribute with an
  // empty value.
  EXPECT_FALSE(x.attributeView("s", scratch).has_value());
  EXPECT_FALSE(x.attribute("s").has_value());
}

}  // namespace
}  // namespace moasem
