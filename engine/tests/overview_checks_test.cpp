/*
 * Checks the texts an operator reads around a settlement: the list of things to check, the
 * confirmation and baseline cards, the performer chips and the banners about imported files. The
 * settlement-based tests share one small season of four broadcasters, with or without a default
 * rate, and lay hand-made facts such as differences or a final record over it. The banner tests
 * need no settlement and build merged imports directly. Expected texts are compared in full for
 * the most part, so wording, number format and the order of items are all pinned down.
 */
#include <gtest/gtest.h>

#include "engine/overview/overview_checks.h"
#include "engine/overview/season_cards.h"
#include "engine/overview/verification_banners.h"
#include "payout_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

// A has its own 40% rate, while B, C and D depend on the default. Passing no default therefore
// leaves three people without a rate, and passing 50 gives all four some pay. Tax is off by
// default, so those who are paid also raise the tax check.
SettlementResult season(std::optional<double> defaultRate) {
  SeasonConfig config = pandaConfig(60);
  config.defaultRatePct = defaultRate;
  config.defaultTaxMode = TaxMode::none;
  BjRules rules;
  rules.set("A", rateRule(40));
  return computeSettlement(summaryOf({group("A", 1000), group("B", 500), group("C", 300), group("D", 100)}), rules, config);
}

std::vector<std::string> labels(const std::vector<OverviewCheckItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.label);
  return out;
}

TEST(OverviewChecks, OrderAndGroupedTaxChecks) {
  // With no default rate only A has pay, which is why the account and tax items further down name
  // A alone.
  SettlementResult result = season(std::nullopt);
  OverviewCheckInputs in;
  in.carryOver = CarryOverFacts{"", 3};
  in.payDate = PayDateNotice{"2일 뒤 …", NoticeTone::warn, true};
  in.exchangeCodeUnset = true;
  auto items = overviewChecks(result, result.checks, in);
  // Makes sure the range of four labels taken below stays inside the list.
  ASSERT_GE(items.size(), 5u);
  const std::vector<std::string> shown = labels(items);
  // Only the first four labels are compared in order; the items after them are looked up by label
  // or taken from the end.
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4),
            (std::vector<std::string>{"지난 시즌 값", "정산 예정일", "지급률 미정", "환전율 미정"}));
  EXPECT_EQ(items[0].text, "지난 정산의 지원금 · 공제 · 지출 3줄이 그대로 들어가 있어요. 새 시즌이면 비워 주세요.");
  EXPECT_EQ(items[2].text, "기본 지급률을 아직 정하지 않아 3명을 0%로 계산했어요");
  EXPECT_EQ(items[2].fixes.front().target, "rate");
  // A is paid without tax and without account: one missing-account item, one tax item for A alone.
  const auto missing = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.label == "계좌 없음"; });
  ASSERT_NE(missing, items.end());
  EXPECT_EQ(missing->name, "A");
  EXPECT_EQ(missing->fixes.front().kind, FixKind::openDetail);
  EXPECT_EQ(items.back().label, "세금 확인");
  EXPECT_EQ(items.back().name, "A");
  EXPECT_EQ(items.back().fixes.front().target, "tax");

  // Four paid without tax: one item naming the first three and the rest.
  SettlementResult all = season(50);
  // Both items stop at three names, but they place the remainder differently: the tax item adds it
  // to the name, while the missing-account item moves it into the text.
  auto grouped = overviewChecks(all, all.checks, {});
  const auto& tax = grouped.back();
  EXPECT_EQ(tax.label, "세금 확인");
  EXPECT_EQ(tax.name, "A, B, C 외 1");
  const auto account = std::find_if(grouped.begin(), grouped.end(), [](const auto& i) { return i.label == "계좌 없음"; });
  ASSERT_NE(account, grouped.end());
  EXPECT_EQ(account->name, "A, B, C");
  EXPECT_EQ(account->text, "외 1곳 · 계좌가 없어 은행 대량이체 파일에 빈 칸으로 들어가요");
}

TEST(OverviewChecks, ChangedAfterConfirmationNamesTheFirstTwo) {
  SettlementResult result = season(50);
  OverviewCheckInputs in;
  in.confirmed = true;
  // Each entry holds a name, the confirmed amount and the present amount. No confirmed amount
  // means a new transfer, and no present amount means one that dropped out. Two of the three are
  // spelled out and the third is counted as the rest.
  in.differences = {{"A", 40000, 45000}, {"B", std::nullopt, 25000}, {"엔터 · 별빛", 9000, std::nullopt}};
  // The settlement's own checks are passed as an empty list, so the change since confirmation can
  // be expected at the front.
  auto items = overviewChecks(result, {}, in);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().label, "확정 뒤 바뀜");
  EXPECT_EQ(items.front().text, "A 40,000원 → 45,000원 · B 새로 생김 25,000원 외 1곳 · 확정한 이체액과 달라요");
  EXPECT_EQ(items.front().fixes.front().kind, FixKind::finalizeSeason);
  // The dropped-out form is hidden behind the count in the item above, so it is tested directly.
  EXPECT_EQ(transferDifferenceText({"엔터 · 별빛", 9000, std::nullopt}), "엔터 · 별빛 빠짐 (확정 때 9,000원)");
}

TEST(OverviewCards, ConfirmationAndBaseline) {
  SettlementResult result = season(50);
  // A null final record means the season is still open, which gives the first-time wording.
  ConfirmationCard open = confirmationCard(result, "3월 시즌", nullptr, 0, nullptr, {}, "이 브라우저");
  EXPECT_EQ(open.text, "확정하면 지금 이체액을 이 브라우저에 남기고, 계산이 바뀌면 알려 드려요.");
  EXPECT_EQ(open.confirmLabel, "이 시즌 확정");

  SeasonFinal final;
  final.on = "2026-03-07";
  final.transferTotal = 123000;
  // The 2 is the number of transfers that changed since confirmation and reappears in the text.
  // The four transfers in the later message are the season's four broadcasters, each paid
  // directly.
  ConfirmationCard closed = confirmationCard(result, "3월 시즌", &final, 2, nullptr, {}, "이 PC");
  EXPECT_EQ(closed.right, "3/7 확정 · 이체 123,000원");
  EXPECT_EQ(closed.text, "확정한 뒤 이체액이 바뀐 곳이 2곳 있어요. 맞게 고친 것이면 다시 확정해 주세요.");
  EXPECT_EQ(closed.confirmLabel, "지금 값으로 다시 확정");
  EXPECT_EQ(closed.justConfirmed, "3월 시즌 확정했어요. 이제 이체 목록 4곳에 보내고 「이체 완료」를 눌러 주세요.");
  EXPECT_EQ(closed.clearQuestion, "3월 시즌 확정(3/7)을 지우면 확정 뒤 바뀐 이체를 더 비교하지 않아요");

  // The last argument tells whether profit may be shown; when it is false the sentence promises a
  // transfer difference only.
  EXPECT_EQ(baselineCard(nullptr, false, nullptr, true).text, "기준을 잡아 두면 조건을 바꿀 때 이익 · 이체 차액을 보여 드려요");
  EXPECT_EQ(baselineCard(nullptr, false, nullptr, false).text, "기준을 잡아 두면 조건을 바꿀 때 이체 차액을 보여 드려요");
  Baseline baseline;
  baseline.on = "2026-03-02";
  EXPECT_EQ(baselineCard(&baseline, true, nullptr, true).text, "기준 조건(3월 2일)과 같은 조건이에요");
  BaselineDelta delta;
  // Only the profit differs; the transfer total stays at its default and reads as unchanged.
  delta.profitKrw = -1500;
  BaselineCard differs = baselineCard(&baseline, false, &delta, true);
  EXPECT_EQ(differs.text, "기준 조건(3월 2일)과 다르게 계산 중이에요. 차이는 기준 조건 대비예요 · 회사 이익 −1,500원 · 이체 합계 변동 없음");
  EXPECT_TRUE(differs.canRevert);
}

// The import lists just A and B, yet the heading counts four people, so the settlement's rows
// count too. B appears in the performers, the excluded tally and the settlement but is counted
// once. Its 500 units at 100 won give the 50,000 won in the sentence.
TEST(OverviewCards, PerformerChips) {
  ImportResult import;
  import.performers = {Performer{"A", 1, 1000}, Performer { "B", 1, 500 }};
  import.excluded.set("B", PerformerTally{2, 500});
  SettlementResult result = season(50);
  PerformerChips chips = performerChips(import, result, {"B"}, 100);
  EXPECT_TRUE(chips.shown);
  EXPECT_EQ(chips.heading, "4명 중 1명 빼고 계산 중");
  EXPECT_EQ(chips.chips[1].tooltip, "B · 뺐어요. 누르면 다시 넣어요");
  EXPECT_EQ(chips.sentence,
            "이번 정산은 B(후원 50,000원) 빼고 계산해요. 매출 · 지급 · 이체 목록 · 엑셀 어디에도 넣지 않고, 확인 항목에 「뺀 출연자」로 남겨요.");
}

TEST(OverviewBanners, DuplicatesAndSummarySheets) {
  MergedImport merged;
  ImportedFile third;
  third.name = "3회차.csv";
  third.round = "3회차";
  ImportedFile middle;
  middle.name = "3회차_중간.csv";
  middle.round = "3회차";
  // Two donations with 15 units at 100 won make the 1,500 won shown, and the named file is the one
  // where they were counted.
  middle.duplicates = FileDuplicates{2, 15, "3회차_후원.csv", false, true};
  ImportedFile twice;
  twice.name = "4회차.csv";
  // Here the other file has this file's own name, and the expected wording is that the same file
  // was picked twice.
  twice.duplicates = FileDuplicates{1, 10, "4회차.csv", false, false};
  merged.files = {third, middle, twice};
  // Both findings are joined into one banner, and the first file, which has no duplicates, adds
  // nothing to it.
  EXPECT_EQ(
      verificationBanners(merged, 100),
      (std::vector<std::string>{"3회차: 2건 · 1,500원이 모두 「3회차_후원.csv」에 들어 있어요. 같은 방송을 중간에 받은 파일이라 그쪽에서 한 번만 "
                                "셌어요 / 같은 파일을 두 번 골랐어요. 이 파일의 1건 · 1,000원은 한 번만 셌어요"}));

  MergedImport sheets;
  ImportedFile a;
  a.name = "위플랩_3.xlsx";
  a.round = "3회차";
  a.summary = SummaryCheck{"요약", 4, 4, {}, {}, std::nullopt};
  // The copy keeps the matching summary check, so the two files agree and share one success
  // banner.
  ImportedFile b = a;
  b.name = "위플랩_4.xlsx";
  b.round = "4회차";
  sheets.files = {a, b};
  EXPECT_EQ(verificationBanners(sheets, 1), (std::vector<std::string>{"「요약」 시트와 BJ별 금액이 모두 맞아요 (3회차 4/4명 · 4회차 4/4명)"}));
  sheets.files[1].summary->sheet = "BJ별";
  // The amounts are the sheet's and the donation lines' for that name. One mismatch replaces the
  // success banner altogether, although the first file still matches.
  sheets.files[1].summary->mismatches = {{"별빛", 12000, 11000}};
  EXPECT_EQ(verificationBanners(sheets, 1), (std::vector<std::string>{"요약 시트와 다른 BJ 1명: 4회차 별빛 요약 12,000원 / 후원 줄 11,000원"}));
}

}  // namespace
}  // namespace moasem
