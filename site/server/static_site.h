#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/src/lib/content_policy.h"

namespace moasem::site {

struct SiteFile {
  std::string body;
  std::string mimeType;
  std::string contentPolicy;  // HTML pages only
};

// The built front end held in memory, each page with its content-security
// policy (the desktop host's policy table with the page's script digests).
class StaticSite {
 public:
  // Reads every regular file under `webDir` (missing folder: an empty site).
  StaticSite(const std::string& webDir, const ContentPolicy& policy);
  // The exact name, name.html, name/index.html, then the start page.
  const SiteFile* lookup(std::string_view requestPath) const;
  size_t size() const { return files_.size(); }

 private:
  std::map<std::string, SiteFile> files_;
};

// The relay page of the desktop sign-in with its own locked-down policy:
// nothing but its inline script and style.
SiteFile relayPage(const std::string& html);

}  // namespace moasem::site
