/*
 * Checks the split of donations by group and donor, the ranking of top donors and the counts of
 * import issues. The donor and group helpers build small summaries by hand, so each expected
 * figure can be worked out from the amounts in the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/donation_share.h"

namespace moasem {
namespace {

DonorTotal donor(const char* id, const char* nick, std::int64_t amount) {
  DonorTotal d;
  d.id = id;
  d.nick = nick;
  d.amount = amount;
  return d;
}

GroupTotal group(const char* name, std::vector<DonorTotal> donors, bool representative = false, bool unassigned = false) {
  GroupTotal g;
  g.name = name;
  g.isRepresentative = representative;
  g.isUnassigned = unassigned;
  // Summed before the donors are moved out on the next line; the total always fits the list.
  for (const DonorTotal& d : donors) g.totalAmount += d.amount;
  g.donors = std::move(donors);
  return g;
}

TEST(DonationShare, GroupsDonorsAndTheOneBigDonor) {
  DonationSummary s;
  s.groups = {
      group("별빛", {donor("u1", "큰손", 250), donor("u2", "", 250)}),  // exactly half, two donors
      group("달빛", {donor("u1", "큰손", 600), donor("u3", "작은손", 200), donor("u4", "", 200)}),
      group("대표", {donor("u5", "", 100)}, true),
      group("(미지정)", {donor("u6", "", 100)}, false, true),
  };
  // Each unit is worth 100 won here. The groups hold 500, 1,000, 100 and 100 units, and the last
  // two, representative and unassigned, make up the 200 outside units.
  DonationShare share = donationShare(s, 100);
  EXPECT_EQ(share.totalUnits, 1'700);
  EXPECT_EQ(share.donors, 5);  // u1 … u5; the unassigned group is left out
  EXPECT_EQ(share.multiGroupDonors, 1);
  // u1 is added up over both groups to 850, and u5 of the representative group is in the top ten
  // as well.
  EXPECT_EQ(share.top10Tenths, 941);  // 1,600 ÷ 1,700
  ASSERT_EQ(share.groups.size(), 2u);
  EXPECT_EQ(share.groups[0].name, "달빛");
  EXPECT_EQ(share.groups[0].wonKrw, 100'000);
  EXPECT_EQ(share.groups[0].shareTenths, 588);
  EXPECT_EQ(share.groups[0].topDonor, "큰손");
  EXPECT_EQ(share.groups[0].topDonorTenths, 600);
  EXPECT_TRUE(share.groups[0].leansOnOne);
  EXPECT_EQ(share.groups[1].name, "별빛");
  // The bar is measured against the largest group, 500 ÷ 1,000, not against the total.
  EXPECT_DOUBLE_EQ(share.groups[1].barRatio, 0.5);
  EXPECT_EQ(share.groups[1].topDonorTenths, 500);
  EXPECT_TRUE(share.groups[1].leansOnOne);  // exactly 50 %
  EXPECT_EQ(share.outsideUnits, 200);
  EXPECT_EQ(share.outsideKrw, 20'000);
}

TEST(DonationShare, OneDonorNeverLeansAndAnEmptyFileIsZero) {
  DonationSummary s;
  s.groups = {group("혼자", {donor("u1", "", 300)})};
  DonationShare share = donationShare(s, 1);
  ASSERT_EQ(share.groups.size(), 1u);
  // A lone donor holds the whole group, yet the flag needs someone else to compare with.
  EXPECT_FALSE(share.groups[0].leansOnOne);
  EXPECT_EQ(share.groups[0].topDonor, "");
  EXPECT_EQ(donationShare(DonationSummary{}, 1).top10Tenths, 0);
}

TEST(DonationShare, TopDonorsAcrossGroupsAndIssueCounts) {
  DonationSummary s;
  // x is ranked once per group with 50 each. Merged, it would lead with 100 instead of z with 60.
  s.groups = {group("A", {donor("x", "엑스", 50), donor("y", "", 40)}), group("B", {donor("x", "엑스", 50), donor("z", "", 60)})};
  std::vector<TopDonor> top = topDonors(s, 3);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].donor, "z");
  EXPECT_EQ(top[1].group, "A");  // ties keep group order
  EXPECT_EQ(top[2].group, "B");

  std::vector<ImportIssue> issues(5);
  issues[0].type = "음수보정";
  issues[1].type = "중복추정";
  issues[2].type = "중복추정";
  issues[3].type = "미지정";
  // A type the counter does not know must leave all four counts alone.
  issues[4].type = "다른것";
  IssueCounts counts = issueCounts(issues);
  EXPECT_EQ(counts.negative, 1);
  EXPECT_EQ(counts.corrected, 0);
  EXPECT_EQ(counts.unassigned, 1);
  EXPECT_EQ(counts.duplicate, 2);
}

}  // namespace
}  // namespace moasem
