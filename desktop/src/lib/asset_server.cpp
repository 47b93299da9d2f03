#include "desktop/src/lib/asset_server.h"

#include "desktop/src/lib/mime_types.h"

namespace moasem {

AssetResponse serveAsset(const AssetTable& table, const ContentPolicy& policy, std::string_view requestPath) {
  AssetResponse response;
  const EmbeddedAsset* asset = lookupAsset(table, requestPath);
  if (!asset) return response;
  response.found = true;
  response.key = std::string(asset->path);
  response.mimeType = std::string(mimeTypeForPath(asset->path));
  response.body = decompressAsset(*asset);
  if (isHtmlPath(asset->path)) response.contentPolicy = policyForPage(policy, table.scriptDigests, asset->inlineScriptDigests);
  else if (response.mimeType.rfind("text/javascript", 0) == 0)
    // A worker runs under the policy of its own script's response, not the
    // page's; a script the page loads ignores it.
    response.contentPolicy = policyForPage(policy, {}, {});
  return response;
}

}  // namespace moasem
