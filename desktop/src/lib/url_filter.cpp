/*
 * Refuses unwanted characters first, then accepts by scheme, where a web URL must also have an
 * origin.
 */
#include "desktop/src/lib/url_filter.h"

#include "desktop/src/lib/url_parts.h"

namespace moasem {

bool isExternalUrlAllowed(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  auto scheme = urlScheme(url);
  if (!scheme) return false;
  if (*scheme == "http" || *scheme == "https") return urlOrigin(url).has_value();
  // "mailto:" has 7 characters, not more than 6 + 1, and is refused; "tel:1" has 5, more than 3 +
  // 1, and passes.
  if (*scheme == "mailto" || *scheme == "tel") return url.size() > scheme->size() + 1;
  return false;
}

}  // namespace moasem
