/*
 * Loads a front end into memory and answers requests from that map, giving each HTML page a
 * content-security policy that names scripts by digest. The constructor works in two passes,
 * because a page's policy takes in the digests of all script files, which are known only once
 * every file is read. Afterwards the map is only read, so lookups need no lock. The relay page is
 * built apart, with a policy made from its own inline blocks.
 */
#include "site/server/static_site.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "desktop/src/lib/mime_types.h"
#include "desktop/src/lib/request_path.h"
#include "desktop/src/lib/script_digest.h"

namespace moasem::site {
namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool isScriptPath(const std::string& path) { return path.ends_with(".js") || path.ends_with(".mjs"); }

std::vector<std::string> inlineStyleTexts(std::string_view html) {
  std::vector<std::string> out;
  size_t at = 0;
  while ((at = html.find("<style>", at)) != std::string_view::npos) {
    size_t end = html.find("</style>", at);
    if (end == std::string_view::npos) break;
    // The 7 is the length of the opening tag: with that tag at 0 and the closing one at 10, this
    // takes 3 characters from 7. The digest covers the exact text, so nothing is trimmed.
    out.emplace_back(html.substr(at + 7, end - at - 7));
    at = end;
  }
  return out;
}

}  // namespace

StaticSite::StaticSite(const std::string& webDir, const ContentPolicy& policy) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(webDir, ec)) return;
  std::vector<std::string> scriptDigests;
  std::map<std::string, std::string> bodies;
  for (const auto& entry : fs::recursive_directory_iterator(webDir, fs::directory_options::none, ec)) {
    // is_regular_file follows links, so links need their own test to be left out.
    if (!entry.is_regular_file() || entry.is_symlink()) continue;
    // A file assets/app.js under webDir gets the key /assets/app.js, with forward slashes on every
    // platform.
    std::string key = "/" + fs::relative(entry.path(), webDir).generic_string();
    bodies[key] = readFile(entry.path());
    if (isScriptPath(key)) scriptDigests.push_back(sha256HashSource(bodies[key]));
  }
  // These views point into scriptDigests, which must not change from here on.
  std::vector<std::string_view> scriptViews(scriptDigests.begin(), scriptDigests.end());
  for (auto& [key, body] : bodies) {
    SiteFile file;
    file.mimeType = std::string(mimeTypeForPath(key));
    if (isHtmlPath(key)) {
      std::vector<std::string> inlineDigests;
      for (const std::string& text : inlineScriptTexts(body)) inlineDigests.push_back(sha256HashSource(text));
      std::vector<std::string_view> inlineViews(inlineDigests.begin(), inlineDigests.end());
      file.contentPolicy = policyForPage(policy, scriptViews, inlineViews);
    }
    file.body = std::move(body);
    files_[key] = std::move(file);
  }
}

// The result points into files_ and lives as long as the site. Null means the path was refused or
// there is no start page to fall back on.
const SiteFile* StaticSite::lookup(std::string_view requestPath) const {
  auto name = assetNameForRequest(requestPath);
  if (!name) return nullptr;
  std::string key = "/" + *name;
  for (const std::string& candidate : {key, key + ".html", key + "/index.html", std::string("/index.html")}) {
    auto it = files_.find(candidate);
    if (it != files_.end()) return &it->second;
  }
  return nullptr;
}

SiteFile relayPage(const std::string& html) {
  SiteFile page;
  page.body = html;
  page.mimeType = "text/html; charset=utf-8";
  std::string scripts, styles;
  // Each digest brings its leading space. Without inline scripts the directive keeps an empty
  // source list, which allows none.
  for (const std::string& text : inlineScriptTexts(html)) scripts += " " + sha256HashSource(text);
  for (const std::string& text : inlineStyleTexts(html)) styles += " " + sha256HashSource(text);
  page.contentPolicy =
      "default-src 'none'; script-src" + scripts + "; style-src" + styles + "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
  return page;
}

}  // namespace moasem::site
