#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace moasem {

// One file of the front-end build as carried inside the executable.
struct EmbeddedAsset {
  std::string_view path;        // absolute path as served, e.g. "/tools/bj/index.html"
  std::string_view compressed;  // Brotli stream
  std::size_t size = 0;         // bytes after decompression
  // Hash sources ("'sha256-…'") of the page's inline scripts; empty for non-HTML.
  std::span<const std::string_view> inlineScriptDigests;
};

// Made at build time by tools/embed_assets; assets sorted by path.
struct AssetTable {
  std::span<const EmbeddedAsset> assets;
  // One hash source per script file (.js, .mjs).
  std::span<const std::string_view> scriptDigests;
};

// The table linked into this executable (generated source).
const AssetTable& embeddedAssetTable();

const EmbeddedAsset* findAsset(const AssetTable& table, std::string_view path);

// The asset a request path is answered with: the exact name, then name.html,
// then name/index.html, then the start page. Nothing for malformed paths or a
// table without a start page.
const EmbeddedAsset* lookupAsset(const AssetTable& table, std::string_view requestPath);

// Throws std::runtime_error when the stream is damaged.
std::string decompressAsset(const EmbeddedAsset& asset);

}  // namespace moasem
