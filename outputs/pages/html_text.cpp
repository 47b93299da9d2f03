/*
 * Makes data text fit for HTML content and quoted attributes by replacing the five markup
 * characters after control characters are dropped.
 */
#include "outputs/pages/html_text.h"

#include "base/text.h"

namespace moasem {

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  const std::string clean = withoutControlCharacters(text);
  // One pass over the input keeps the "&" of an added entity from being escaped again.
  for (char c : clean) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace moasem
