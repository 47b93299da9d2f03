#pragma once
#include <string>
#include <string_view>

#include "desktop/src/lib/asset_table.h"
#include "desktop/src/lib/content_policy.h"

namespace moasem {

// The whole HTTP/1.1 answer to one request head (request line and headers):
// GET and HEAD of an asset path, everything else refused.
std::string httpResponseFor(const AssetTable& table, const ContentPolicy& policy, std::string_view requestHead);

}  // namespace moasem
