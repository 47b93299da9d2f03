#pragma once
// How the loaded file's donations are spread: over donors, over groups, the
// largest donors, and the import's issue counts.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/import/import_types.h"

namespace moasem {

struct GroupShare {
  std::string name;
  std::int64_t units = 0;
  std::int64_t wonKrw = 0;
  std::int64_t shareTenths = 0;  // of the total, percent × 10
  double barRatio = 0;           // against the largest group, 0–1
  std::int64_t donors = 0;
  std::string topDonor;             // nick, else id; "" with one donor or none
  std::int64_t topDonorTenths = 0;  // of the group, percent × 10
  bool leansOnOne = false;          // more than one donor and the largest gives at least half
  bool operator==(const GroupShare&) const = default;
};

struct DonationShare {
  std::int64_t totalUnits = 0;
  std::int64_t donors = 0;            // across groups, the unassigned one left out
  std::int64_t top10Tenths = 0;       // the ten largest donors' part of the total
  std::int64_t multiGroupDonors = 0;  // donors who gave to more than one group
  std::vector<GroupShare> groups;     // neither representative nor unassigned, largest first
  std::int64_t outsideUnits = 0;      // what the listed groups leave out of the total
  std::int64_t outsideKrw = 0;
  bool operator==(const DonationShare&) const = default;
};

// percent × 10 of part ÷ whole, rounded half up; 0 when whole is not positive.
std::int64_t shareTenths(std::int64_t part, std::int64_t whole);

// `unitKrw`: the won of one unit the amounts are shown at.
DonationShare donationShare(const DonationSummary& summary, double unitKrw);

struct TopDonor {
  std::string donor;  // nick, else id
  std::string group;
  std::int64_t units = 0;
  double sharePct = 0;  // of its group, one decimal
  bool operator==(const TopDonor&) const = default;
};

// The ten largest donor entries of all groups (a donor of two groups counts
// twice), largest first, ties in group order.
std::vector<TopDonor> topDonors(const DonationSummary& summary, std::size_t count = 10);

struct IssueCounts {
  std::int64_t negative = 0;    // 음수보정
  std::int64_t corrected = 0;   // 수정행
  std::int64_t unassigned = 0;  // 미지정
  std::int64_t duplicate = 0;   // 중복추정
  bool operator==(const IssueCounts&) const = default;
};

IssueCounts issueCounts(const std::vector<ImportIssue>& issues);

}  // namespace moasem
