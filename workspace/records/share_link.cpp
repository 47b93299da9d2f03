/*
 * Converts share links to and from JSON, one at a time and as arrays. An entry is read whole or
 * not at all, while an array is read leniently: entries that fail are left out and the rest keep
 * their order. Neither direction throws an error of its own for a bad entry.
 */
#include "workspace/records/share_link.h"

#include "engine/common/json_clean.h"

namespace moasem {

std::optional<ShareLink> shareLinkFromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  auto id = cleanOptionalText(jsonField(value, "id"));
  auto agency = cleanOptionalText(jsonField(value, "agency"));
  auto linkKey = cleanOptionalText(jsonField(value, "linkKey"));
  auto createdAt = cleanOptionalText(jsonField(value, "createdAt"));
  auto expiresAt = cleanOptionalText(jsonField(value, "expiresAt"));
  // The optional fields are not part of this test; a link without them is still complete.
  if (!id || !agency || !linkKey || !createdAt || !expiresAt) return std::nullopt;
  return ShareLink{*id,
                   *agency,
                   *linkKey,
                   *createdAt,
                   *expiresAt,
                   cleanOptionalText(jsonField(value, "contentKey")),
                   cleanOptionalText(jsonField(value, "digest")),
                   cleanOptionalText(jsonField(value, "updatedAt"))};
}

Json shareLinkToJson(const ShareLink& link) {
  Json out = Json::object();
  out["id"] = link.id;
  out["agency"] = link.agency;
  out["linkKey"] = link.linkKey;
  out["createdAt"] = link.createdAt;
  out["expiresAt"] = link.expiresAt;
  // An absent optional gets no key at all, instead of a null, so the stored object shows only what
  // the link has.
  if (link.contentKey) out["contentKey"] = *link.contentKey;
  if (link.digest) out["digest"] = *link.digest;
  if (link.updatedAt) out["updatedAt"] = *link.updatedAt;
  return out;
}

std::vector<ShareLink> shareLinksFromJson(const Json& value) {
  std::vector<ShareLink> links;
  // A value that is not an array, null included, reads as no links.
  if (!value.is_array()) return links;
  for (const auto& entry : value)
    if (auto link = shareLinkFromJson(entry)) links.push_back(std::move(*link));
  return links;
}

Json shareLinksToJson(const std::vector<ShareLink>& links) {
  Json out = Json::array();
  for (const auto& link : links) out.push_back(shareLinkToJson(link));
  return out;
}

}  // namespace moasem
