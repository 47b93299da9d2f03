#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/src/lib/app_config.h"

namespace moasem {

struct CspDirective {
  std::string name;
  std::vector<std::string> sources;
};
using ContentPolicy = std::vector<CspDirective>;

// The directive table every page runs under, with connect-src opened to the
// account server (HTTPS and its realtime WSS origin) and the app server.
// Throws std::invalid_argument when a server URL has no http(s) origin.
ContentPolicy basePolicy(const AppConfig& config);

// The header value for one HTML page: script-src extended by every script
// file's digest and then the page's own inline-script digests.
std::string policyForPage(const ContentPolicy& base, std::span<const std::string_view> scriptDigests,
                          std::span<const std::string_view> inlineScriptDigests);

}  // namespace moasem
