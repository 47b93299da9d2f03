/*
 * Checks the season table built from confirmed finals, and the operating profit worked out from
 * it. The finalOn and workspace helpers make the finals, seasonRows orders them and adds margins,
 * and its rows feed channelTotals or operatingProfit together with company costs. The day counts
 * rest on each season running from the day after the previous one in the same workspace, with only
 * the first needing a start date.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/operating_profit.h"
#include "engine/analysis/season_rows.h"

namespace moasem {
namespace {

// Without a profit the final has no summary at all, which stands for a season with no figures. The
// default receipt of 1,000,000 makes margins easy to read: a profit of 150,000 is 15.0 %, or 150
// tenths.
SeasonFinal finalOn(const char* season, const char* on, std::optional<std::int64_t> profit, std::int64_t receipt = 1'000'000) {
  SeasonFinal f;
  f.season = season;
  f.on = on;
  if (profit) {
    FinalSummary s;
    s.platform = "panda";
    s.revenueGrossKrw = receipt * 2;
    s.companyReceiptKrw = receipt;
    s.profitKrw = *profit;
    f.summary = s;
  }
  return f;
}

WorkspaceFinals workspace(const char* id, const char* name, std::vector<SeasonFinal> finals) {
  WorkspaceFinals ws{id, name, {}};
  for (SeasonFinal& f : finals) {
    // The key is built before f is moved from, as the move may empty its strings.
    std::string key = f.season + "|" + f.on;
    ws.finals.set(key, std::move(f));
  }
  return ws;
}

TEST(SeasonRows, MarginsRoundToOneDecimal) {
  struct Case {
    std::int64_t profit, receipt;
    std::optional<std::int64_t> tenths;
  };
  // Margins are in tenths of a percent. A receipt of zero or less has no margin, which differs
  // from a margin of 0.
  const std::vector<Case> cases = {
      {123'456, 1'000'000, 123},  // 12.3456 % → 12.3
      {1'235, 10'000, 124},       // 12.35 → 12.4 (half up)
      {-1'235, 10'000, -123},     // −12.35 → −12.3 (half towards +∞)
      {0, 10'000, 0},
      {5, 0, std::nullopt},
      {5, -3, std::nullopt},
  };
  for (const Case& k : cases) EXPECT_EQ(marginTenths(k.profit, k.receipt), k.tenths) << k.profit << "/" << k.receipt;
}

TEST(SeasonRows, OrderedByDateThenNameWithDeltasPerWorkspace) {
  // The finals go in out of order on purpose. Sorted as plain text, 시즌10 would come before 시즌9 on
  // their shared date.
  std::vector<SeasonRow> rows = seasonRows({
      workspace("a", "A팀",
                {finalOn("시즌10", "2026-06-30", 300'000), finalOn("시즌2", "2026-03-31", 100'000), finalOn("옛날", "2026-04-15", std::nullopt),
                 finalOn("시즌9", "2026-06-30", 150'000)}),
      workspace("b", "B팀", {finalOn("1기", "2026-05-01", 50'000)}),
  });
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].season, "시즌2");
  EXPECT_EQ(rows[1].season, "옛날");
  EXPECT_EQ(rows[2].season, "시즌9");  // same date: numeric order
  EXPECT_EQ(rows[3].season, "시즌10");
  EXPECT_EQ(rows[4].workspace, "B팀");
  EXPECT_EQ(rows[0].marginDeltaTenths, std::nullopt);
  EXPECT_EQ(rows[1].marginTenths, std::nullopt);
  EXPECT_EQ(rows[2].marginDeltaTenths, 50);  // 15.0 − 10.0, past the season without a summary
  EXPECT_EQ(rows[3].marginDeltaTenths, 150);
  EXPECT_EQ(rows[4].marginDeltaTenths, std::nullopt);  // another workspace starts over

  std::vector<ChannelTotal> channels = channelTotals(rows);
  ASSERT_EQ(channels.size(), 2u);
  // The season without a summary is not counted, so three receipts of 1,000,000 stand under the
  // 550,000 profit.
  EXPECT_EQ(channels[0].seasons, 3);
  EXPECT_EQ(channels[0].profitKrw, 550'000);
  EXPECT_EQ(channels[0].marginTenths, 183);  // 550,000 ÷ 3,000,000
  ChannelTotal all = companyTotal(channels);
  EXPECT_EQ(all.workspace, "회사 전체");
  EXPECT_EQ(all.channels, 2);
  EXPECT_EQ(all.seasons, 4);
  EXPECT_EQ(all.profitKrw, 600'000);
  // Worked out from the sums, 600,000 ÷ 4,000,000. Averaging the channel margins of 18.3 and 5.0
  // would give a different figure.
  EXPECT_EQ(all.marginTenths, 150);
}

TEST(SeasonRows, CompactAmountsOfTheChart) {
  struct Case {
    std::int64_t krw;
    const char* text;
  };
  // The unit is chosen before rounding: 99,995,000 is 9,999.5만 and becomes 10,000만, not 1억. A
  // whole 억 drops its decimal, and negative amounts use the real minus sign, not a hyphen.
  const std::vector<Case> cases = {
      {123'456'789, "1.2억"}, {200'000'000, "2억"}, {1'250'000'000, "12.5억"}, {99'995'000, "10,000만"},      {354'999, "35만"}, {10'000, "1만"},
      {9'999, "9,999원"},     {0, "0원"},           {-5'000, "\u22125,000원"}, {-150'000'000, "\u22121.5억"},
  };
  for (const Case& k : cases) EXPECT_EQ(compactWonText(k.krw), k.text) << k.krw;
}

TEST(OperatingProfit, ConsecutiveSeasonsCoverTheDaysBetween) {
  // The second season gets no start date and begins on April 1, so 90 and 91 days make 181.
  std::vector<SeasonRow> rows = seasonRows({workspace("a", "A", {finalOn("1", "2026-03-31", 1'000'000), finalOn("2", "2026-06-30", 2'000'000)})});
  CompanyCosts costs;
  costs.starts.set(seasonStartKey("a", "1"), "2026-01-01");
  costs.fixedMonthlyKrw = {1'000'000};
  // The flag marks monthly income, which is scaled by the covered time like the fixed costs:
  // 100,000 × 181 ÷ 30.4375 is 594,661. The other entry counts once as it stands.
  costs.income = {{100'000, true}, {50'000, false}};
  OperatingProfit p = operatingProfit(rows, costs);
  EXPECT_EQ(p.coveredDays, 181);
  EXPECT_EQ(p.monthsTenths, 59);
  EXPECT_EQ(p.monthlyFixedKrw, 1'000'000);
  EXPECT_EQ(p.fixedKrw, 5'946'612);  // 1,000,000 × 181 ÷ 30.4375
  EXPECT_EQ(p.incomeKrw, 594'661 + 50'000);
  EXPECT_EQ(p.profitKrw, 3'000'000);
  // Costs may exceed profit; this comes to −2,301,951 and is not cut off at zero.
  EXPECT_EQ(p.operatingKrw, 3'000'000 + 644'661 - 5'946'612);
  ASSERT_EQ(p.firstSeasons.size(), 1u);
  EXPECT_EQ(p.firstSeasons[0].start, "2026-01-01");
  EXPECT_TRUE(p.missing.empty());
}

TEST(OperatingProfit, AFirstSeasonWithoutAStartIsLeftOut) {
  std::vector<SeasonRow> rows = seasonRows({
      workspace("a", "A", {finalOn("1", "2026-03-31", 1'000'000), finalOn("2", "2026-06-30", 2'000'000)}),
      workspace("b", "B", {finalOn("봄", "2026-04-30", 700'000)}),
  });
  CompanyCosts costs;
  costs.fixedMonthlyKrw = {100'000};
  costs.starts.set(seasonStartKey("b", "봄"), "2026-05-01");  // after its confirmation: no start
  OperatingProfit p = operatingProfit(rows, costs);
  ASSERT_EQ(p.missing.size(), 2u);
  EXPECT_EQ(p.missing[0].season, "1");
  EXPECT_EQ(p.missing[1].season, "봄");
  EXPECT_EQ(p.profitKrw, 2'000'000);  // only the second season of A
  EXPECT_EQ(p.coveredDays, 91);       // 4-1 … 6-30
  // First seasons are listed even when their start is missing or refused, and a refused start
  // reads as empty.
  ASSERT_EQ(p.firstSeasons.size(), 2u);
  EXPECT_EQ(p.firstSeasons[1].start, "");
}

TEST(OperatingProfit, OverlappingChannelsCountTheirDaysOnce) {
  std::vector<SeasonRow> rows = seasonRows({
      workspace("a", "A", {finalOn("1", "2026-01-31", 10)}),
      workspace("b", "B", {finalOn("1", "2026-02-15", 20)}),
  });
  CompanyCosts costs;
  costs.starts.set(seasonStartKey("a", "1"), "2026-01-01");
  costs.starts.set(seasonStartKey("b", "1"), "2026-01-20");
  // B covers 27 days from January 20, of which 12 overlap with A's 31, so the union is 46 rather
  // than 58.
  EXPECT_EQ(operatingProfit(rows, costs).coveredDays, 46);   // 1-1 … 2-15
  costs.starts.set(seasonStartKey("b", "1"), "2026-02-01");  // touching
  EXPECT_EQ(operatingProfit(rows, costs).coveredDays, 46);
  // Setting the same key again replaces the start. B now covers only February 10 to 15, and the
  // nine days between belong to no season.
  costs.starts.set(seasonStartKey("b", "1"), "2026-02-10");  // a gap
  EXPECT_EQ(operatingProfit(rows, costs).coveredDays, 31 + 6);
}

TEST(OperatingProfit, StaffCostsJoinTheMonthlyFixedCost) {
  std::vector<SeasonRow> rows = seasonRows({workspace("a", "A", {finalOn("1", "2026-01-30", 0)})});
  CompanyCosts costs;
  costs.starts.set(seasonStartKey("a", "1"), "2026-01-01");
  // The freelance pay of 500,000 enters at face value and joins the 200,000 of fixed cost.
  costs.staff = {{PayKind::freelance, 500'000, 0, 0, 0}};
  costs.fixedMonthlyKrw = {200'000};
  OperatingProfit p = operatingProfit(rows, costs);
  EXPECT_EQ(p.staffMonthlyKrw, 500'000);
  EXPECT_EQ(p.monthlyFixedKrw, 700'000);
  EXPECT_EQ(p.monthsTenths, 10);  // 30 days ≈ 0.99 months
}

}  // namespace
}  // namespace moasem
