/*
 * Works out how a donation summary is spread over donors and groups. donationShare first merges
 * the donors of all assigned groups to count them and find the ten largest, then lists the groups
 * with their shares and leaves the rest as an outside amount. Its percentages go through
 * shareTenths, which keeps them as integers in tenths of a percent. topDonors ranks the unmerged
 * entries instead, and issueCounts only tallies import issues by type.
 */
#include "engine/analysis/donation_share.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace moasem {
namespace {

using Wide = __int128;

// A rate that is NaN or infinite counts as 1, so the units come back unchanged.
std::int64_t wonOf(std::int64_t units, double unitKrw) {
  return static_cast<std::int64_t>(std::llround(static_cast<double>(units) * (std::isfinite(unitKrw) ? unitKrw : 1)));
}

// The reference points into `d`, so it lasts only as long as that entry.
const std::string& donorName(const DonorTotal& d) { return d.nick.empty() ? d.id : d.nick; }

}  // namespace

// Adding `whole` to part × 2000 adds one half before the division by whole × 2: 1 of 3 gives 2003
// / 6 = 333, or 33.3 %. Integer division cuts toward zero, so the negative branch rounds away from
// it to get a true floor.
std::int64_t shareTenths(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return 0;
  Wide n = Wide(part) * 2000 + whole, d = Wide(whole) * 2;
  return static_cast<std::int64_t>(n >= 0 ? n / d : -((-n + d - 1) / d));
}

DonationShare donationShare(const DonationSummary& summary, double unitKrw) {
  DonationShare out;
  struct Donor {
    std::int64_t amount = 0;
    std::int64_t groups = 0;
  };
  std::vector<Donor> donors;
  std::unordered_map<std::string, std::size_t> index;  // looked up only, never iterated
  for (const GroupTotal& g : summary.groups) {
    // Added before the unassigned group is skipped, so its amount stays in the total every share
    // is measured against.
    out.totalUnits += g.totalAmount;
    if (g.isUnassigned) continue;
    for (const DonorTotal& d : g.donors) {
      const std::string& key = d.id.empty() ? d.nick : d.id;
      // The stored value is the slot the next push_back fills; for a known key emplace changes
      // nothing and returns the old slot.
      auto [it, added] = index.emplace(key, donors.size());
      if (added) donors.push_back({});
      donors[it->second].amount += d.amount;
      donors[it->second].groups++;
    }
  }
  out.donors = static_cast<std::int64_t>(donors.size());
  for (const Donor& d : donors)
    if (d.groups > 1) out.multiGroupDonors++;
  std::vector<std::int64_t> amounts;
  amounts.reserve(donors.size());
  for (const Donor& d : donors) amounts.push_back(d.amount);
  std::sort(amounts.begin(), amounts.end(), std::greater<>());
  std::int64_t top10 = 0;
  for (std::size_t i = 0; i < amounts.size() && i < 10; ++i) top10 += amounts[i];
  out.top10Tenths = shareTenths(top10, out.totalUnits);

  std::vector<const GroupTotal*> listed;
  // Amounts of groups skipped here stay in the total and turn up in the outside amount.
  for (const GroupTotal& g : summary.groups)
    if (!g.isRepresentative && !g.isUnassigned && g.totalAmount > 0) listed.push_back(&g);
  std::stable_sort(listed.begin(), listed.end(), [](const GroupTotal* a, const GroupTotal* b) { return a->totalAmount > b->totalAmount; });
  const std::int64_t largest = listed.empty() ? 0 : listed.front()->totalAmount;
  std::int64_t covered = 0;
  for (const GroupTotal* g : listed) {
    GroupShare s;
    s.name = g->name;
    s.units = g->totalAmount;
    s.wonKrw = wonOf(g->totalAmount, unitKrw);
    s.shareTenths = shareTenths(g->totalAmount, out.totalUnits);
    s.barRatio = largest > 0 ? static_cast<double>(g->totalAmount) / static_cast<double>(largest) : 0;
    s.donors = static_cast<std::int64_t>(g->donors.size());
    if (s.donors > 1) {
      const DonorTotal* top = &g->donors.front();
      for (const DonorTotal& d : g->donors)
        if (d.amount > top->amount) top = &d;
      s.topDonor = donorName(*top);
      s.topDonorTenths = shareTenths(top->amount, g->totalAmount);
      s.leansOnOne = s.topDonorTenths >= 500;
    }
    covered += g->totalAmount;
    out.groups.push_back(std::move(s));
  }
  // Unlisted groups can be negative: with groups of 100 and -50 the total is 50 and the covered
  // sum 100, so the result is held at 0.
  out.outsideUnits = std::max<std::int64_t>(0, out.totalUnits - covered);
  out.outsideKrw = wonOf(out.outsideUnits, unitKrw);
  return out;
}

std::vector<TopDonor> topDonors(const DonationSummary& summary, std::size_t count) {
  std::vector<TopDonor> all;
  // No group is skipped here, so entries of the unassigned and representative ones compete too.
  for (const GroupTotal& g : summary.groups)
    for (const DonorTotal& d : g.donors) all.push_back({donorName(d), g.name, d.amount, d.sharePct});
  std::stable_sort(all.begin(), all.end(), [](const TopDonor& a, const TopDonor& b) { return a.units > b.units; });
  if (all.size() > count) all.resize(count);
  return all;
}

IssueCounts issueCounts(const std::vector<ImportIssue>& issues) {
  IssueCounts c;
  for (const ImportIssue& issue : issues) {
    if (issue.type == "음수보정") c.negative++;
    else if (issue.type == "수정행") c.corrected++;
    else if (issue.type == "미지정") c.unassigned++;
    else if (issue.type == "중복추정") c.duplicate++;
  }
  return c;
}

}  // namespace moasem
