/*
 * Extracts the inline scripts of an HTML page and formats SHA-256 hashes as
 * Content-Security-Policy sources. A browser hashes a script's text after HTML parsing, so
 * inlineScriptTexts cuts the text at the script tags and normalises its line breaks to arrive at
 * the same bytes. The two public functions do not call each other; each text the first returns can
 * be hashed with sha256HashSource.
 */
#include "desktop/src/lib/script_digest.h"

#include <openssl/sha.h>

#include "base/base64.h"

namespace moasem {
namespace {
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Case-insensitive search for an ASCII needle given in lower case.
std::size_t findNoCase(std::string_view hay, std::string_view needle, std::size_t from) {
  // Adding on the left avoids the unsigned wrap of hay.size() - needle.size() when the needle is
  // longer.
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() && lower(hay[i + k]) == needle[k]) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Mirrors what HTML parsing does to line breaks: CR LF and a lone CR each become one LF. Without
// it, a page saved with CR LF would give a hash the browser does not compute.
std::string normaliseLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The end stays npos when the tag is never closed, which tells the caller to stop.
struct OpenTag {
  bool hasSrc = false;
  std::size_t end = std::string_view::npos;  // index after '>'
};

// Reads the attributes of a start tag beginning after "<script".
OpenTag readScriptTag(std::string_view html, std::size_t pos) {
  OpenTag tag;
  while (pos < html.size()) {
    char c = html[pos];
    if (isSpace(c) || c == '/') {
      ++pos;
      continue;
    }
    if (c == '>') {
      tag.end = pos + 1;
      return tag;
    }
    std::size_t nameStart = pos;
    while (pos < html.size() && !isSpace(html[pos]) && html[pos] != '=' && html[pos] != '>' && html[pos] != '/') ++pos;
    std::string name;
    for (std::size_t i = nameStart; i < pos; ++i) name += lower(html[i]);
    if (name == "src") tag.hasSrc = true;
    while (pos < html.size() && isSpace(html[pos])) ++pos;
    if (pos < html.size() && html[pos] == '=') {
      ++pos;
      while (pos < html.size() && isSpace(html[pos])) ++pos;
      if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
        std::size_t close = html.find(html[pos], pos + 1);
        // Jumping past the closing quote keeps a '>' or "src" inside a value from being taken for
        // markup; an unclosed quote runs to the end and leaves tag.end unset.
        pos = close == std::string_view::npos ? html.size() : close + 1;
      } else {
        while (pos < html.size() && !isSpace(html[pos]) && html[pos] != '>') ++pos;
      }
    }
  }
  return tag;
}
}  // namespace

std::string sha256HashSource(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return "'sha256-" + base64Encode(ByteView(digest, sizeof digest)) + "'";
}

std::vector<std::string> inlineScriptTexts(std::string_view html) {
  std::vector<std::string> scripts;
  std::size_t pos = 0;
  while (pos < html.size()) {
    std::size_t comment = html.find("<!--", pos);
    std::size_t script = findNoCase(html, "<script", pos);
    if (script == std::string_view::npos) break;
    // A script inside a comment does not run, so scanning resumes after "-->"; a script that opens
    // before the comment is handled first.
    if (comment != std::string_view::npos && comment < script) {
      std::size_t close = html.find("-->", comment + 4);
      if (close == std::string_view::npos) break;
      pos = close + 3;
      continue;
    }
    std::size_t afterName = script + 7;
    if (afterName < html.size() && !isSpace(html[afterName]) && html[afterName] != '>' && html[afterName] != '/') {
      pos = afterName;  // e.g. <scripts>, not a script element
      continue;
    }
    OpenTag tag = readScriptTag(html, afterName);
    if (tag.end == std::string_view::npos) break;
    std::size_t close = findNoCase(html, "</script", tag.end);
    std::size_t textEnd = close == std::string_view::npos ? html.size() : close;
    // Only src excludes a script: its type is not looked at, and an empty script yields an empty
    // string.
    if (!tag.hasSrc) scripts.push_back(normaliseLineBreaks(html.substr(tag.end, textEnd - tag.end)));
    // Resumes at "</script", which cannot match "<script" because of the slash.
    pos = textEnd;
  }
  return scripts;
}

}  // namespace moasem
