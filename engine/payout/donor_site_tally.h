#pragma once
// The donor sites of the table's groups, tallied over one settlement: each
// donor-id suffix is read (and classified as P2P or not) only once.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/payout/text_memo.h"

namespace moasem {

class DonorSiteTally {
 public:
  explicit DonorSiteTally(const P2pSiteRules& rules) : rules_(rules) {}

  // Adds the donors' units and count per site (as siteTallyOfDonors would);
  // `p2pUnits` gets the units of theirs that came through P2P sites. Whether
  // any of them came through a site.
  bool add(const std::vector<DonorTotal>& donors, std::int64_t& p2pUnits);

  // Units and count per site, first seen first.
  SiteTallies tallies() const;

 private:
  struct Suffix {
    std::optional<std::size_t> site;  // into sites_
    bool p2p = false;
  };
  const P2pSiteRules& rules_;
  TextMemo<Suffix> suffixes_;
  TextMemo<std::size_t> siteIndex_;
  std::vector<std::pair<std::string, SiteTally>> sites_;
};

}  // namespace moasem
