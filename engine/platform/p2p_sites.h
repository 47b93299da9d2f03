#pragma once
// Donor sites: some 팬더티비 donor ids end in "@{site}", naming the partner
// file-storage (P2P) site the hearts were bought through, or "@ka" for a
// 카카오 sign-up. P2P hearts are exchanged at a lower rate.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/json_writer.h"
#include "engine/import/import_types.h"
#include "engine/platform/season_config.h"

namespace moasem {

enum class SiteKind { kakao, p2p, unknown };

struct KnownSite {
  const char* code;
  const char* name;
};

// The P2P sites of the table, in its order (ka is not among them).
const std::vector<KnownSite>& knownP2pSites();

inline constexpr const char* kKakaoSiteCode = "ka";

// NFKC, trimmed, lower case, white space removed, a leading "www." and
// everything from the first dot dropped; the 카카오 forms become "ka", a
// Korean site name its code. Empty → none.
std::optional<std::string> siteCodeOf(std::string_view text);

// The site code of the text after the last "@", unless that "@" is the id's
// first character.
std::optional<std::string> siteOfDonorId(std::string_view donorId);

SiteKind siteKind(std::string_view code);
std::string_view siteKindText(SiteKind kind);  // "kakao", "p2p", "unknown"
// "카카오", the table's name, else the code itself.
std::string siteDisplayName(std::string_view code);

// The user's rule when there is one; else P2P unless the site is 카카오
// (unknown sites count as P2P until marked normal).
bool countsAsP2p(std::string_view code, const P2pSiteRules& rules);
// Whether a user rule decides the site.
bool hasSiteRule(std::string_view code, const P2pSiteRules& rules);

// Keys become site codes, values other than "p2p"/"normal" are dropped and so
// is an entry equal to a known site's default.
P2pSiteRules cleanP2pSiteRules(const Json* value);
Json p2pSiteRulesToJson(const P2pSiteRules& rules);
void writeP2pSiteRules(JsonWriter& w, const P2pSiteRules& rules);

// Sets or clears (none) the rule of a site; the default of a known site
// clears it.
P2pSiteRules withSiteRule(P2pSiteRules rules, std::string_view site, std::optional<SiteRule> rule);

// P2P handling applies only to 팬더티비 on the gross basis.
bool p2pHandlingApplies(const SeasonConfig& config);

// Units and count per site over a group's donors (donors without a site are
// left out), sites in first-seen order.
OrderedMap<std::string, SiteTally> siteTallyOfDonors(const std::vector<DonorTotal>& donors);

// Units and count of the sites of a tally that count as P2P.
SiteTally p2pTotals(const OrderedMap<std::string, SiteTally>& tally, const P2pSiteRules& rules);

}  // namespace moasem
