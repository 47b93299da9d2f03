/*
 * Computes the season's revenue in units and won, its net after source rules, and the receipt at
 * the exchange codes. computeRevenue takes the totals first, then receiptGroups collects units,
 * sources, sites and code per group, from the table and from side inputs for groups outside it.
 * Groups whose code differs from the season's are pooled by code, and the receipt is rebuilt from
 * the pools and the remainder. The groups point into the inputs and the table groups, so those
 * must outlive the outcome.
 */
#include "engine/payout/revenue_receipt.h"

#include <algorithm>

#include "engine/payout/donor_site_tally.h"
#include "engine/platform/p2p_sites.h"

namespace moasem {
namespace {

constexpr const char* kUnassignedName = "(미지정)";

bool isUnassignedKey(const std::string& name) { return name.empty() || name == kUnassignedName; }

// The group's own per-source figures, else one empty-source entry.
void attachSources(ReceiptGroup& r, const GroupTotal& group) {
  if (!group.bySource.empty()) {
    r.sources = &group.bySource;
    return;
  }
  // ownSources is held by a shared pointer, so sources stays valid when the group is moved or
  // copied.
  r.ownSources = std::make_shared<SourceTallies>();
  r.ownSources->set("", SourceTally{group.totalAmount, group.totalAmount2, group.count});
  r.sources = r.ownSources.get();
}

// `donorSites` gets the sites of the table groups' donors.
ReceiptGroups receiptGroups(const SettlementContext& ctx, const std::vector<const GroupTotal*>& tableGroups, DonorSiteTally& donorSites) {
  ReceiptGroups groups;
  groups.reserve(tableGroups.size());
  bool unassignedInTable = false;
  for (const GroupTotal* g : tableGroups) {
    ReceiptGroup& r = groups.obtain(g->name);
    r.inTable = true;
    r.units = g->totalAmount;
    attachSources(r, *g);
    // Donor sites matter only where P2P handling applies; the side inputs'
    // tally stands in when no donor names a site.
    bool donorsNameSites = ctx.p2pApplies && donorSites.add(g->donors, r.p2pUnits);
    // Table groups whose donors name sites keep sites null: their sites are in the donor tally
    // already, and p2pSummaryOf would otherwise add them twice.
    if (ctx.p2pApplies && !donorsNameSites && ctx.inputs.donorSitesByGroup)
      if (const auto* given = ctx.inputs.donorSitesByGroup->find(g->name)) {
        r.sites = given;
        r.p2pUnits = p2pTotals(*given, ctx.config.p2pSiteRules).units;
      }
    r.rule = &ctx.ruleOf(g->name, g->isRepresentative || g->isUnassigned, &r.savedRule);
    r.code = exchangeCodeOf(ctx, *r.rule);
    unassignedInTable = unassignedInTable || g->isUnassigned;
  }
  // Null means skip: excluded names, unassigned names when the table has an unassigned group, and
  // names the table holds, whose units would count twice.
  auto outside = [&](const std::string& name) -> ReceiptGroup* {
    if (ctx.isExcluded(name) || (unassignedInTable && isUnassignedKey(name))) return nullptr;
    if (const ReceiptGroup* known = groups.find(name); known && known->inTable) return nullptr;
    bool fresh = false;
    ReceiptGroup& r = groups.obtain(name, &fresh);
    if (fresh) r.code = exchangeCodeOf(ctx, ctx.ruleOf(name, true));
    return &r;
  };
  if (ctx.inputs.revenueByGroup)
    for (const auto& [name, sources] : *ctx.inputs.revenueByGroup)
      if (ReceiptGroup* r = outside(name)) {
        r->sources = &sources;
        r->units = unitsOf(sources);
      }
  if (ctx.inputs.donorSitesByGroup)
    for (const auto& [name, sites] : *ctx.inputs.donorSitesByGroup)
      if (ReceiptGroup* r = outside(name)) {
        r->sites = &sites;
        // Figures by source win; site units stand in only where there are none. Sites of 300 and
        // 200 units give one empty-source entry of 500, with a count of 0.
        if (!r->sources) {
          for (const auto& [site, tally] : sites) r->units += tally.units;
          r->ownSources = std::make_shared<SourceTallies>();
          r->ownSources->set("", SourceTally{r->units, 0, 0});
          r->sources = r->ownSources.get();
        }
      }
  if (ctx.p2pApplies)
    for (auto& r : groups)
      if (!r.inTable && r.sites) r.p2pUnits = p2pTotals(*r.sites, ctx.config.p2pSiteRules).units;
  if (ctx.hasSourceRules) {
    static const SourceTallies none;
    for (auto& r : groups) {
      r.netLines = netLinesOf(r.sources ? *r.sources : none, ctx.config, ctx.feeRules);
      r.exactNet = r.netLines->exactNet;
    }
  }
  return groups;
}

// all comes in with the table donors' tallies, and the sites of groups that hold their own are
// added to it.
P2pSummary p2pSummaryOf(const SettlementContext& ctx, const ReceiptGroups& groups, SiteTallies all, std::int64_t revenueUnits) {
  P2pSummary p2p;
  for (const auto& r : groups) {
    if (!r.sites) continue;
    for (const auto& [site, tally] : *r.sites) {
      SiteTally& t = all[site];
      t.units += tally.units;
      t.count += tally.count;
    }
  }
  const auto& siteRules = ctx.config.p2pSiteRules;
  for (const auto& [site, tally] : all) {
    if (tally.units == 0) continue;
    P2pSiteLine line;
    line.site = site;
    line.label = siteDisplayName(site);
    line.kind = std::string(siteKindText(siteKind(site)));
    line.p2p = countsAsP2p(site, siteRules);
    line.ruled = hasSiteRule(site, siteRules);
    line.units = tally.units;
    line.krw = ctx.won(tally.units);
    line.count = tally.count;
    if (line.p2p) {
      p2p.units += tally.units;
      p2p.count += tally.count;
    }
    p2p.sites.push_back(std::move(line));
  }
  // Largest first, with the name deciding ties, so the order does not depend on which group came
  // first.
  std::stable_sort(p2p.sites.begin(), p2p.sites.end(), [](const P2pSiteLine& a, const P2pSiteLine& b) {
    if (a.units != b.units) return a.units > b.units;
    return a.site < b.site;
  });
  for (const auto& line : p2p.sites)
    if (line.kind == "unknown" && !line.ruled) p2p.unconfirmed.push_back(line.site);
  p2p.krw = ctx.won(p2p.units);
  // Percent to one decimal, halves up: 1 unit of 16 is 6.25 percent, (2000 + 16) ÷ 32 = 63, shown
  // as 6.3.
  p2p.sharePct =
      revenueUnits <= 0 ? 0 : static_cast<double>(clampToInt64(floorDivide(Wide{p2p.units} * 2000 + revenueUnits, Wide{revenueUnits} * 2))) / 10;
  p2p.on = ctx.p2pFeeExclusion;
  p2p.codePct = static_cast<double>(ctx.p2pCodeBp) / 100;
  return p2p;
}

}  // namespace

RevenueOutcome computeRevenue(const SettlementContext& ctx, const std::vector<const GroupTotal*>& tableGroups) {
  RevenueOutcome out;
  const SeasonConfig& config = ctx.config;
  for (const GroupTotal* g : tableGroups) out.tableUnits += g->totalAmount;
  out.revenueUnits = ctx.inputs.revenueUnits.value_or(out.tableUnits);
  out.grossKrw = ctx.won(out.revenueUnits);
  out.exactGross = Wide{out.grossKrw} * kFullBp;
  // Revenue by source only matters to the source rules.
  if (ctx.hasSourceRules && ctx.inputs.revenueBySource) {
    out.sources = *ctx.inputs.revenueBySource;
  } else if (ctx.hasSourceRules) {
    for (const GroupTotal* g : tableGroups) {
      if (!g->bySource.empty()) {
        addSources(out.sources, g->bySource);
        continue;
      }
      // A group without per-source figures is one empty-source entry, its
      // donation count included (the per-donation deduction needs it).
      SourceTally& t = out.sources[""];
      t.amount += g->totalAmount;
      t.amount2 += g->totalAmount2;
      t.count += g->count;
    }
    // The gap between the given revenue and the table goes to the empty source: 1,000 against 900
    // adds 100, and a smaller revenue takes units away.
    if (out.revenueUnits != out.tableUnits) out.sources[""].amount += out.revenueUnits - out.tableUnits;
  }
  if (ctx.hasSourceRules) {
    out.lines = netLinesOf(out.sources, config, ctx.feeRules);
    out.exactNet = out.lines.exactNet;
    out.netKrw = halfUpDivide(out.exactNet, kFullBp);
    // Taken from the exact net, not from netKrw, to round once: 1,000.5 won at 70 percent gives
    // 700.35, so 700, while the rounded 1,001 would give 701.
    out.receiptKrw = halfUpDivide(out.exactNet * ctx.seasonCodeBp, kFullBpSquared);
  } else {
    out.exactNet = out.exactGross;
    out.netKrw = out.grossKrw;
    // Without source rules the receipt rounds up instead: 1,001 at 70 percent is 700.7, so 701.
    out.receiptKrw = ceilShare(out.grossKrw, ctx.seasonCodeBp);
  }

  DonorSiteTally donorSites(ctx.config.p2pSiteRules);
  out.groups = receiptGroups(ctx, tableGroups, donorSites);

  // Pools of the BJs whose exchange code is not the season's.
  struct Pool {
    std::int64_t bp = 0;
    std::int64_t units = 0;
    SourceTallies sources;
    std::vector<std::string> names;
  };
  std::vector<Pool> pools;
  // Summed over all pools, to be taken off the revenue for the part left at the season's code.
  std::int64_t pooledUnits = 0;
  SourceTallies pooledSources;
  OrderedMap<std::int64_t, std::int64_t> p2pUnitsByCode;
  std::int64_t p2pUnits = 0;
  for (const auto& r : out.groups) {
    if (ctx.p2pReceiptSplit && r.p2pUnits != 0) {
      // P2P units take the lower of the group's code and the P2P code: with a P2P code of 70
      // percent, a group at 80 counts at 70 and one at 60 stays at 60. This runs before the
      // season-code check, so P2P units of groups at the season's code are split off too.
      p2pUnitsByCode[std::min(r.code.bp, ctx.p2pCodeBp)] += r.p2pUnits;
      p2pUnits += r.p2pUnits;
    }
    if (r.code.bp == ctx.seasonCodeBp) continue;
    auto pool = std::find_if(pools.begin(), pools.end(), [&](const Pool& p) { return p.bp == r.code.bp; });
    if (pool == pools.end()) {
      pools.push_back(Pool{r.code.bp, 0, {}, {}});
      pool = pools.end() - 1;
    }
    pool->names.push_back(r.name);
    std::int64_t units = r.units - (ctx.p2pReceiptSplit ? r.p2pUnits : 0);
    pool->units += units;
    pooledUnits += units;
    if (ctx.hasSourceRules && r.sources) {
      addSources(pool->sources, *r.sources);
      addSources(pooledSources, *r.sources);
    }
  }
  for (auto& pool : pools) {
    CodeGroup group;
    group.pct = static_cast<double>(pool.bp) / 100;
    group.names = pool.names;
    // P2P units are already left out of the pool's units.
    group.receiptKrw =
        ctx.p2pReceiptSplit ? ceilShare(ctx.won(pool.units), pool.bp) : receiptAtCode(pool.sources, pool.units, pool.bp, config, ctx.feeRules);
    out.codeGroups.push_back(std::move(group));
  }

  if (ctx.p2pReceiptSplit) {
    // What is left after pools and P2P goes at the season's code: 1,000 units less 300 pooled and
    // 200 P2P leaves 500. Each portion is rounded up on its own.
    std::int64_t receipt = ceilShare(ctx.won(out.revenueUnits - pooledUnits - p2pUnits), ctx.seasonCodeBp);
    for (const auto& g : out.codeGroups) receipt += g.receiptKrw;
    for (const auto& [bp, units] : p2pUnitsByCode) receipt += ceilShare(ctx.won(units), bp);
    out.receiptKrw = receipt;
  } else if (!pools.empty()) {
    // Without the split, P2P units are still inside the pools, so only the pools are taken off.
    // With no pools either, the receipt worked out above stands.
    std::int64_t receipt =
        receiptAtCode(subtractSources(out.sources, pooledSources), out.revenueUnits - pooledUnits, ctx.seasonCodeBp, config, ctx.feeRules);
    for (const auto& g : out.codeGroups) receipt += g.receiptKrw;
    out.receiptKrw = receipt;
  }

  if (ctx.p2pApplies) {
    P2pSummary p2p = p2pSummaryOf(ctx, out.groups, donorSites.tallies(), out.revenueUnits);
    // Ordinary kakao sites alone give no summary; a site of another kind or one that counts as P2P
    // does, even when P2P units sum to 0.
    bool shown = p2p.units != 0 || std::any_of(p2p.sites.begin(), p2p.sites.end(), [](const P2pSiteLine& s) { return s.kind != "kakao" || s.p2p; });
    if (shown) out.p2p = std::move(p2p);
  }
  return out;
}

}  // namespace moasem
