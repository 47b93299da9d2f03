// P2P-site donations on 팬더티비 (gross basis): their own exchange code, no
// agency fee on them, and the site tally of the summary.
#include <gtest/gtest.h>

#include "engine/payout/compute_settlement.h"
#include "payout_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

DonorTotal donor(std::string id, std::int64_t units, std::int64_t count = 1) {
  DonorTotal d;
  d.id = std::move(id);
  d.amount = units;
  d.count = count;
  return d;
}

GroupTotal groupWithDonors(std::string name, std::vector<DonorTotal> donors) {
  std::int64_t units = 0;
  for (const auto& d : donors) units += d.amount;
  GroupTotal g = group(std::move(name), units);
  g.donors = std::move(donors);
  return g;
}

// A (40 %) and C (50 %) belong to agency E (10 %); B (35 %) is paid directly
// and has its own code 70. Hearts are 100 won, the season code is 60.
//   A 1,001 hearts, 301 of them P2P (smartfile), 500 from 카카오
//   B 2,003 hearts, 1,001 of them P2P (filecast)
//   C   555 hearts, 55 from an unknown site (P2P), 100 from pdpop marked normal
struct P2pSeason {
  DonationSummary summary;
  BjRules rules;
  SeasonConfig config;
};

P2pSeason p2pSeason() {
  P2pSeason s;
  s.summary = summaryOf({
      groupWithDonors("A", {donor("a1@smartfile", 301, 2), donor("a2@ka", 500), donor("a3", 200)}),
      groupWithDonors("B", {donor("b1@filecast", 1001), donor("b2", 1002, 3)}),
      groupWithDonors("C", {donor("c1@unknownsite", 55), donor("c2@pdpop", 100), donor("c3", 400)}),
  });
  s.config = pandaConfig(60);
  s.config.p2pSeparate = true;
  s.config.p2pCodePct = 50;
  s.config.p2pSiteRules.set("pdpop", SiteRule::normal);
  Agency e;
  e.name = "E";
  e.feePct = 10;
  e.account = "국민 · 123456-01-234567 · 이";
  s.config.agencies = {e};
  BjRule a = rateRule(40);
  a.agency = "E";
  BjRule b = rateRule(35);
  b.codePct = 70;
  b.account = "신한 · 110-123-456789 · 비";
  BjRule c = rateRule(50);
  c.agency = "E";
  s.rules.set("A", a);
  s.rules.set("B", b);
  s.rules.set("C", c);
  return s;
}

TEST(PayoutP2p, SeparatedDonationsToTheWon) {
  P2pSeason s = p2pSeason();
  SettlementResult r = computeSettlement(s.summary, s.rules, s.config);

  const SettlementRow& a = rowNamed(r, "A");
  EXPECT_EQ(a.shareKrw, 40040);
  EXPECT_EQ(a.p2pKrw, 30100);
  EXPECT_EQ(a.agencyFeeBaseKrw, 70000);
  EXPECT_EQ(a.agencyFeeShareKrw, 7000);
  EXPECT_EQ(a.companyReceiptKrw, 42000 + 15050);  // 700 hearts at 60 %, 301 at 50 %
  EXPECT_EQ(a.companyShareKrw, 57050 - 40040 - 7000);
  EXPECT_EQ(a.autoNotes, (std::vector<std::string>{"엔터로 지급 (E)", "P2P 사이트 후원 30,100원은 엔터피 없음"}));

  const SettlementRow& b = rowNamed(r, "B");
  EXPECT_EQ(b.shareKrw, 70105);
  EXPECT_EQ(b.p2pKrw, 100100);
  EXPECT_EQ(b.agencyFeeBaseKrw, 0);               // paid directly: no agency fee at all
  EXPECT_EQ(b.companyReceiptKrw, 70140 + 50050);  // P2P at min(70, 50)

  const SettlementRow& c = rowNamed(r, "C");
  EXPECT_EQ(c.p2pKrw, 5500);  // the unknown site counts, pdpop is marked normal
  EXPECT_EQ(c.agencyFeeBaseKrw, 50000);
  EXPECT_EQ(c.companyReceiptKrw, 30000 + 2750);

  EXPECT_EQ(r.summary.companyReceiptKrw, 72000 + 70140 + 67850);
  ASSERT_EQ(r.summary.codeGroups.size(), 1u);
  EXPECT_EQ(r.summary.codeGroups[0].receiptKrw, 70140);  // B's pool leaves its P2P hearts out

  const Recipient& e = recipientNamed(r, "E");
  ASSERT_EQ(e.agencyFeeParts.size(), 1u);
  EXPECT_EQ(e.agencyFeeParts[0].baseKrw, 120000);
  EXPECT_EQ(e.agencyFeeParts[0].p2pKrw, 35600);
  EXPECT_EQ(e.agencyFeeP2pKrw, 35600);
  EXPECT_EQ(e.agencyFeeKrw, 12000);
  EXPECT_EQ(e.transferKrw, 40040 + 27750 + 12000);
  EXPECT_EQ(e.autoNotes, (std::vector<std::string>{"소속 2명 합산", "P2P 사이트 후원 35,600원은 엔터피 없음"}));
  EXPECT_EQ(r.summary.profitKrw, 209990 - 137895 - 12000);

  ASSERT_TRUE(r.summary.p2p.has_value());
  const P2pSummary& p = *r.summary.p2p;
  EXPECT_TRUE(p.on);
  EXPECT_EQ(p.codePct, 50);
  EXPECT_EQ(p.units, 1357);
  EXPECT_EQ(p.krw, 135700);
  EXPECT_EQ(p.count, 4);
  EXPECT_EQ(p.sharePct, 38.1);  // 1,357 of 3,559 hearts
  EXPECT_EQ(p.agencyFeeSavedKrw, 15560 - 12000);
  std::vector<std::string> sites;
  for (const auto& line : p.sites) sites.push_back(line.site);
  EXPECT_EQ(sites, (std::vector<std::string>{"filecast", "ka", "smartfile", "pdpop", "unknownsite"}));
  EXPECT_FALSE(p.sites[1].p2p);
  EXPECT_EQ(p.sites[1].kind, "kakao");
  EXPECT_TRUE(p.sites[3].ruled);
  EXPECT_FALSE(p.sites[3].p2p);
  EXPECT_EQ(p.sites[4].kind, "unknown");
  EXPECT_EQ(p.unconfirmed, std::vector<std::string>{"unknownsite"});
}

// The same season under the other settings: what the company receives, the
// agency fee and whether the separation is in effect.
TEST(PayoutP2p, SettingsThatChangeTheMoney) {
  struct Case {
    const char* label;
    void (*change)(SeasonConfig&);
    std::int64_t receipt, receiptA, receiptB, agencyFee, saved;
    bool summaryShown, on;
    std::int64_t p2pKrwOfA;
  };
  const std::vector<Case> cases = {
      {"separated at 50 %", [](SeasonConfig&) {}, 209990, 57050, 120190, 12000, 3560, true, true, 30100},
      {"kept with the other donations", [](SeasonConfig& c) { c.p2pSeparate = false; }, 233570, 60060, 140210, 15560, 0, true, false, 30100},
      {"separated at the default 60 %", [](SeasonConfig& c) { c.p2pCodePct.reset(); }, 223560, 60060, 130200, 12000, 3560, true, true, 30100},
      // source rules leave the receipt to the net lines; only the fee exclusion stays
      {"separated with source rules",
       [](SeasonConfig& c) {
         c.sourceFees = {{"x", "기타", {"zzz"}, 10, 0, false}};
       },
       233570, 60060, 140210, 12000, 3560, true, true, 30100},
      {"net basis: no P2P handling", [](SeasonConfig& c) { c.shareBasis = ShareBasis::net; }, 213540, 60060, 120180, 15560, 0, false, false, 0},
      {"another platform: no P2P handling", [](SeasonConfig& c) { c.platform = PlatformId::soop; }, 233570, 60060, 140210, 15560, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    P2pSeason s = p2pSeason();
    c.change(s.config);
    SettlementResult r = computeSettlement(s.summary, s.rules, s.config);
    EXPECT_EQ(r.summary.companyReceiptKrw, c.receipt) << c.label;
    EXPECT_EQ(rowNamed(r, "A").companyReceiptKrw, c.receiptA) << c.label;
    EXPECT_EQ(rowNamed(r, "B").companyReceiptKrw, c.receiptB) << c.label;
    EXPECT_EQ(recipientNamed(r, "E").agencyFeeKrw, c.agencyFee) << c.label;
    EXPECT_EQ(rowNamed(r, "A").p2pKrw, c.p2pKrwOfA) << c.label;
    ASSERT_EQ(r.summary.p2p.has_value(), c.summaryShown) << c.label;
    if (c.summaryShown) {
      EXPECT_EQ(r.summary.p2p->on, c.on) << c.label;
      EXPECT_EQ(r.summary.p2p->agencyFeeSavedKrw, c.saved) << c.label;
    }
  }
}

// Site tallies of groups outside the table count, except the ownerless one
// when the ownerless group is in the table (its donors already counted).
TEST(PayoutP2p, GroupsOutsideTheTable) {
  GroupTotal unassigned = groupWithDonors("(미지정)", {donor("u@smartfile", 200)});
  unassigned.isUnassigned = true;
  DonationSummary summary = summaryOf({group("A", 1000), unassigned});
  SeasonConfig config = pandaConfig(60);
  config.p2pSeparate = true;
  config.p2pCodePct = 50;
  PayoutInputs inputs;
  inputs.revenueUnits = 1500;
  inputs.revenueByGroup.emplace();
  inputs.revenueByGroup->set("(미지정)", SourceTallies{});
  inputs.revenueByGroup->find("(미지정)")->set("", SourceTally{200, 0, 1});
  inputs.revenueByGroup->set("대표", SourceTallies{});
  inputs.revenueByGroup->find("대표")->set("", SourceTally{300, 0, 2});
  inputs.donorSitesByGroup.emplace();
  inputs.donorSitesByGroup->set("(미지정)", SiteTallies{});
  inputs.donorSitesByGroup->find("(미지정)")->set("smartfile", SiteTally{200, 1});
  inputs.donorSitesByGroup->set("대표", SiteTallies{});
  inputs.donorSitesByGroup->find("대표")->set("smartfile", SiteTally{50, 1});
  BjRules rules;
  rules.set("A", rateRule(50));
  SettlementResult r = computeSettlement(summary, rules, config, inputs);
  ASSERT_TRUE(r.summary.p2p.has_value());
  EXPECT_EQ(r.summary.p2p->units, 250);
  EXPECT_EQ(r.summary.p2p->sharePct, 16.7);
  // 1,250 hearts at 60 % and 250 P2P hearts at 50 %
  EXPECT_EQ(r.summary.companyReceiptKrw, 75000 + 12500);
  EXPECT_EQ(rowNamed(r, "(미지정)").companyReceiptKrw, 0 + 10000);
}

}  // namespace
}  // namespace moasem
