/*
 * Covers the record kept when a season is closed and what is later read from it. Closing turns a
 * computed settlement into a final stored under a pass key; lookups then pick the final of an
 * earlier season, and comparisons set its rows and transfers against current ones. Rows are
 * matched by name, transfers by recipient key, in which an agency carries a prefix. Most finals
 * are built by hand with few fields filled, so each test depends just on the values it sets.
 */
#include <gtest/gtest.h>

#include "engine/season/final_differences.h"
#include "engine/season/season_comparison.h"
#include "engine/season/season_finals.h"
#include "payout_test_fixtures.h"
#include "season_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

// Passing std::nullopt as the platform yields a final without a summary, the form that the
// platform fallback below needs. Rows and transfers start empty.
SeasonFinal finalOf(std::string season, std::string on, std::optional<std::string> platform = "panda") {
  SeasonFinal f;
  f.season = std::move(season);
  f.on = std::move(on);
  f.keyed = true;
  if (platform) {
    f.summary = FinalSummary{};
    f.summary->platform = *platform;
  }
  return f;
}

TEST(SeasonFinals, ClosingSnapshotsTheResult) {
  SeasonConfig config = pandaConfig(60);
  // The blanks are deliberate: the stored season name is expected trimmed, while the key is handed
  // to closeSeason separately.
  config.season = " 3월 시즌 ";
  config.agencies = {Agency{"별빛", 10.0, TaxMode::none, "신한 · 1 · 별빛", "", std::nullopt, std::nullopt}};
  BjRules rules;
  rules.set("A", rateRule(33.3, TaxMode::withholding33));
  BjRule b = rateRule(50);
  b.agency = "별빛";
  rules.set("B", b);
  GroupTotal unassigned = group("(미지정)", 50);
  unassigned.isUnassigned = true;
  SettlementResult result = computeSettlement(summaryOf({group("A", 1001), group("B", 200), unassigned}), rules, config);

  SeasonFinals finals = closeSeason({}, "3월 시즌", result, "2026-03-31");
  const SeasonFinal* f = currentFinal(finals, "3월 시즌");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->season, "3월 시즌");
  EXPECT_EQ(f->on, "2026-03-31");
  EXPECT_TRUE(f->keyed);
  EXPECT_EQ(f->rows.size(), 2u);  // the unassigned row is left out
  // The row keeps the net pay: 33334 before tax, less 1000 (3% of it, fraction dropped) and 100 (a
  // tenth of that), so 32234.
  EXPECT_EQ(*f->rows.find("A"), (FinalRow{33.3, TaxMode::withholding33, "A", 33334 - 1000 - 100}));
  EXPECT_EQ(f->rows.find("B")->payee, "별빛");
  EXPECT_EQ(f->transfers.size(), 2u);
  // The transfer is filed under the prefixed agency key, although B's row names the payee without
  // the prefix.
  EXPECT_TRUE(f->transfers.contains("엔터 · 별빛"));
  EXPECT_EQ(f->transferTotal, result.summary.netTransferTotal);
  ASSERT_TRUE(f->summary);
  EXPECT_EQ(f->summary->platform, "panda");
  EXPECT_EQ(f->summary->payoutKrw, result.summary.payoutPreTaxTotal);
  EXPECT_EQ(f->summary->bjCount, 2);
  // Guards against a false alarm: a final compared with the very recipients it was made from must
  // show no change.
  EXPECT_FALSE(changedSinceClose(*f, result.recipients));

  EXPECT_EQ(currentFinal(reopenSeason(finals, "3월 시즌"), "3월 시즌"), nullptr);
}

TEST(SeasonFinals, LastFinalPicksTheLastSeasonAndItsWidestPass) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, SeasonFinal>> finals;
    std::string current;
    std::string expectedKey;  // "" for none
  };
  // The choice runs in two stages. First the season: the current one is skipped, the latest close
  // date wins, and a tie goes to the larger name with its number compared as a number, so 10월
  // beats 2월 although plain text order says otherwise. Then the pass within that season: the whole
  // season beats single rounds, then wider coverage wins, then the later close. One round plus 3
  // unnamed files counts as 4 and beats 2 rounds, even though it was closed earlier.
  const std::vector<Case> cases = {
      {"the whole-season final beats a one-round pass",
       {{"3월 시즌 · 1회차", finalOf("3월 시즌", "2026-04-02")}, {"3월 시즌", finalOf("3월 시즌", "2026-04-01")}},
       "4월 시즌",
       "3월 시즌"},
      {"more rounds covered wins, unnamed files counted",
       {{"3월 시즌 · 1회차 · 2회차", finalOf("3월 시즌", "2026-04-01")},
        {"3월 시즌 · 1회차 · 회차 없는 파일 3개", finalOf("3월 시즌", "2026-03-20")}},
       "4월 시즌",
       "3월 시즌 · 1회차 · 회차 없는 파일 3개"},
      {"equal coverage: the later close",
       {{"3월 시즌 · 1회차", finalOf("3월 시즌", "2026-04-01")}, {"3월 시즌 · 2회차", finalOf("3월 시즌", "2026-04-05")}},
       "4월 시즌",
       "3월 시즌 · 2회차"},
      {"the season closed last decides",
       {{"2월 시즌", finalOf("2월 시즌", "2026-03-01")}, {"1월 시즌", finalOf("1월 시즌", "2026-03-05")}},
       "4월 시즌",
       "1월 시즌"},
      {"same close date: the larger season name",
       {{"2월 시즌", finalOf("2월 시즌", "2026-03-01")}, {"10월 시즌", finalOf("10월 시즌", "2026-03-01")}},
       "4월 시즌",
       "10월 시즌"},
      {"the current season is never the last one",
       {{"4월 시즌", finalOf("4월 시즌", "2026-05-01")}, {"3월 시즌", finalOf("3월 시즌", "2026-04-01")}},
       "4월 시즌",
       "3월 시즌"},
      {"a blank current season reads 이번 시즌", {{"이번 시즌", finalOf("이번 시즌", "2026-05-01")}}, " ", ""},
  };
  for (const auto& c : cases) {
    SeasonFinals finals;
    for (const auto& [key, f] : c.finals) finals.set(key, f);
    const SeasonFinal* found = lastFinal(finals, c.current);
    std::string key;
    // The key is recovered by address, which works because lastFinal points into this container. A
    // loop that copied the entries would find no match and leave the key empty, which here means
    // no final.
    for (const auto& [k, f] : finals)
      if (&f == found) key = k;
    EXPECT_EQ(key, c.expectedKey) << c.label;
  }
}

TEST(SeasonFinals, ComparisonUsesTheSamePlatformElseFinalsWithoutSummary) {
  SeasonFinals finals;
  finals.set("2월", finalOf("2월", "2026-03-01", "panda"));
  finals.set("3월", finalOf("3월", "2026-04-01", "youtube"));
  finals.set("1월", finalOf("1월", "2026-02-01", std::nullopt));
  // The March final is more recent but belongs to another platform, so February is chosen. For
  // soop no platform matches, and the lookup falls back to the final that has no summary. The last
  // line shows that lastFinal ignores the platform.
  EXPECT_EQ(comparisonFinal(finals, "4월", "panda")->season, "2월");
  EXPECT_EQ(comparisonFinal(finals, "4월", "youtube")->season, "3월");
  EXPECT_EQ(comparisonFinal(finals, "4월", "soop")->season, "1월");
  EXPECT_EQ(lastFinal(finals, "4월")->season, "3월");
}

TEST(SeasonFinals, TransferDifferences) {
  SeasonFinal keyed = finalOf("3월", "d");
  keyed.transfers.set("가", 100);
  keyed.transfers.set("엔터 · 별빛", 500);
  keyed.transfers.set("나", 70);
  // 가 is unchanged and drops out. 나 has no counterpart now, 다 had none then, and the agency moved
  // from 500 to 550; a missing side is std::nullopt rather than 0.
  std::vector<Recipient> now = {person("가", 100), agency("별빛", 550), person("다", 30)};
  EXPECT_EQ(transferDifferences(keyed, now),
            (std::vector<TransferDifference>{{"나", 70, std::nullopt}, {"다", std::nullopt, 30}, {"엔터 · 별빛", 500, 550}}));
  EXPECT_TRUE(changedSinceClose(keyed, now));

  // A final from before recipient keys: the agency's bare entry is its own
  // when nobody of that name is paid personally now.
  SeasonFinal old = finalOf("3월", "d");
  old.keyed = false;
  old.transfers.set("별빛", 550);
  EXPECT_TRUE(transferDifferences(old, {agency("별빛", 550)}).empty());
  // A person of the same name takes away the agency's claim to the bare entry, so both recipients
  // now differ from the final.
  EXPECT_EQ(transferDifferences(old, {agency("별빛", 550), person("별빛", 10)}).size(), 2u);
}

TEST(SeasonFinals, ChangeLog) {
  SeasonFinal f = finalOf("3월", "d");
  f.rows.set("가", FinalRow{30, TaxMode::none, "가", 1});
  f.rows.set("나", FinalRow{40, TaxMode::withholding33, "별빛", 1});
  f.rows.set("다", FinalRow{40, TaxMode::vat10, "다", 1});
  auto rowOf = [](std::string name, double rate, TaxMode mode, std::string payee) {
    SettlementRow r;
    r.name = std::move(name);
    r.ratePct = rate;
    r.taxMode = mode;
    r.payee = std::move(payee);
    return r;
  };
  // A payee equal to the row's own name is worded as 개인. 가 differs in rate, payee and tax, which
  // are joined in that order; 나 differs in payee alone. 다 is unchanged and 새 has no row in the
  // final, so neither is logged.
  std::vector<SettlementRow> rows = {rowOf("가", 35.5, TaxMode::withholding33, "별빛"), rowOf("나", 40, TaxMode::withholding33, "나"),
                                     rowOf("다", 40, TaxMode::vat10, "다"), rowOf("새", 50, TaxMode::none, "새")};
  EXPECT_EQ(changeLog(f, rows), (std::vector<ChangeLogEntry>{{"가", "지급률 30% → 35.5% · 받는 곳 개인 → 별빛 · 세금 세금 없음 → 3.3% 원천징수"},
                                                             {"나", "받는 곳 별빛 → 개인"}}));
}

TEST(SeasonFinals, ComparisonWithLastSeason) {
  SeasonFinal f = finalOf("3월", "d");
  f.rows.set("가", FinalRow{30, TaxMode::none, "가", 1000});
  f.rows.set("나", FinalRow{30, TaxMode::none, "나", 5000});
  f.rows.set("다", FinalRow{30, TaxMode::none, "다", 0});
  f.rows.set("라", FinalRow{30, TaxMode::none, "라", 2000});
  auto rowOf = [](std::string name, std::int64_t netPay, bool unassigned = false) {
    SettlementRow r;
    r.name = std::move(name);
    r.netPay = netPay;
    r.ratePct = 35;
    r.isUnassigned = unassigned;
    return r;
  };
  // Two rows must vanish from the comparison: 다, which is 0 on both sides, and the unassigned row,
  // whose 9000 would otherwise sort first.
  std::vector<SettlementRow> rows = {rowOf("가", 1500), rowOf("나", 1000), rowOf("다", 0), rowOf("마", 3000), rowOf("(미지정)", 9000, true),
                                     rowOf("바", 500)};
  SeasonComparison c = compareWithFinal(f, rows);
  std::vector<std::string> order;
  for (const auto& r : c.rows) order.push_back(r.name);
  // |diff| or |after| or |before|, largest first: 나 4000, 마 3000, 라 2000, 가 500 and 바 500 by name.
  EXPECT_EQ(order, (std::vector<std::string>{"나", "마", "라", "가", "바"}));
  EXPECT_EQ(c.rows[0], (SeasonCompareRow{"나", 5000, 1000, -4000, 30.0, 35.0}));
  EXPECT_EQ(c.rows[2], (SeasonCompareRow{"라", 2000, std::nullopt, std::nullopt, 30.0, std::nullopt}));
  EXPECT_EQ(c.up, 1);
  EXPECT_EQ(c.down, 1);
  EXPECT_EQ(c.added, 2);
  EXPECT_EQ(c.gone, 1);
  // The total takes in just the names present on both sides: 가 gained 500 and 나 lost 4000, giving
  // -3500. The added 마 and 바 and the departed 라 are counted but have no difference to sum.
  EXPECT_EQ(c.diffTotal, 500 - 4000);
}

TEST(SeasonFinals, CompareWithLastSeasonOfThePlatform) {
  SeasonFinals finals;
  SeasonFinal march = finalOf("3월", "2026-04-01", "panda");
  march.rows.set("가", FinalRow{30, TaxMode::none, "가", 1000});
  finals.set("3월", march);
  SettlementResult result;
  result.config.season = "4월";
  result.config.platform = PlatformId::panda;
  SettlementRow row;
  row.name = "가";
  row.netPay = 1200;
  result.rows = {row};
  auto c = compareWithLastSeason(finals, result);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->season, "3월");
  EXPECT_EQ(c->diffTotal, 200);
  // The stored final has a summary naming another platform, so it does not qualify as the fallback
  // either.
  result.config.platform = PlatformId::youtube;
  EXPECT_FALSE(compareWithLastSeason(finals, result));
  result.config.platform = PlatformId::panda;
  // The season being settled must not be compared with its own final, even on the matching
  // platform.
  result.config.season = "3월";
  EXPECT_FALSE(compareWithLastSeason(finals, result));
}

}  // namespace
}  // namespace moasem
