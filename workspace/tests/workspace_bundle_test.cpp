/*
 * Reads, builds and applies the versioned text that carries all workspaces at once. The reader is
 * strict and refuses a text as a whole, whereas applying a bundle drops or defaults the odd parts
 * the reader lets through. Building goes the other way: it joins the open state with the parked
 * ones and writes the version its content needs. The tests follow both directions and end at the
 * same workspaces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/user_error.h"
#include "workspace/records/workspace_bundle.h"

namespace moasem {
namespace {

// Returns "" when the text was accepted, so a row that wrongly passes shows up as an empty
// message.
std::string readError(const std::string& text) {
  try {
    readWorkspaceBundle(text);
  } catch (const UserError& e) {
    return e.what();
  }
  return "";
}

// Starts with the closing bracket, so a row adds its version directly before it, as in "(v5" plus
// this tail.
const std::string kVersionTail = "). 앱을 새 버전으로 바꿔 주세요";

TEST(WorkspaceBundle, StrictReaderRefusesWithOneOfTwoMessages) {
  struct Case {
    const char* label;
    std::string text;
    std::string error;
  };
  const std::string list = R"("list":[{"id":"a","name":"A"}])";
  // Only text that is not JSON gets the first message. Everything else gets the version message,
  // even when the version is known and the shape is at fault, as with an unlisted active id in
  // version 2. The version is shown as found: the text "2" is refused but prints as v2, and a
  // missing one prints as v?.
  const std::vector<Case> cases = {
      {"not JSON", "{\"v\":2", "보관함 내용을 읽지 못했어요"},
      {"empty text", "", "보관함 내용을 읽지 못했어요"},
      {"v 5", R"({"v":5,"active":"a",)" + list + R"(,"states":{}})", "이 버전이 읽지 못하는 보관함 내용이에요 (v5" + kVersionTail},
      {"no version", R"({"active":"a",)" + list + R"(,"states":{}})", "이 버전이 읽지 못하는 보관함 내용이에요 (v?" + kVersionTail},
      {"version as text", R"({"v":"2","active":"a",)" + list + R"(,"states":{}})", "이 버전이 읽지 못하는 보관함 내용이에요 (v2" + kVersionTail},
      {"active not listed", R"({"v":2,"active":"b",)" + list + R"(,"states":{}})", "이 버전이 읽지 못하는 보관함 내용이에요 (v2" + kVersionTail},
      {"a state that is not text", R"({"v":3,"active":"a",)" + list + R"(,"states":{"a":{}}})",
       "이 버전이 읽지 못하는 보관함 내용이에요 (v3" + kVersionTail},
      {"no states", R"({"v":4,"active":"a",)" + list + "}", "이 버전이 읽지 못하는 보관함 내용이에요 (v4" + kVersionTail},
      {"empty list", R"({"v":2,"active":"a","list":[],"states":{}})", "이 버전이 읽지 못하는 보관함 내용이에요 (v2" + kVersionTail},
      {"v 1 without a payout text", R"({"v":1,"payout":{}})", "이 버전이 읽지 못하는 보관함 내용이에요 (v1" + kVersionTail},
      {"not an object", "[2]", "이 버전이 읽지 못하는 보관함 내용이에요 (v?" + kVersionTail},
  };
  for (const auto& c : cases) EXPECT_EQ(readError(c.text), c.error) << c.label;
}

TEST(WorkspaceBundle, CompanyAndMemoryAreReadOnlyFromTheVersionsThatCarryThem) {
  const std::string company = R"("company":{"fixed":[{"id":"f","name":"월세","monthlyKrw":500000}]})";
  const std::string memory = R"("memory":[{"id":"m","text":"기억","on":""}])";
  // Both fields are present in each version, so only the number decides whether they are read. An
  // older version ignores them without refusing the text.
  auto bundleText = [&](int v) {
    return R"({"v":)" + std::to_string(v) + R"(,"active":"a","list":[{"id":"a","name":"A"}],"states":{"a":"{}"},)" + company + "," + memory + "}";
  };
  struct Case {
    int version;
    bool company;
    bool memory;
  };
  for (const Case& c : std::vector<Case>{{2, false, false}, {3, true, false}, {4, true, true}}) {
    WorkspaceBundle b = readWorkspaceBundle(bundleText(c.version));
    EXPECT_EQ(b.company.has_value(), c.company) << c.version;
    EXPECT_EQ(!b.memory.empty(), c.memory) << c.version;
  }
}

TEST(WorkspaceBundle, VersionOneIsOneMainWorkspace) {
  // Version 1 holds a single state and no list. The reader puts it under the id `main` with a
  // default name, and since that workspace is active, applying opens it and parks nothing.
  WorkspaceBundle b = readWorkspaceBundle(R"({"v":1,"payout":"{\"v\":2,\"enabled\":true}"})");
  EXPECT_EQ(b.active, "main");
  EXPECT_EQ(b.list, (std::vector<WorkspaceEntry>{{"main", "기본"}}));
  OpenWorkspaces ws = applyWorkspaceBundle(b);
  EXPECT_TRUE(ws.open.enabled);
  EXPECT_TRUE(ws.meta.others.empty());
}

TEST(WorkspaceBundle, BuildWritesTheVersionOfWhatItCarries) {
  OpenWorkspaces ws;
  // A new OpenWorkspaces already lists `main` as the active workspace, so this adds a second one.
  ws.meta.list.push_back({"w2", "둘째"});
  ws.meta.others["w2"] = R"({"v":2,"enabled":true})";
  ws.open.config.season = "봄";

  std::string text = workspaceBundleToText(buildWorkspaceBundle(ws));
  // Finding the text at position 0 means that it starts this way. The open state, which is not in
  // `others`, appears in `states` under the active id.
  EXPECT_EQ(text.rfind(R"({"v":2,"active":"main","list":[{"id":"main","name":"기본"},{"id":"w2","name":"둘째"}],)"
                       R"("states":{"main":"{\"v\":2,)",
                       0),
            0u);
  EXPECT_EQ(readWorkspaceBundle(text).states.size(), 2u);

  // One fixed cost is enough to raise the version from 2 to 3, and one memory entry raises it to
  // 4. The first seven characters reach just past the version number.
  ws.meta.company = CompanyRecord{{{"f", "월세", 1}}, {}, {}, std::nullopt, {}};
  EXPECT_EQ(workspaceBundleToText(buildWorkspaceBundle(ws)).substr(0, 7), R"({"v":3,)");
  ws.meta.memory = {{"m", "기억", ""}};
  EXPECT_EQ(workspaceBundleToText(buildWorkspaceBundle(ws)).substr(0, 7), R"({"v":4,)");

  // Applying what was built gives the same workspaces back.
  OpenWorkspaces back = applyWorkspaceBundle(readWorkspaceBundle(workspaceBundleToText(buildWorkspaceBundle(ws))));
  EXPECT_EQ(back, ws);
}

TEST(WorkspaceBundle, ApplyCleansWhatTheStrictReaderLetThrough) {
  // `ghost` has a state but is not in the list. The reader accepts this, and applying drops it,
  // which leaves `a` as the only parked state.
  WorkspaceBundle b = readWorkspaceBundle(R"({"v":2,"active":"b","list":[{"id":"a","name":"A"},{"id":"b","name":"B"}],)"
                                          R"("states":{"a":"{\"v\":2,\"enabled\":true}","ghost":"{}"}})");
  OpenWorkspaces ws = applyWorkspaceBundle(b);
  EXPECT_EQ(ws.meta.active, "b");
  EXPECT_EQ(ws.open, PayoutState{});  // b has no state: the default
  EXPECT_EQ(ws.meta.others.size(), 1u);
  EXPECT_TRUE(payoutStateFromText(*ws.meta.others.find("a")).enabled);
}

}  // namespace
}  // namespace moasem
