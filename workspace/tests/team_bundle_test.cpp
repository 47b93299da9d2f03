/*
 * Splits a stored workspace bundle into a team text and an owner text, and merges the two back.
 * Expenses, final summaries and the company record go to the owner text, while everything else,
 * including transfers and memory, stays in the team text. The fixtures fill a workspace with such
 * values, and the tests check that none of them leaks, that merging restores the exact original
 * text, and that staff can work without the owner part. Later tests cover team edits made between
 * split and merge, and damaged owner texts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/user_error.h"
#include "workspace/records/payout_state.h"
#include "workspace/records/team_bundle.h"
#include "workspace/records/workspace_bundle.h"

namespace moasem {
namespace {

// Only the profit varies, so that a test can search the team text for its digits.
FinalSummary summaryOf(std::int64_t profit) {
  FinalSummary s;
  s.platform = "panda";
  s.revenueGrossKrw = 1'000'000;
  s.expenseKrw = 120'000;
  s.profitKrw = profit;
  s.bjCount = 2;
  return s;
}

// Every owner-only value a workspace can hold: its expenses, a parked
// platform's expenses, the baseline's expenses and a final's summary.
PayoutState ownerHeavyState() {
  PayoutState s;
  s.enabled = true;
  s.config.season = "3월";
  s.config.expenses = {{"스튜디오 월세", 500'000}, {"장비", 80'000}};
  s.profiles["youtube"].config.platform = PlatformId::youtube;
  s.profiles["youtube"].config.expenses = {{"편집자", 300'000}};
  // This profile has no expenses, and the "1월" final below has no summary. They show that the
  // owner text records only what was really removed: one profile and one summary, although the
  // state holds two of each.
  s.profiles["soop"].config.platform = PlatformId::soop;
  s.profiles["soop"].config.season = "비어 있는 지출";
  Baseline baseline;
  baseline.on = "2026-03-01";
  baseline.config.expenses = {{"기준 지출", 10'000}};
  s.baseline = baseline;
  SeasonFinal closed;
  closed.season = "2월";
  closed.on = "2026-03-02";
  closed.transferTotal = 900'000;
  closed.summary = summaryOf(330'000);
  s.finals["2월"] = closed;
  SeasonFinal bare;
  bare.season = "1월";
  bare.on = "2026-02-01";
  s.finals["1월"] = bare;
  return s;
}

WorkspaceBundle storeOf(bool company, bool memory) {
  WorkspaceBundle b;
  b.active = "a";
  b.list = {{"a", "본점"}, {"b", "2호점"}};
  // A bundle holds each state as text, so changing one means decoding it, editing the copy and
  // encoding it again.
  b.states["a"] = payoutStateToText(ownerHeavyState());
  PayoutState plain;
  // Workspace `b` has nothing for the owner alone and must get no entry in the owner text.
  plain.config.season = "지출 없음";
  b.states["b"] = payoutStateToText(plain);
  if (company) {
    CompanyRecord record;
    record.fixed = {{"f1", "사무실", 700'000}};
    b.company = record;
  }
  if (memory) b.memory = {{"m1", "정산일은 매달 10일", ""}};
  return b;
}

// The refusal table calls this while it is being built, so each row already holds the message it
// got. An empty string means that nothing was thrown.
std::string errorOf(auto&& run) {
  try {
    run();
  } catch (const UserError& e) {
    return e.what();
  }
  return "";
}

TEST(TeamBundle, SplitRemovesEveryOwnerOnlyValueAndMergeGivesTheStoreBack) {
  for (bool company : {false, true})
    for (bool memory : {false, true}) {
      // Kept as text because the merge below must reproduce it character for character, not merely
      // an equal bundle.
      const std::string store = workspaceBundleToText(storeOf(company, memory));
      const TeamTexts parts = splitTeamBundle(store);
      SCOPED_TRACE(store);

      WorkspaceBundle team = readWorkspaceBundle(parts.team);
      EXPECT_FALSE(team.company.has_value());
      EXPECT_EQ(team.memory.size(), memory ? 1u : 0u);
      EXPECT_EQ(team.active, "a");
      PayoutState shared = payoutStateFromText(*team.states.find("a"));
      EXPECT_TRUE(shared.config.expenses.empty());
      EXPECT_TRUE(shared.profiles.find("youtube")->config.expenses.empty());
      EXPECT_TRUE(shared.baseline->config.expenses.empty());
      EXPECT_FALSE(shared.finals.find("2월")->summary.has_value());
      EXPECT_EQ(shared.finals.find("2월")->transferTotal, 900'000) << "the transfers stay shared";
      // Searches the raw text as well as the decoded fields, so a value left behind in some other
      // place is also found. The word comes from the expense "스튜디오 월세" and the number from the
      // final's profit.
      EXPECT_EQ(parts.team.find("스튜디오"), std::string::npos);
      EXPECT_EQ(parts.team.find("330000"), std::string::npos);

      Json owner = Json::parse(parts.owner);
      // The owner text has its own version numbers, separate from the bundle's: 2 with a company
      // record, 1 without.
      EXPECT_EQ(owner["v"], company ? 2 : 1);
      EXPECT_EQ(owner.contains("company"), company);
      EXPECT_FALSE(owner["states"].contains("b")) << "a workspace with nothing removed has no entry";
      const Json& a = owner["states"]["a"];
      EXPECT_EQ(a["expenses"].size(), 2u);
      EXPECT_EQ(a["profiles"].size(), 1u) << "only non-empty expense lists are recorded";
      EXPECT_EQ(a["baseline"][0]["amount"], 10'000);
      EXPECT_EQ(a["summaries"].size(), 1u);
      EXPECT_EQ(a["summaries"]["2월"]["profitKrw"], 330'000);

      EXPECT_EQ(mergeTeamBundle(parts.team, parts.owner), store);
      // Splitting the merged text again gives the same two texts, so repeated saves cause no
      // drift.
      EXPECT_EQ(splitTeamBundle(mergeTeamBundle(parts.team, parts.owner)), parts) << "splitting is stable";
    }
}

TEST(TeamBundle, StaffWorkOnTheTeamTextAlone) {
  const TeamTexts parts = splitTeamBundle(workspaceBundleToText(storeOf(true, true)));
  // Without an owner text, merging hands back the team text unchanged.
  const std::string staffStore = mergeTeamBundle(parts.team, std::nullopt);
  EXPECT_EQ(staffStore, parts.team);
  // What staff save back never carries owner-only values, so the owner's stay as they were.
  EXPECT_EQ(splitTeamBundle(staffStore).team, parts.team);
  // The owner half of a staff split is empty even though the original store had expenses and a
  // company record. It means that nothing was removed this time, not that the owner has no values.
  EXPECT_EQ(Json::parse(splitTeamBundle(staffStore).owner), Json::parse(R"({"v":1,"states":{}})"));
}

TEST(TeamBundle, MergeRestoresOnlyWhatStillExists) {
  const TeamTexts parts = splitTeamBundle(workspaceBundleToText(storeOf(false, false)));
  // Someone removed the parked platform, the baseline and the final meanwhile.
  WorkspaceBundle team = readWorkspaceBundle(parts.team);
  PayoutState shared = payoutStateFromText(*team.states.find("a"));
  shared.profiles = {};
  shared.baseline.reset();
  shared.finals = {};
  // `shared` is a decoded copy, so the removals count only once it is written back as text.
  team.states["a"] = payoutStateToText(shared);
  // The owner text still holds youtube expenses, a baseline and the "2월" summary. With nothing
  // left to attach them to, the merge drops them and does not recreate the removed parts. The
  // workspace's own two expenses do return.
  PayoutState merged = payoutStateFromText(*readWorkspaceBundle(mergeTeamBundle(workspaceBundleToText(team), parts.owner)).states.find("a"));
  EXPECT_EQ(merged.config.expenses.size(), 2u);
  EXPECT_TRUE(merged.profiles.empty());
  EXPECT_FALSE(merged.baseline.has_value());
  EXPECT_TRUE(merged.finals.empty());
}

TEST(TeamBundle, RefusalsCarryTheirSentences) {
  const std::string team = splitTeamBundle(workspaceBundleToText(storeOf(false, false))).team;
  struct Case {
    const char* label;
    std::string error;
    std::string expected;
  };
  // Splitting refuses the version 1 form, although the bundle reader accepts it. For merging, the
  // message tells which side is unreadable: owner versions 1 and 2 are known, version 3 is not,
  // and `states` must be an object.
  const std::vector<Case> cases = {
      {"split of the legacy one-state form", errorOf([] { splitTeamBundle(R"({"v":1,"payout":"{}"})"); }), std::string(kTeamSplitMessage)},
      {"split of a text that is not JSON", errorOf([] { splitTeamBundle("{"); }), std::string(kTeamSplitMessage)},
      {"split of version 5", errorOf([] { splitTeamBundle(R"({"v":5,"active":"a","list":[],"states":{}})"); }), std::string(kTeamSplitMessage)},
      {"owner text of version 3", errorOf([&] { mergeTeamBundle(team, R"({"v":3,"states":{}})"); }), std::string(kOwnerPartUnreadableMessage)},
      {"owner text without states", errorOf([&] { mergeTeamBundle(team, R"({"v":1})"); }), std::string(kOwnerPartUnreadableMessage)},
      {"owner states not an object", errorOf([&] { mergeTeamBundle(team, R"({"v":2,"states":[]})"); }), std::string(kOwnerPartUnreadableMessage)},
      {"owner text not JSON", errorOf([&] { mergeTeamBundle(team, "garbage"); }), std::string(kOwnerPartUnreadableMessage)},
      {"team text not JSON", errorOf([] { mergeTeamBundle("nope", std::nullopt); }), std::string(kBundleUnreadableMessage)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error, c.expected) << c.label;
}

// Below the level of `states`, damage is tolerated. An entry that is not an object, or a list of
// the wrong type, restores nothing, and the result equals the team text.
TEST(TeamBundle, MalformedOwnerEntriesAreDroppedNotFatal) {
  const std::string team = splitTeamBundle(workspaceBundleToText(storeOf(false, false))).team;
  const std::string merged = mergeTeamBundle(team, R"({"v":1,"states":{"a":"not an object","b":{"expenses":"not a list","summaries":[]}}})");
  EXPECT_EQ(merged, team);
}

}  // namespace
}  // namespace moasem
