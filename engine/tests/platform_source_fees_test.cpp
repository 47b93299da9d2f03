#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform_choice.h"
#include "engine/platform/source_fees.h"
#include "engine/platform/source_listing.h"

namespace moasem {
namespace {

std::vector<SourceFee> youtubeFees() { return findPreset(PlatformId::youtube)->sourceFees; }

std::optional<std::string> ruleIdFor(const std::vector<SourceFee>& fees, const char* source) {
  auto i = findFeeRule(fees, source);
  if (!i) return std::nullopt;
  return fees[*i].id;
}

TEST(PlatformSourceFees, FindsTheRuleOfASource) {
  std::vector<SourceFee> withExact = youtubeFees();
  withExact.push_back({"src-투네이션", "투네이션", {"투네이션"}, 15, 0, true});
  std::vector<SourceFee> noCatchAll = youtubeFees();
  noCatchAll.pop_back();
  std::vector<SourceFee> emptyExact = youtubeFees();
  emptyExact.push_back({"src-none", "출처 없음", {""}, 5, 0, true});

  struct Case {
    const std::vector<SourceFee>* fees;
    const char* source;
    std::optional<std::string> ruleId;
  };
  const std::vector<SourceFee> yt = youtubeFees();
  const std::vector<Case> cases = {
      {&yt, "계좌입금", "account"},
      {&yt, "투네이션", "platform"},
      {&yt, "Funnation 후원", "funnation"},
      {&yt, "BANK transfer", "account"},
      {&yt, "계 좌", "account"},     // white space ignored
      {&yt, "ＢＡＮＫ", "account"},  // NFKC folds full-width letters
      {&yt, "", "platform"},
      {&noCatchAll, "투네이션", std::nullopt},
      {&noCatchAll, "", std::nullopt},
      // an exact rule wins even when placed after a rule that also matches
      {&withExact, "투네이션", "src-투네이션"},
      {&withExact, "투네이션 응원", "platform"},
      {&emptyExact, "", "src-none"},
  };
  for (const auto& c : cases) EXPECT_EQ(ruleIdFor(*c.fees, c.source), c.ruleId) << c.source;
}

TEST(PlatformSourceFees, SettingASourceWithTwoKeywordsInsertsAnExactRule) {
  auto fees = setSourceDeduction(youtubeFees(), "펀네이션", 15);
  ASSERT_EQ(fees.size(), 4u);
  EXPECT_EQ(fees[1], (SourceFee{"src-펀네이션", "펀네이션", {"펀네이션"}, 15, 0, true}));
  EXPECT_EQ(fees[2], youtubeFees()[1]);  // the funnation rule itself is untouched
  EXPECT_EQ(ruleIdFor(fees, "펀네이션"), "src-펀네이션");

  // Setting it again changes the new rule in place.
  fees = setSourceDeduction(fees, " 펀네이션 ", 12);
  ASSERT_EQ(fees.size(), 4u);
  EXPECT_EQ(fees[1].deductPct, 12);
}

TEST(PlatformSourceFees, NewRulePlacementAndPerCountCopy) {
  auto fees = youtubeFees();
  fees[2].perCountKrw = 30;
  // caught only by the catch-all: inserted right before it, per-count copied
  auto a = setSourceDeduction(fees, "투네이션", 25);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[2].id, "src-투네이션");
  EXPECT_EQ(a[2].perCountKrw, 30);
  EXPECT_EQ(a[3].id, "platform");

  // no rule catches it: appended with 0 won per donation
  fees.pop_back();
  auto b = setSourceDeduction(fees, "Toonation", 200);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[2], (SourceFee{"src-toonation", "Toonation", {"Toonation"}, 100, 0, true}));

  // the empty source gets its own exact rule
  auto c = setSourceDeduction(youtubeFees(), "  ", 7);
  EXPECT_EQ(c[2], (SourceFee{"src-none", "출처 없음", {""}, 7, 0, true}));
  EXPECT_EQ(ruleIdFor(c, ""), "src-none");

  // a rule whose single keyword is the source takes the value
  auto d = setSourceDeduction({{"x", "X", {"Super Chat"}, 1, 0, false}}, "superchat", 9);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].deductPct, 9);
}

TEST(PlatformSourceListing, SortsByUnitsThenSourceWithTheirRule) {
  OrderedMap<std::string, SourceTally> totals;
  totals["투네이션"] = {5000, 0, 3};
  totals["계좌입금"] = {9000, 0, 2};
  totals["펀네이션"] = {5000, 0, 1};
  auto list = listSourcesWithRules(totals, youtubeFees());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].source, "계좌입금");
  EXPECT_EQ(list[0].ruleIndex, 0u);
  EXPECT_EQ(list[1].source, "투네이션");
  EXPECT_EQ(list[1].ruleIndex, 2u);
  EXPECT_EQ(list[2].source, "펀네이션");
  EXPECT_EQ(list[2].count, 1);
  EXPECT_EQ(list[2].ruleIndex, 1u);
}

}  // namespace
}  // namespace moasem
