/*
 * Checks how donations made through outside sites are recognised and summed. siteOfDonorId turns
 * the part of a donor id after the @ into a site code, siteKind gives that code's default kind,
 * and countsAsP2p lets a user's rule override the default. Stored rules pass through the same code
 * cleaning, so different spellings of a site meet in one entry. The tallies then add up donors by
 * site code.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/p2p_sites.h"

namespace moasem {
namespace {

TEST(PlatformP2pSites, SiteOfDonorId) {
  struct Case {
    const char* id;
    std::optional<std::string> site;
    SiteKind kind;
  };
  const std::vector<Case> cases = {
      {"fan01@ka", "ka", SiteKind::kakao},
      {"fan01@kakaotalk", "ka", SiteKind::kakao},
      {"fan01@카카오톡", "ka", SiteKind::kakao},
      {"fan01@smartfile", "smartfile", SiteKind::p2p},
      {"fan01@스마트파일", "smartfile", SiteKind::p2p},
      {"fan01@SmartFile", "smartfile", SiteKind::p2p},
      {"fan01@www.filecast.co.kr", "filecast", SiteKind::p2p},
      {"fan01@newdisk.com", "newdisk", SiteKind::unknown},
      {"fan01@newdisk", "newdisk", SiteKind::unknown},
      {"a@b@wedisk", "wedisk", SiteKind::p2p},
      {"@smartfile", std::nullopt, SiteKind::unknown},
      {"fan01", std::nullopt, SiteKind::unknown},
      {"fan01@", std::nullopt, SiteKind::unknown},
      {"fan01@ ", std::nullopt, SiteKind::unknown},
      {"fan01@e\xCB\x98o", "\xC4\x95o", SiteKind::unknown},  // e ˘ o: the breve joins the e
  };
  for (const auto& c : cases) {
    auto site = siteOfDonorId(c.id);
    EXPECT_EQ(site, c.site) << c.id;
    // The kind is compared only when a site was found, so its value in the nullopt rows has no
    // effect.
    if (site) {
      EXPECT_EQ(siteKind(*site), c.kind) << c.id;
    }
  }
  EXPECT_EQ(siteDisplayName("ka"), "카카오");
  EXPECT_EQ(siteDisplayName("me2disk"), "미투디스크");
  // A site without a known display name is shown by its code.
  EXPECT_EQ(siteDisplayName("newdisk"), "newdisk");
}

TEST(PlatformP2pSites, CountsAsP2pUnderOverrides) {
  P2pSiteRules rules;
  rules.set("newdisk", SiteRule::normal);
  rules.set("ka", SiteRule::p2p);
  struct Case {
    const char* site;
    bool withRules;
    bool p2p;
  };
  // Without a rule, ka does not count as P2P, but a site of unknown kind such as newdisk or
  // otherdisk does. A rule reverses either default, and a rule for one site leaves the others
  // alone.
  const std::vector<Case> cases = {
      {"ka", false, false},     {"ka", true, true},       {"smartfile", false, true}, {"smartfile", true, true},
      {"newdisk", false, true}, {"newdisk", true, false}, {"otherdisk", true, true},
  };
  for (const auto& c : cases) EXPECT_EQ(countsAsP2p(c.site, c.withRules ? rules : P2pSiteRules{}), c.p2p) << c.site;
}

TEST(PlatformP2pSites, CleansStoredRules) {
  // Keys are reduced to site codes: "KA" and "카카오" share ka and leave one entry. The filecast rule
  // is dropped because it repeats the default of a known site, while newdisk's p2p is kept since
  // its kind is unknown. Unknown values, an empty key and non-string values are dropped too.
  Json stored = Json::parse(R"({
    "스마트파일": "normal", "filecast": "p2p", "KA": "normal", "카카오": "p2p",
    "newdisk.com": "p2p", "other": "maybe", "": "p2p", "x": 1 })");
  P2pSiteRules rules = cleanP2pSiteRules(&stored);
  EXPECT_EQ(dumpJson(p2pSiteRulesToJson(rules)), R"({"smartfile":"normal","ka":"p2p","newdisk":"p2p"})");
  // A code read back is the same code, so a stored state reads back as itself.
  for (const char* key : {"e\xCB\x98o", "WWW.A\xCB\x98.kr", "\xEF\xBC\xA1 \xCC\x8A", "stratepctgile\xCB\x98o.kr"}) {
    const Json written = Json::object({{key, "normal"}});
    const Json once = p2pSiteRulesToJson(cleanP2pSiteRules(&written));
    // An empty result would also read back as itself, so the entry must first be shown to have
    // survived.
    ASSERT_EQ(once.size(), 1u) << key;
    EXPECT_EQ(dumpJson(p2pSiteRulesToJson(cleanP2pSiteRules(&once))), dumpJson(once)) << key;
  }

  rules = withSiteRule(rules, "스마트파일", SiteRule::p2p);  // back to its default
  EXPECT_FALSE(rules.contains("smartfile"));
  // Removing the entry takes nullopt here: an explicit p2p for a site of unknown kind is stored,
  // as the newdisk rule above shows.
  rules = withSiteRule(rules, "newdisk", std::nullopt);
  EXPECT_FALSE(rules.contains("newdisk"));
  rules = withSiteRule(rules, "ka", SiteRule::normal);
  EXPECT_TRUE(rules.empty());
}

TEST(PlatformP2pSites, TalliesSitesOfDonors) {
  std::vector<DonorTotal> donors(5);
  donors[0].id = "a@smartfile", donors[0].amount = 100, donors[0].count = 2;
  donors[1].id = "b@ka", donors[1].amount = 50, donors[1].count = 1;
  donors[2].id = "c@스마트파일", donors[2].amount = 30, donors[2].count = 1;
  // An id without a site is left out of the tally, so its 999 must not show up in any total.
  donors[3].id = "d", donors[3].amount = 999, donors[3].count = 9;
  donors[4].id = "e@newdisk", donors[4].amount = 10, donors[4].count = 1;
  auto tally = siteTallyOfDonors(donors);
  ASSERT_EQ(tally.size(), 3u);
  // Two spellings of one site add up: 100 + 30 units and 2 + 1 donations.
  EXPECT_EQ(tally.find("smartfile")->units, 130);
  EXPECT_EQ(tally.find("smartfile")->count, 3);

  SiteTally p2p = p2pTotals(tally, {});
  // smartfile's 130 and newdisk's 10 count, but ka's 50 does not. The rule making newdisk normal
  // below then takes its 10 out again.
  EXPECT_EQ(p2p.units, 140);
  EXPECT_EQ(p2p.count, 4);
  P2pSiteRules rules;
  rules.set("newdisk", SiteRule::normal);
  EXPECT_EQ(p2pTotals(tally, rules).units, 130);
}

// Both conditions are needed, panda and the gross basis. The first check relies on gross being the
// default basis of a new SeasonConfig.
TEST(PlatformP2pSites, AppliesOnlyToPandaGross) {
  SeasonConfig c;
  c.platform = PlatformId::panda;
  EXPECT_TRUE(p2pHandlingApplies(c));
  c.shareBasis = ShareBasis::net;
  EXPECT_FALSE(p2pHandlingApplies(c));
  c.platform = PlatformId::soop;
  c.shareBasis = ShareBasis::gross;
  EXPECT_FALSE(p2pHandlingApplies(c));
}

}  // namespace
}  // namespace moasem
