#pragma once
// Putting arbitrary text into XML parts: escaping, and removing what XML 1.0
// cannot hold at all (control characters other than tab, LF and CR, U+FFFE,
// U+FFFF). Malformed UTF-8 becomes U+FFFD.

#include <string>
#include <string_view>

namespace moasem::xlsx {

// Element content. CR is written as a character reference so that parsers
// do not fold it into the following LF.
void appendXmlText(std::string& out, std::string_view text);
// Attribute value in double quotes; tab, LF and CR as character references,
// which attribute-value normalisation would otherwise turn into spaces.
void appendXmlAttribute(std::string& out, std::string_view text);

std::string xmlText(std::string_view text);
std::string xmlAttribute(std::string_view text);

// Spreadsheet programs read "_xHHHH_" inside cell text as an escaped
// character; this protects text that merely looks like one by escaping its
// underscore ("_x005F_"), so it reads back as written.
std::string protectHexEscapes(std::string_view text);

// The text as it will read back: forbidden characters removed, malformed
// UTF-8 replaced.
std::string cleanXmlChars(std::string_view text);

}  // namespace moasem::xlsx
