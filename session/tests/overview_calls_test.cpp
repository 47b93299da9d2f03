// The overview's operations: the answer fits its record, confirming the
// season and then changing a rate shows "확정 뒤 바뀜", the baseline card
// follows the conditions, and the pay date becomes a check two days ahead.
#include <gtest/gtest.h>
#include "session/tests/session_test_support.h"

namespace moasem::session {
namespace {

using namespace test_support;

// 1,500 hearts in all, worth 150,000 won at the panda platform's 100 won a heart.
const std::string kRound =
    "후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타\n"
    "2026-03-01 20:00:00,fan1(하나),1000,별빛,1000,0,\n"
    "2026-03-01 20:01:00,fan2(둘),500,달빛,500,0,\n";

// The amounts the tests share: the company receives 60 % of 150,000, which is 90,000. The
// broadcasters get half of 100,000 and half of 50,000, together 75,000.
class OverviewCalls : public SessionTest {
 protected:
  void SetUp() override {
    openSessionOn("2026-03-15");
    call("choosePlatform", R"({"platform":"panda"})");
    call("acceptFiles", R"({"files":[{"name":"3회차.csv"}]})", {bytesOf(kRound)});
    call("changePayoutState", R"({"config":{"season":"3월 시즌","companyNetPct":60,"defaultRatePct":50}})");
  }
  // Copies the labels out in the order of the checks, so that a test can ask for one without
  // knowing its position.
  std::vector<std::string> checkLabels(const Json& overview) {
    std::vector<std::string> out;
    for (const auto& c : overview["checks"]) out.push_back(c["label"].get<std::string>());
    return out;
  }
};

TEST_F(OverviewCalls, TheAnswerFitsAndTheMoneyIsTheSummary) {
  Json overview = call("overview", R"({"view":"won"})");
  expectFits(overview, "OverviewAnswer");
  // The overview gives formatted texts and the settlement gives numbers; the test reads both so
  // that the two cannot drift apart.
  Json summary = call("settle")["result"]["summary"];
  EXPECT_EQ(overview["money"]["figures"][0]["value"], "150,000원");
  EXPECT_EQ(summary["revenueGrossKrw"], 150000);
  EXPECT_EQ(overview["money"]["headline"], "15,000원");  // 90,000 received − 75,000 paid
  EXPECT_EQ(overview["broadcasters"]["lines"].size(), 2u);
  EXPECT_EQ(overview["baseline"]["text"], "기준을 잡아 두면 조건을 바꿀 때 이익 · 이체 차액을 보여 드려요");
  EXPECT_EQ(call("overview", R"({"view":"unit"})")["view"], "unit");
  // The totals cover just the names asked for: 별빛 alone, at half of 100,000.
  EXPECT_EQ(call("overviewTotals", R"({"names":["별빛"]})")["netSum"], "50,000원");
}

TEST_F(OverviewCalls, ConfirmingThenChangingARate) {
  Json confirmed = call("finalizeSeason");
  expectFits(confirmed, "SettlementAnswer");
  Json overview = call("overview");
  // The confirmation day is the session's pinned today, and the amount is the 75,000 held at that
  // moment.
  EXPECT_EQ(overview["confirmation"]["right"], "3/15 확정 · 이체 75,000원");
  // 60 % of 100,000 makes 60,000 where 50,000 was confirmed. The confirmation is not dropped by
  // the change; it is what the check compares with.
  call("changePayoutState", R"({"rules":{"별빛":{"ratePct":60}}})");
  overview = call("overview");
  // Asserted because the next lines read element 0, which also fixes that this check comes first.
  ASSERT_FALSE(overview["checks"].empty());
  EXPECT_EQ(overview["checks"][0]["label"], "확정 뒤 바뀜");
  EXPECT_EQ(overview["checks"][0]["text"], "별빛 50,000원 → 60,000원 · 확정한 이체액과 달라요");
  EXPECT_EQ(overview["confirmation"]["confirmLabel"], "지금 값으로 다시 확정");
  // Clearing takes away the confirmation itself, while the changed rate stays in the state.
  call("clearFinal");
  EXPECT_TRUE(call("overview")["confirmation"]["confirmed"] == false);
}

TEST_F(OverviewCalls, TheBaselineFollowsTheConditions) {
  // Records the present conditions, at a default rate of 50 %, under the session's day.
  call("setBaselineNow");
  EXPECT_EQ(call("overview")["baseline"]["text"], "기준 조건(3월 15일)과 같은 조건이에요");
  call("changePayoutState", R"({"config":{"defaultRatePct":40}})");
  Json overview = call("overview");
  // At 40 % the payouts are 40,000 + 20,000 = 60,000, which is 15,000 less than the baseline's
  // 75,000. The company keeps that amount, so its profit rises from 15,000 to 30,000.
  EXPECT_EQ(overview["baseline"]["text"],
            "기준 조건(3월 15일)과 다르게 계산 중이에요. 차이는 기준 조건 대비예요 · 회사 이익 +15,000원 · 이체 합계 −15,000원");
  EXPECT_EQ(overview["money"]["headlineDelta"], "기준 대비 +15,000원");
  // Reverting goes back to the baseline's conditions and keeps the baseline, so it can still be
  // cleared. Clearing then removes it, and one can be set again.
  call("revertBaseline");
  EXPECT_EQ(call("overview")["baseline"]["canClear"], true);
  call("clearBaseline");
  EXPECT_EQ(call("overview")["baseline"]["canSet"], true);
}

TEST_F(OverviewCalls, APayDateTwoDaysAheadIsACheckThreeIsNot) {
  // Counted from 15 March, the 17th is two days ahead and the 18th three. The pair pins the edge
  // of the window from both sides.
  call("changePayoutState", R"({"config":{"payDate":"2026-03-17"}})");
  auto labels = checkLabels(call("overview"));
  EXPECT_NE(std::find(labels.begin(), labels.end(), "정산 예정일"), labels.end());
  call("changePayoutState", R"({"config":{"payDate":"2026-03-18"}})");
  Json overview = call("overview");
  labels = checkLabels(overview);
  EXPECT_EQ(std::find(labels.begin(), labels.end(), "정산 예정일"), labels.end());
  // Outside the window the card still announces the payment; it is just no longer listed among the
  // checks.
  EXPECT_EQ(overview["payDate"]["text"], "3일 뒤 75,000원을 보낼 예정이에요");
  EXPECT_EQ(overview["payDate"]["right"], "3월 18일 (수)");
}

}  // namespace
}  // namespace moasem::session
