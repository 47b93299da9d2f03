/*
 * Finds the embedded asset that answers a request path and unpacks it. lookupAsset turns the path
 * into candidate keys and tries them in order through findAsset's binary search. The entry it
 * returns can then go to decompressAsset, which builds the whole body in memory.
 */
#include "desktop/src/lib/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>
#include <stdexcept>

#include "desktop/src/lib/request_path.h"

namespace moasem {

const EmbeddedAsset* findAsset(const AssetTable& table, std::string_view path) {
  // Works only while the assets are sorted by path in byte order; otherwise existing entries are
  // missed.
  auto it = std::lower_bound(table.assets.begin(), table.assets.end(), path, [](const EmbeddedAsset& a, std::string_view p) { return a.path < p; });
  if (it == table.assets.end() || it->path != path) return nullptr;
  return &*it;
}

const EmbeddedAsset* lookupAsset(const AssetTable& table, std::string_view requestPath) {
  auto name = assetNameForRequest(requestPath);
  if (!name) return nullptr;
  std::string key = "/" + *name;
  // The name "tools/bj" tries /tools/bj, /tools/bj.html, /tools/bj/index.html, then /index.html.
  for (const std::string& candidate : {key, key + ".html", key + "/index.html", std::string("/index.html")})
    if (const EmbeddedAsset* asset = findAsset(table, candidate)) return asset;
  return nullptr;
}

std::string decompressAsset(const EmbeddedAsset& asset) {
  std::string out(asset.size, '\0');
  std::size_t decodedSize = out.size();
  auto result = BrotliDecoderDecompress(asset.compressed.size(), reinterpret_cast<const uint8_t*>(asset.compressed.data()), &decodedSize,
                                        reinterpret_cast<uint8_t*>(out.data()));
  // A stream that decodes to fewer bytes than the recorded size counts as damaged too.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decodedSize != asset.size)
    throw std::runtime_error("embedded asset is damaged: " + std::string(asset.path));
  return out;
}

}  // namespace moasem
