#pragma once
// An agency statement link made from this workspace. The link itself lives on
// the account server; the workspace keeps what is needed to show, renew and
// revoke it.

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

namespace moasem {

struct ShareLink {
  std::string id;
  std::string agency;
  std::string linkKey;
  std::string createdAt;
  std::string expiresAt;
  std::optional<std::string> contentKey;
  std::optional<std::string> digest;
  std::optional<std::string> updatedAt;
  bool operator==(const ShareLink&) const = default;
};

// Entries need the five text fields; the optional ones stay when they are text.
std::optional<ShareLink> shareLinkFromJson(const Json& value);
Json shareLinkToJson(const ShareLink& link);
std::vector<ShareLink> shareLinksFromJson(const Json& value);
Json shareLinksToJson(const std::vector<ShareLink>& links);

}  // namespace moasem
