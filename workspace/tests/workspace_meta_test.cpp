/*
 * Exercises the stored list of workspaces and the operations on it. The active workspace lives
 * decoded in `open`, while the others are parked as text in `others`, and an id with no text
 * counts as a default state. Switching, adding, removing and editing must all keep that division,
 * so the active id has no entry in `others`. Reading stored text is lenient and repairs or
 * defaults what it cannot use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/records/workspace_meta.h"
#include "workspace/records/workspace_operations.h"

namespace moasem {
namespace {

std::vector<std::string> idsOf(const WorkspaceMeta& meta) {
  std::vector<std::string> ids;
  for (const auto& w : meta.list) ids.push_back(w.id);
  return ids;
}

// How much falls back depends on the damage. A single entry without a name replaces the whole list
// with the default one, while an unlisted active id only selects the first entry. In the row on
// others, `a` goes because it is active, `c` because it is unlisted, and `d` is neither listed nor
// text. An empty company record is left out, and a memory entry without an id is dropped.
TEST(WorkspaceMeta, ReadingFallsBackFieldByField) {
  struct Case {
    const char* label;
    const char* stored;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"not JSON", "{", R"({"active":"main","list":[{"id":"main","name":"기본"}],"others":{}})"},
      {"empty list", R"({"active":"a","list":[]})", R"({"active":"main","list":[{"id":"main","name":"기본"}],"others":{}})"},
      {"an entry without a name", R"({"active":"a","list":[{"id":"a","name":"A"},{"id":"b"}]})",
       R"({"active":"main","list":[{"id":"main","name":"기본"}],"others":{}})"},
      {"unlisted active opens the first", R"({"active":"zz","list":[{"id":"a","name":"A"},{"id":"b","name":"B"}]})",
       R"({"active":"a","list":[{"id":"a","name":"A"},{"id":"b","name":"B"}],"others":{}})"},
      {"others keep texts of listed ids but the active",
       R"({"active":"a","list":[{"id":"a","name":"A"},{"id":"b","name":"B"}],"others":{"a":"{}","b":"{\"v\":2}","c":"{}","d":5}})",
       R"({"active":"a","list":[{"id":"a","name":"A"},{"id":"b","name":"B"}],"others":{"b":"{\"v\":2}"}})"},
      {"a repeated id keeps its first entry", R"({"active":"a","list":[{"id":"a","name":"A"},{"id":"a","name":"again"}]})",
       R"({"active":"a","list":[{"id":"a","name":"A"}],"others":{}})"},
      {"company and memory cleaned",
       R"({"active":"a","list":[{"id":"a","name":"A"}],"company":{"fixed":[]},"memory":[{"id":"m","text":" x ","on":""},{"text":"y"}]})",
       R"({"active":"a","list":[{"id":"a","name":"A"}],"others":{},"memory":[{"id":"m","text":"x","on":""}]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(workspaceMetaToText(workspaceMetaFromText(c.stored)), c.expected) << c.label;
}

// Three workspaces a, b, c with a open; b has a stored state, c has none.
OpenWorkspaces threeWorkspaces() {
  OpenWorkspaces ws;
  ws.meta.active = "a";
  ws.meta.list = {{"a", "A팀"}, {"b", "B팀"}, {"c", "C팀"}};
  PayoutState b;
  b.config.season = "B 시즌";
  // The account edits further down need an existing rule, so `b` and the open state each get one.
  b.rules["비비"] = BjRule{};
  ws.meta.others["b"] = payoutStateToText(b);
  ws.open.config.season = "A 시즌";
  ws.open.rules["에이"] = BjRule{};
  return ws;
}

TEST(WorkspaceOperations, SwitchParksTheOpenStateAndReadsTheTarget) {
  OpenWorkspaces ws = threeWorkspaces();
  // Switching to the open workspace or to an unknown id returns false and must change nothing,
  // which the comparison with a fresh fixture confirms.
  EXPECT_FALSE(switchWorkspace(ws, "a"));
  EXPECT_FALSE(switchWorkspace(ws, "nope"));
  EXPECT_EQ(ws, threeWorkspaces());

  ASSERT_TRUE(switchWorkspace(ws, "b"));
  EXPECT_EQ(ws.meta.active, "b");
  EXPECT_EQ(ws.open.config.season, "B 시즌");
  // The text of `b` leaves `others` once it is open. A copy left there would go stale with the
  // first edit.
  EXPECT_FALSE(ws.meta.others.contains("b"));
  ASSERT_TRUE(ws.meta.others.contains("a"));
  EXPECT_EQ(payoutStateFromText(*ws.meta.others.find("a")).config.season, "A 시즌");

  ASSERT_TRUE(switchWorkspace(ws, "c"));
  EXPECT_EQ(ws.open, PayoutState{});
  ASSERT_TRUE(switchWorkspace(ws, "a"));
  // The state of `a` has been written to text and read back by now, so equality also shows that
  // parking loses nothing.
  EXPECT_EQ(ws.open, threeWorkspaces().open);
}

TEST(WorkspaceOperations, AddNamesBlankOnesByCount) {
  OpenWorkspaces ws;
  ws.meta.list.push_back({"w2", "둘째"});
  ASSERT_TRUE(addWorkspace(ws, "   ", "w3"));
  // The number counts the new workspace too: `main` and `w2` exist, so a blank name becomes "작업공간
  // 3". The new workspace is opened at once.
  EXPECT_EQ(ws.meta.list.back(), (WorkspaceEntry{"w3", "작업공간 3"}));
  EXPECT_EQ(ws.meta.active, "w3");
  ASSERT_TRUE(addWorkspace(ws, "  A팀 ", "w4"));
  EXPECT_EQ(ws.meta.list.back(), (WorkspaceEntry{"w4", "A팀"}));
  // A used id is refused whatever the name, and the list stays at four.
  EXPECT_FALSE(addWorkspace(ws, "again", "w4"));
  EXPECT_EQ(ws.meta.list.size(), 4u);
}

TEST(WorkspaceOperations, RenameIgnoresBlankNames) {
  WorkspaceMeta meta;
  // A blank name and an unknown id both return false. An accepted name is stored without its outer
  // spaces.
  EXPECT_FALSE(renameWorkspace(meta, "main", "  "));
  EXPECT_FALSE(renameWorkspace(meta, "other", "X"));
  EXPECT_TRUE(renameWorkspace(meta, "main", " 본점 "));
  EXPECT_EQ(meta.list.front().name, "본점");
}

TEST(WorkspaceOperations, RemovingTheOpenOneOpensTheFirstOther) {
  OpenWorkspaces ws = threeWorkspaces();
  ASSERT_TRUE(switchWorkspace(ws, "b"));
  // With `b` open and removed, `a` is first in the remaining list and is read back from its parked
  // text. The state of `b` must not be parked on the way, or it would stay in `others` without a
  // list entry.
  ASSERT_TRUE(removeWorkspace(ws, "b"));
  EXPECT_EQ(idsOf(ws.meta), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(ws.meta.active, "a");
  EXPECT_EQ(ws.open.config.season, "A 시즌");
  EXPECT_FALSE(ws.meta.others.contains("b"));

  ASSERT_TRUE(removeWorkspace(ws, "c"));
  EXPECT_FALSE(removeWorkspace(ws, "a"));  // the last one stays
  EXPECT_FALSE(removeWorkspace(ws, "zz"));
  EXPECT_EQ(idsOf(ws.meta), (std::vector<std::string>{"a"}));
}

TEST(WorkspaceOperations, EditsReachOtherWorkspacesThroughTheirText) {
  OpenWorkspaces ws = threeWorkspaces();
  BjChannels channels{"bibi", std::string("x"), std::nullopt};  // the soop id is invalid
  // For a parked workspace the edit decodes its text, changes it and writes it back. The invalid
  // id is dropped on its own: the call still succeeds and "bibi" is kept.
  ASSERT_TRUE(setBjChannelsIn(ws, "b", "비비", channels));
  PayoutState b = payoutStateFromText(*ws.meta.others.find("b"));
  EXPECT_EQ(*b.channels.find("비비"), (BjChannels{"bibi", std::nullopt, std::nullopt}));

  ASSERT_TRUE(setBjAccountIn(ws, "b", "비비", "국민 · 1234 · 비비"));
  // An account belongs to an existing rule, so an unknown name returns false and adds none.
  // Channels have no such condition, as the edit of `c` shows.
  EXPECT_FALSE(setBjAccountIn(ws, "b", "없는BJ", "국민 · 1 · x"));
  // `b` is a copy decoded before the account edit and has to be read again.
  b = payoutStateFromText(*ws.meta.others.find("b"));
  EXPECT_EQ(b.rules.find("비비")->account, "국민 · 1234 · 비비");
  EXPECT_FALSE(b.rules.contains("없는BJ"));

  // A workspace never stored starts from the default state.
  ASSERT_TRUE(setBjChannelsIn(ws, "c", "씨", {"cici", std::nullopt, std::nullopt}));
  EXPECT_TRUE(payoutStateFromText(*ws.meta.others.find("c")).channels.contains("씨"));
  EXPECT_FALSE(setBjChannelsIn(ws, "zz", "씨", {"cici", std::nullopt, std::nullopt}));
  EXPECT_FALSE(ws.meta.others.contains("zz"));

  // The open workspace is edited in memory, never through `others`.
  ASSERT_TRUE(setBjAccountIn(ws, "a", "에이", "신한 · 9 · 에이"));
  EXPECT_EQ(ws.open.rules.find("에이")->account, "신한 · 9 · 에이");
  ASSERT_TRUE(setBjChannelsIn(ws, "a", "에이", {std::nullopt, std::nullopt, std::string("@eiei")}));
  EXPECT_TRUE(ws.open.channels.contains("에이"));
  EXPECT_FALSE(ws.meta.others.contains("a"));
  // Clearing every id removes the entry.
  ASSERT_TRUE(setBjChannelsIn(ws, "a", "에이", {}));
  EXPECT_TRUE(ws.open.channels.empty());
}

TEST(WorkspaceOperations, NewIdsAreBase36TimeAndRandom) {
  const std::uint8_t random[] = {0, 35, 36, 255};
  // The id is "w", the time in base 36 ("loyw3v28"), then one digit for each random byte, taken
  // modulo 36: 0 gives 0, 35 gives z, 36 wraps to 0, and 255 leaves 3.
  EXPECT_EQ(newWorkspaceId(1700000000000, random), "wloyw3v280z03");
}

}  // namespace
}  // namespace moasem
