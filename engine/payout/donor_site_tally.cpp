/*
 * Sums donations by the site found from each donor id, remembering the verdict per suffix across
 * calls to add, so tallies() covers every call so far.
 */
#include "engine/payout/donor_site_tally.h"

#include <string_view>

#include "engine/platform/p2p_sites.h"

namespace moasem {

bool DonorSiteTally::add(const std::vector<DonorTotal>& donors, std::int64_t& p2pUnits) {
  bool any = false;
  p2pUnits = 0;
  for (const auto& donor : donors) {
    std::size_t at = donor.id.rfind('@');
    // Ids without '@', or with nothing before it, are skipped.
    if (at == std::string::npos || at == 0) continue;
    std::string_view suffix = std::string_view(donor.id).substr(at + 1);
    const Suffix* known = suffixes_.find(suffix);
    if (!known) {
      Suffix fresh;
      // A suffix with no site is remembered as well, which spares the next lookup.
      if (auto site = siteOfDonorId(donor.id)) {
        fresh.p2p = countsAsP2p(*site, rules_);
        const std::size_t* index = siteIndex_.find(*site);
        // Suffixes of one site share an entry; the stored index is the position push_back fills
        // next.
        fresh.site = index ? *index : siteIndex_.add(*site, sites_.size());
        if (!index) sites_.push_back({*site, SiteTally{}});
      }
      known = &suffixes_.add(suffix, fresh);
    }
    if (!known->site) continue;
    any = true;
    SiteTally& t = sites_[*known->site].second;
    t.units += donor.amount;
    t.count += donor.count;
    if (known->p2p) p2pUnits += donor.amount;
  }
  return any;
}

SiteTallies DonorSiteTally::tallies() const {
  SiteTallies out;
  out.reserve(sites_.size());
  for (const auto& [site, tally] : sites_) out.set(site, tally);
  return out;
}

}  // namespace moasem
