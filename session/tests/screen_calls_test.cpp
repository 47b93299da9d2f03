// The settlement screen's operations: answers fit their declared records,
// the platform switch keeps each platform's settings apart, the leftover
// lines are noticed only when the file names another season, and amounts
// the screen shows in won are units at the unit price.
#include <gtest/gtest.h>
#include "session/tests/session_test_support.h"

namespace moasem::session {
namespace {

using namespace test_support;

// 1,507 hearts in three lines. The last line, of 7, belongs to nobody and feeds the unassigned
// amounts.
const std::string kRound =
    "후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타\n"
    "2026-03-01 20:00:00,fan1(하나),1000,별빛,1000,0,\n"
    "2026-03-01 20:01:00,fan2(둘),500,달빛,500,0,\n"
    "2026-03-01 20:03:00,fan3(셋),7,(미지정),7,0,\n";

class ScreenCalls : public SessionTest {
 protected:
  // Just the session is opened; each test chooses its own platform, since that choice is what
  // several of them are about.
  void SetUp() override { openSessionOn("2026-03-15"); }
};

TEST_F(ScreenCalls, PresetsAreTheFourPlatformsInOrder) {
  // The presets are asked for on session 0 because they belong to no session.
  Json answer = parseJsonOrDiscard(engine.call(0, "platformPresets", "{}", {}).json);
  expectFits(answer, "PlatformPresets");
  ASSERT_EQ(answer["presets"].size(), 4u);
  EXPECT_EQ(answer["presets"][0]["label"], "팬더티비");
  EXPECT_EQ(answer["presets"][1]["sourceFees"].size(), 3u);
}

TEST_F(ScreenCalls, EachPlatformKeepsItsOwnSettings) {
  Json youtube = call("choosePlatform", R"({"platform":"youtube"})");
  expectFits(youtube, "PlatformAnswer");
  EXPECT_TRUE(youtube["changed"]);
  // Sets 55 while youtube is active. Panda must then come up with an empty rate, and going back
  // must bring the 55 again.
  call("changePayoutState", R"({"config":{"defaultRatePct":55}})");
  Json panda = call("choosePlatform", R"({"platform":"panda"})");
  // The state travels as a text inside the answer, so it is parsed a second time.
  Json pandaState = parseJsonOrDiscard(panda["state"].get<std::string>());
  EXPECT_EQ(pandaState["config"]["unitKrw"], 100);
  EXPECT_TRUE(pandaState["config"]["defaultRatePct"].is_null());
  Json back = parseJsonOrDiscard(call("choosePlatform", R"({"platform":"youtube"})")["state"].get<std::string>());
  EXPECT_EQ(back["config"]["defaultRatePct"], 55);
  // Choosing the platform that is already active is accepted and reported as no change.
  EXPECT_FALSE(call("choosePlatform", R"({"platform":"youtube"})")["changed"]);
}

TEST_F(ScreenCalls, FactsAndCardsShowUnitsInWon) {
  call("choosePlatform", R"({"platform":"panda"})");
  // Two equal files under one name; the repeat is told on the second file's card.
  Json imported = call("acceptFiles", R"({"files":[{"name":"3회차.csv"},{"name":"3회차.csv"}]})", {bytesOf(kRound), bytesOf(kRound)});
  // The same file twice: its 3 lines of 1,507 hearts are counted once, shown at 100 won a heart.
  EXPECT_EQ(imported["cards"]["files"][1][1], "같은 파일을 두 번 골랐어요. 이 파일의 3건 · 150,700원은 한 번만 셌어요");
  Json facts = call("screenFacts");
  expectFits(facts, "ScreenFacts");
  EXPECT_EQ(facts["displayUnitKrw"], 100);
  ASSERT_EQ(facts["unassignedWon"].size(), 1u);
  // The ownerless 7 hearts at 100 won make 700.
  EXPECT_EQ(facts["unassignedWon"][0]["krw"], 700);
  EXPECT_EQ(facts["sources"][0]["krw"], 150700);
  // No deduction has been set for this source, so there is no rule to point to.
  EXPECT_TRUE(facts["sources"][0]["ruleIndex"].is_null());
}

TEST_F(ScreenCalls, LeftoverLinesAreNoticedOnlyForAnotherSeason) {
  call("choosePlatform", R"({"platform":"panda"})");
  // The named season gets one extra payment line. This is the leftover that must not slip
  // unnoticed into the next season.
  call("changePayoutState", R"({"config":{"season":"봄 시즌"},"rules":{"별빛":{"supports":[{"label":"교통","amount":1000}]}}})");
  call("acceptFiles", R"({"files":[{"name":"1회차_후원내역.csv"},{"name":"2회차_후원내역.csv"}]})", {bytesOf(kRound), bytesOf(kRound)});
  // Round files name no season: nothing says the named season ended.
  EXPECT_TRUE(call("carryOver")["carryOver"].is_null());
  // The date in this name places the file in April 2026, which differs from 봄 시즌, so the notice
  // appears.
  call("acceptFiles", R"({"files":[{"name":"정산_20260401.csv"}]})", {bytesOf(kRound)});
  Json carry = call("carryOver");
  expectFits(carry, "CarryOverAnswer");
  EXPECT_EQ(carry["carryOver"]["lines"], 1);
  EXPECT_EQ(carry["carryOver"]["fileSeason"], "2026년 4월 시즌");
  // Clearing takes the season from the file and empties the extra lines, but the rule for 별빛
  // stays. With the seasons equal, the notice is gone.
  Json cleared = call("clearForNewSeason");
  Json state = parseJsonOrDiscard(cleared["state"].get<std::string>());
  EXPECT_EQ(state["config"]["season"], "2026년 4월 시즌");
  EXPECT_EQ(state["rules"]["별빛"]["supports"].size(), 0u);
  EXPECT_TRUE(call("carryOver")["carryOver"].is_null());
}

TEST_F(ScreenCalls, OneSourceDeductionAndTheDefaultRate) {
  call("choosePlatform", R"({"platform":"panda"})");
  call("acceptFiles", R"({"files":[{"name":"정산.csv"}]})", {bytesOf(kRound)});
  call("changePayoutState", R"({"set":{"enabled":true},"config":{"defaultRatePct":50},"rules":{"별빛":{"ratePct":70}}})");
  // Applying the default removes the broadcaster's own 70 and does not write 50 in its place, so a
  // later change of the default rate will reach this broadcaster too.
  Json rated = call("applyDefaultRate", R"({"names":["별빛"]})");
  Json state = parseJsonOrDiscard(rated["state"].get<std::string>());
  EXPECT_TRUE(state["rules"]["별빛"]["ratePct"].is_null());
  // Adds a single deduction rule. The facts then give its index, 0, where they gave null before a
  // rule was set.
  Json fee = call("setSourceDeduction", R"({"source":"","pct":15})");
  state = parseJsonOrDiscard(fee["state"].get<std::string>());
  ASSERT_EQ(state["config"]["sourceFees"].size(), 1u);
  EXPECT_EQ(state["config"]["sourceFees"][0]["deductPct"], 15);
  EXPECT_EQ(call("screenFacts")["sources"][0]["ruleIndex"], 0);
}

}  // namespace
}  // namespace moasem::session
