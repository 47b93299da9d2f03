/*
 * Builds the content security policy in two steps. basePolicy makes the directive table from the
 * configured server addresses, reducing each to its origin and refusing one that has none.
 * policyForPage then joins that table into one header value and adds the script digests it is
 * given, leaving the base unchanged so it can serve many pages.
 */
#include "desktop/src/lib/content_policy.h"

#include <stdexcept>

#include "desktop/src/lib/url_parts.h"

namespace moasem {
namespace {
std::string requireOrigin(const std::string& url, const char* what) {
  auto origin = urlOrigin(url);
  if (!origin) throw std::invalid_argument(std::string(what) + " URL has no http(s) origin: " + url);
  return *origin;
}

// The realtime channel lives on the same host over WebSocket.
std::string socketOrigin(const std::string& httpOrigin) {
  // Cuts the scheme by length, 8 characters for https and 7 for http, so the input must be an
  // origin that requireOrigin has accepted. A port stays in place.
  if (httpOrigin.rfind("https://", 0) == 0) return "wss://" + httpOrigin.substr(8);
  return "ws://" + httpOrigin.substr(7);
}
}  // namespace

ContentPolicy basePolicy(const AppConfig& config) {
  std::string account = requireOrigin(config.accountServerUrl, "account server");
  std::string app = requireOrigin(config.appServerUrl, "app server");
  std::vector<std::string> connect{"'self'", "ipc:"};
  if (!config.ipcFallbackOrigin.empty()) connect.push_back(config.ipcFallbackOrigin);
  connect.push_back(account);
  connect.push_back(socketOrigin(account));
  // When both servers share an origin it is listed once. A separate app server gets no WebSocket
  // source.
  if (app != account) connect.push_back(app);
  return {
      {"connect-src", connect},
      {"default-src", {"'self'"}},
      {"font-src", {"'self'", "data:"}},
      {"form-action", {"'self'"}},
      {"frame-src", {"'self'", "blob:"}},
      {"img-src", {"'self'", "data:", "blob:"}},
      {"media-src", {"'self'", "blob:"}},
      {"object-src", {"'none'"}},
      {"script-src", {"'self'", "'wasm-unsafe-eval'"}},
      {"style-src", {"'self'", "'unsafe-inline'"}},
      {"worker-src", {"'self'", "blob:"}},
  };
}

std::string policyForPage(const ContentPolicy& base, std::span<const std::string_view> scriptDigests,
                          std::span<const std::string_view> inlineScriptDigests) {
  std::string out;
  for (const CspDirective& directive : base) {
    if (!out.empty()) out += "; ";
    out += directive.name;
    for (const std::string& source : directive.sources) out += " " + source;
    // Digests are added only to a directive with exactly this name; a base table without it would
    // drop them silently. Empty spans leave the base sources as they are.
    if (directive.name == "script-src") {
      for (std::string_view digest : scriptDigests) (out += " ") += digest;
      for (std::string_view digest : inlineScriptDigests) (out += " ") += digest;
    }
  }
  return out;
}

}  // namespace moasem
