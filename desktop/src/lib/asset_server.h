#pragma once
#include <string>
#include <string_view>

#include "desktop/src/lib/asset_table.h"
#include "desktop/src/lib/content_policy.h"

namespace moasem {

struct AssetResponse {
  bool found = false;
  int status = 200;
  std::string key;  // the table entry that answered
  std::string mimeType;
  std::string body;
  std::string contentPolicy;  // HTML pages, and scripts (for the workers they start)
};

// Answers one same-origin request of the page, for the web view's app scheme
// and the loopback HTTP server alike.
AssetResponse serveAsset(const AssetTable& table, const ContentPolicy& policy, std::string_view requestPath);

}  // namespace moasem
