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
  if (isHtmlPath(asset->path))
    response.contentPolicy = policyForPage(policy, table.scriptDigests, asset->inlineScriptDigests);
  return response;
}

}  // namespace moasem
