/*
 * Takes the scheme and the origin out of URL text by scanning characters, without decoding or
 * resolving anything. urlOrigin builds on urlScheme and relies on the scheme having the same
 * length in the URL as in its lower-cased copy.
 */
#include "desktop/src/lib/url_parts.h"

namespace moasem {
namespace {
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<std::string> urlScheme(std::string_view url) {
  if (url.empty() || !isAlpha(url[0])) return std::nullopt;
  std::string scheme;
  for (char c : url) {
    if (c == ':') return scheme;
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    scheme += lower(c);
  }
  // No colon was found, so "localhost" has no scheme.
  return std::nullopt;
}

std::optional<std::string> urlOrigin(std::string_view url) {
  auto scheme = urlScheme(url);
  if (!scheme || (*scheme != "http" && *scheme != "https")) return std::nullopt;
  std::string_view rest = url.substr(scheme->size() + 1);
  if (rest.substr(0, 2) != "//") return std::nullopt;
  rest.remove_prefix(2);
  // Without a delimiter this is npos, and substr then takes all the rest.
  std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.empty()) return std::nullopt;
  std::string origin = *scheme + "://";
  for (char c : authority) origin += lower(c);
  return origin;
}

}  // namespace moasem
