/*
 * Checks how request paths turn into entries of an embedded asset table and how those entries are
 * served, with their content type and policy. The tests build small tables through TestAssets,
 * which owns the data, so that object has to live as long as a test uses its table or an asset
 * found in it. The lookup cases call lookupAsset directly, while the serveAsset cases run lookup,
 * decompression and policy together. The last test builds the startup tables from such a table.
 */
#include <gtest/gtest.h>

#include "desktop/src/lib/asset_server.h"
#include "desktop/src/lib/mime_types.h"
#include "desktop/src/lib/request_path.h"
#include "desktop/src/lib/startup.h"
#include "desktop/tests/desktop_test_support.h"

namespace moasem {
namespace {
using testing::TestAssets;

// The paths are chosen to collide: /tools.html and /tools/index.html can both answer "/tools",
// which makes the lookup order visible. Only the bj page has a digest of its own; 'sha256-app'
// belongs to the whole table.
TestAssets siteAssets() {
  return TestAssets(
      {
          {"/index.html", "<h1>start</h1>"},
          {"/tools.html", "tools page"},
          {"/tools/index.html", "tools folder index"},
          {"/tools/bj/index.html", "bj tool", {"'sha256-bj'"}},
          {"/about/index.html", "about"},
          {"/assets/app-1a2b3c.js", "console.log(1)"},
          {"/og/bj.png", "PNG"},
          {"/한글.txt", "hangul name"},
      },
      {"'sha256-app'"});
}

// A trailing slash does not change the order: "/tools/" gives /tools.html although a folder index
// exists. The percent-encoded Hangul request has to be decoded before the lookup, because the
// table holds the plain UTF-8 name.
TEST(AssetLookup, FollowsTheLookupOrder) {
  TestAssets assets = siteAssets();
  struct Case {
    const char* request;
    const char* served;
  } cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/tools/bj/", "/tools/bj/index.html"},
      {"/about", "/about/index.html"},
      {"/tools", "/tools.html"},  // ".html" is tried before "/index.html"
      {"/tools/", "/tools.html"},
      {"/settle", "/index.html"},  // unknown: the front end routes it
      {"/assets/app-1a2b3c.js", "/assets/app-1a2b3c.js"},
      {"/og/bj.png", "/og/bj.png"},
      {"/%ED%95%9C%EA%B8%80.txt", "/한글.txt"},
  };
  for (const auto& c : cases) {
    const EmbeddedAsset* asset = lookupAsset(assets.table(), c.request);
    // ASSERT and not EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(asset, nullptr) << c.request;
    EXPECT_EQ(asset->path, c.served) << c.request;
  }
}

// A refused path differs from an unknown one: "/settle" falls back to the start page, but these
// give null although /index.html is in the table. The list covers dot segments, encoded slashes,
// backslashes, NUL and control bytes, broken percent escapes and empty segments.
TEST(AssetLookup, PathsThatWouldLeaveTheTableAreRefused) {
  TestAssets assets = siteAssets();
  for (const char* request : {"/../etc/passwd", "/assets/../index.html", "/%2e%2e/etc/passwd", "/tools%2Fbj", "/tools%2fbj", "/a%5Cb", "/a\\b",
                              "/index.html%00.png", "/a\x01", "/%zz", "/%4", "/%", "//etc/passwd", "/tools//bj", "/./index.html"}) {
    EXPECT_EQ(assetNameForRequest(request), std::nullopt) << request;
    EXPECT_EQ(lookupAsset(assets.table(), request), nullptr) << request;
  }
}

// The fallback page is itself a table entry, so without /index.html an unknown path has nothing to
// fall back to. "/about" still resolves through its folder index.
TEST(AssetLookup, TableWithoutStartPageFailsUnknownPaths) {
  TestAssets assets(std::vector<TestAssets::File>{{"/about/index.html", "about"}});
  EXPECT_EQ(lookupAsset(assets.table(), "/settle"), nullptr);
  EXPECT_NE(lookupAsset(assets.table(), "/about"), nullptr);
}

TEST(AssetLookup, DamagedAssetIsReportedNotServedShort) {
  TestAssets assets(std::vector<TestAssets::File>{{"/index.html", std::string(1000, 'x')}});
  // The damage is done to a copy: half of the Brotli stream is dropped while the recorded size
  // stays at 1000. The table's own entry remains whole, which the last check relies on.
  EmbeddedAsset damaged = assets.table().assets[0];
  damaged.compressed = damaged.compressed.substr(0, damaged.compressed.size() / 2);
  EXPECT_THROW(decompressAsset(damaged), std::runtime_error);
  EXPECT_EQ(decompressAsset(assets.table().assets[0]), std::string(1000, 'x'));
}

// Only a dot in the last segment counts, and case does not: "/LOUD.PNG" is image/png, while the
// dot in "/dir.v2/file" belongs to a folder and leaves the fallback type.
TEST(MimeTypes, FollowTheExtension) {
  struct Case {
    const char* path;
    const char* type;
  } cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/app-1a2b.js", "text/javascript; charset=utf-8"},
      {"/assets/worker-9f.mjs", "text/javascript; charset=utf-8"},
      {"/assets/style-3c.css", "text/css; charset=utf-8"},
      {"/favicon.svg", "image/svg+xml"},
      {"/icon-192.png", "image/png"},
      {"/favicon.ico", "image/x-icon"},
      {"/asset-list.json", "application/json"},
      {"/manifest.webmanifest", "application/manifest+json"},
      {"/sitemap.xml", "application/xml"},
      {"/robots.txt", "text/plain; charset=utf-8"},
      {"/assets/core-1.wasm", "application/wasm"},
      {"/LOUD.PNG", "image/png"},
      {"/no-extension", "application/octet-stream"},
      {"/dir.v2/file", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(mimeTypeForPath(c.path), c.type) << c.path;
}

TEST(AssetServer, PolicyGoesOnHtmlWithThePageFoundDigests) {
  TestAssets assets = siteAssets();
  // Digests are expected in script-src alone, after its own sources: first the table-wide one,
  // then the page's. default-src stays as given.
  ContentPolicy policy = {{"default-src", {"'self'"}}, {"script-src", {"'self'"}}};
  AssetResponse bj = serveAsset(assets.table(), policy, "/tools/bj/");
  EXPECT_TRUE(bj.found);
  EXPECT_EQ(bj.key, "/tools/bj/index.html");
  EXPECT_EQ(bj.body, "bj tool");
  EXPECT_EQ(bj.contentPolicy, "default-src 'self'; script-src 'self' 'sha256-app' 'sha256-bj'");

  // Served from /index.html, which has no digest of its own, so only the table-wide one is added.
  AssetResponse start = serveAsset(assets.table(), policy, "/settle");
  EXPECT_EQ(start.contentPolicy, "default-src 'self'; script-src 'self' 'sha256-app'");

  // A script carries the base policy: a worker started from it runs under it.
  AssetResponse script = serveAsset(assets.table(), policy, "/assets/app-1a2b3c.js");
  EXPECT_EQ(script.body, "console.log(1)");
  EXPECT_EQ(script.contentPolicy, "default-src 'self'; script-src 'self'");

  // An image gets no policy text at all, unlike pages and scripts.
  AssetResponse picture = serveAsset(assets.table(), policy, "/og/bj.png");
  EXPECT_EQ(picture.contentPolicy, "");

  EXPECT_FALSE(serveAsset(assets.table(), policy, "/../index.html").found);
}

}  // namespace
}  // namespace moasem

namespace moasem {
namespace {

TEST(StartupTables, NeedTheStartPage) {
  testing::TestAssets withStart(std::vector<testing::TestAssets::File>{{"/index.html", "start"}});
  StartupTables tables = buildStartupTables(withStart.table());
  EXPECT_EQ(tables.config.window.url, "index.html");
  // Compares addresses: the startup tables point at the caller's asset table, which therefore has
  // to outlive them.
  EXPECT_EQ(tables.assets, &withStart.table());
  EXPECT_FALSE(tables.policy.empty());

  // Having some page is not enough; without /index.html the build of the tables throws, before any
  // request is served.
  testing::TestAssets without(std::vector<testing::TestAssets::File>{{"/about.html", "about"}});
  EXPECT_THROW(buildStartupTables(without.table()), std::runtime_error);
}

}  // namespace
}  // namespace moasem
