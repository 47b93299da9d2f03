/*
 * Reduces donor ids and typed site names to short site codes and decides which sites count as P2P.
 * Donor ids, stored rule keys and edited rules all go through siteCodeOf, so tallies and rules
 * meet under the same key. User rules are consulted before the built-in kind of a site.
 * siteTallyOfDonors sums donors per code, and p2pTotals then adds up the sites that count under
 * the current rules.
 */
#include "engine/platform/p2p_sites.h"

#include "base/text.h"
#include "engine/common/code_points.h"

namespace moasem {
namespace {

std::optional<SiteRule> siteRuleFromText(std::string_view text) {
  if (text == "p2p") return SiteRule::p2p;
  if (text == "normal") return SiteRule::normal;
  return std::nullopt;
}

std::string_view siteRuleText(SiteRule rule) { return rule == SiteRule::p2p ? "p2p" : "normal"; }

// The classification a site has without any user rule, for the sites the
// program knows; none for unknown sites.
std::optional<SiteRule> knownDefault(std::string_view code) {
  // An unknown site has no default here although countsAsP2p treats it as P2P, so an explicit
  // "p2p" rule for it is stored, not dropped as redundant.
  switch (siteKind(code)) {
    case SiteKind::kakao: return SiteRule::normal;
    case SiteKind::p2p: return SiteRule::p2p;
    case SiteKind::unknown: break;
  }
  return std::nullopt;
}

}  // namespace

// siteCodeOf compares the names with normalised text, so a name containing a space, a capital or a
// dot would not be matched.
const std::vector<KnownSite>& knownP2pSites() {
  static const std::vector<KnownSite> sites = {
      {"smartfile", "스마트파일"}, {"filecast", "파일캐스트"}, {"pdpop", "피디팝"},       {"sharebox", "쉐어박스"}, {"etoland", "이토랜드"},
      {"filejo", "파일조"},        {"applefile", "애플파일"},  {"ssadafile", "싸다파일"}, {"filenori", "파일노리"}, {"me2disk", "미투디스크"},
      {"filecity", "파일시티"},    {"megafile", "메가파일"},   {"fileis", "파일이즈"},    {"kdisk", "케이디스크"},  {"yesfile", "예스파일"},
      {"ondisk", "온디스크"},      {"tple", "티플"},           {"filemong", "파일몽"},    {"filesun", "파일썬"},    {"bigfile", "빅파일"},
      {"wedisk", "위디스크"},
  };
  return sites;
}

std::optional<std::string> siteCodeOf(std::string_view text) {
  // Normalising turns a spacing mark (˘) into a space and its combining
  // form; once the space is gone that form joins the letter before it, so the
  // code is normalised again: a code read back is the same code.
  std::string code = nfkc(removeWhiteSpace(toLower(trim(nfkc(text)))));
  if (code.empty()) return std::nullopt;
  // The prefix has to go before the cut at the first dot, or every such text would end up as
  // "www".
  if (code.starts_with("www.")) code.erase(0, 4);
  if (auto dot = code.find('.'); dot != std::string::npos) code.resize(dot);
  if (code.empty()) return std::nullopt;
  for (std::string_view kakao : {"ka", "kakao", "kakaotalk", "kakaocorp", "카카오", "카카오톡"})
    if (code == kakao) return std::string(kKakaoSiteCode);
  for (const auto& site : knownP2pSites())
    if (code == site.name) return std::string(site.code);
  // An unknown site keeps its normalised text as its code.
  return code;
}

std::optional<std::string> siteOfDonorId(std::string_view donorId) {
  // The last "@" counts, so "a@b@ka" belongs to "ka", while "@ka" has no name before the sign and
  // gives none.
  auto at = donorId.rfind('@');
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  return siteCodeOf(donorId.substr(at + 1));
}

SiteKind siteKind(std::string_view code) {
  if (code == kKakaoSiteCode) return SiteKind::kakao;
  for (const auto& site : knownP2pSites())
    if (code == site.code) return SiteKind::p2p;
  return SiteKind::unknown;
}

std::string_view siteKindText(SiteKind kind) {
  switch (kind) {
    case SiteKind::kakao: return "kakao";
    case SiteKind::p2p: return "p2p";
    case SiteKind::unknown: break;
  }
  return "unknown";
}

std::string siteDisplayName(std::string_view code) {
  if (code == kKakaoSiteCode) return "카카오";
  for (const auto& site : knownP2pSites())
    if (code == site.code) return site.name;
  return std::string(code);
}

bool hasSiteRule(std::string_view code, const P2pSiteRules& rules) { return rules.contains(std::string(code)); }

bool countsAsP2p(std::string_view code, const P2pSiteRules& rules) {
  if (const SiteRule* rule = rules.find(std::string(code))) return *rule == SiteRule::p2p;
  return siteKind(code) != SiteKind::kakao;
}

P2pSiteRules cleanP2pSiteRules(const Json* value) {
  P2pSiteRules out;
  if (value == nullptr || !value->is_object()) return out;
  for (const auto& [key, item] : value->items()) {
    auto code = siteCodeOf(key);
    if (!code || !item.is_string()) continue;
    auto rule = siteRuleFromText(item.get<std::string>());
    if (!rule) continue;
    // A none default never equals a rule that is set, so entries of unknown sites pass on to be
    // stored.
    if (knownDefault(*code) == rule) {
      // Different keys can reduce to one code, so a later default must undo an earlier entry:
      // "Kdisk" as normal followed by "kdisk" as p2p leaves no rule.
      out.erase(*code);
      continue;
    }
    out.set(*code, *rule);
  }
  return out;
}

Json p2pSiteRulesToJson(const P2pSiteRules& rules) {
  return Json::parse(jsonText([&](JsonWriter& w) { writeP2pSiteRules(w, rules); }));
}

void writeP2pSiteRules(JsonWriter& w, const P2pSiteRules& rules) {
  writeJsonObject(w, rules, [](JsonWriter& out, SiteRule rule) { out.value(siteRuleText(rule)); });
}

P2pSiteRules withSiteRule(P2pSiteRules rules, std::string_view site, std::optional<SiteRule> rule) {
  auto code = siteCodeOf(site);
  // A site text that gives no code leaves the rules as they were.
  if (!code) return rules;
  if (!rule || knownDefault(*code) == rule) rules.erase(*code);
  else rules.set(*code, *rule);
  return rules;
}

bool p2pHandlingApplies(const SeasonConfig& config) { return config.platform == PlatformId::panda && config.shareBasis == ShareBasis::gross; }

OrderedMap<std::string, SiteTally> siteTallyOfDonors(const std::vector<DonorTotal>& donors) {
  OrderedMap<std::string, SiteTally> tally;
  for (const auto& donor : donors) {
    auto site = siteOfDonorId(donor.id);
    if (!site) continue;
    SiteTally& t = tally[*site];
    t.units += donor.amount;
    t.count += donor.count;
  }
  return tally;
}

SiteTally p2pTotals(const OrderedMap<std::string, SiteTally>& tally, const P2pSiteRules& rules) {
  SiteTally total;
  // The tally itself does not depend on the rules, so after a rule change only this sum has to be
  // redone.
  for (const auto& [code, t] : tally) {
    if (!countsAsP2p(code, rules)) continue;
    total.units += t.units;
    total.count += t.count;
  }
  return total;
}

}  // namespace moasem
