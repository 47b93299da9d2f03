// The workspace records' operations: stored texts in, new texts out, and a
// bundle refused with its sentence under a code.
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/services.h"
#include "session/engine_calls.h"
#include "session/schema/type_expr.h"
#include "session/session_error.h"

namespace moasem::session {
namespace {

// These operations need no open session: each call goes to session id 0 and brings the stored
// texts in its arguments. State therefore passes from one answer to the next call in the test's
// own hands.
class WorkspaceCalls : public ::testing::Test {
 protected:
  void SetUp() override { installPlatformServices(); }
  Json call(std::string_view op, const Json& args) {
    std::string json = engine.call(0, op, dumpJson(args), {}).json;
    return parseJsonOrDiscard(json);
  }
  // Carries the two stored texts of an answer into the next call's arguments. Pass the latest
  // answer, since an older one would leave out the changes made after it.
  Json withTexts(const Json& answer, Json extra = Json::object()) {
    extra["meta"] = answer["meta"];
    extra["open"] = answer["open"];
    return extra;
  }
  Engine engine;
};

TEST_F(WorkspaceCalls, AddSwitchRenameRemoveAnswerTheNewTexts) {
  Json ws = call("readWorkspaces", Json{{"meta", ""}, {"open", ""}});
  EXPECT_TRUE(schema::conformanceProblems(ws, "WorkspacesAnswer").empty());
  EXPECT_EQ(ws["list"], Json::parse(R"([{"id":"main","name":"기본"}])"));
  // The time and the random bytes come in as arguments. The spaces around the name are there to be
  // trimmed, so 2팀 is expected back.
  Json added = call("addWorkspace", withTexts(ws, Json{{"name", " 2팀 "}, {"nowMs", 1700000000000}, {"random", "AAECAw=="}}));
  ASSERT_TRUE(added["changed"].get<bool>());
  // The id is read from the answer and only its first letter is checked, so the test does not fix
  // how the rest is made.
  const std::string id = added["active"];
  EXPECT_EQ(id.front(), 'w');
  EXPECT_EQ(added["list"][1]["name"], "2팀");
  Json back = call("switchWorkspace", withTexts(added, Json{{"id", "main"}}));
  EXPECT_EQ(back["active"], "main");
  Json renamed = call("renameWorkspace", withTexts(back, Json{{"id", id}, {"name", "둘째"}}));
  EXPECT_EQ(renamed["list"][1]["name"], "둘째");
  Json removed = call("removeWorkspace", withTexts(renamed, Json{{"id", id}}));
  EXPECT_TRUE(removed["changed"].get<bool>());
  // By now main is the only workspace left. Removing it is answered with changed as false, not
  // with an error.
  EXPECT_FALSE(call("removeWorkspace", withTexts(removed, Json{{"id", "main"}}))["changed"].get<bool>());
}

TEST_F(WorkspaceCalls, BundlesRoundTripAndRefuseWithCodes) {
  Json ws = call("readWorkspaces", Json{{"meta", ""}, {"open", ""}});
  std::string bundle = call("buildBundle", withTexts(ws))["text"];
  EXPECT_EQ(call("readBundle", Json{{"text", bundle}})["version"], 2);
  EXPECT_EQ(call("applyBundle", Json{{"text", bundle}})["open"], ws["open"]);
  // The first text is not JSON at all; the second parses but has a version that is not accepted.
  // The two cases must keep separate codes.
  const std::pair<std::string, std::string_view> refusals[] = {{"not json", kBundleUnreadable}, {R"({"v":9})", kBundleVersion}};
  for (const auto& [text, code] : refusals) {
    try {
      call("applyBundle", Json{{"text", text}});
      // Reached only when the call did not throw. FAIL returns from the test, so the remaining
      // cases are not run.
      FAIL() << text;
    } catch (const SessionError& e) {
      EXPECT_EQ(e.code(), code) << text;
    }
  }
  EXPECT_EQ(call("settingsFileName", Json{{"date", "2026-03-10"}})["text"], "정산설정_2026-03-10.json");
  EXPECT_TRUE(schema::conformanceProblems(call("storageKeys", Json::object()), "StorageKeys").empty());
}

TEST_F(WorkspaceCalls, TeamPartsSplitAndMergeThroughTheEngine) {
  Json ws = call("readWorkspaces", Json{{"meta", ""}, {"open", ""}});
  // The rent entry serves as a marker: it must be absent from the team part, yet merging both
  // parts must give back the very same text.
  Json changed = call("setCompanyRecord",
                      withTexts(ws, Json{{"company", Json::parse(R"({"fixed":[{"id":"f","name":"월세","monthlyKrw":500000}],"starts":{}})")}}));
  std::string store = call("buildBundle", withTexts(changed))["text"];
  Json parts = call("splitTeamBundle", Json{{"text", store}});
  EXPECT_TRUE(schema::conformanceProblems(parts, "TeamParts").empty());
  EXPECT_EQ(parts["team"].get<std::string>().find("월세"), std::string::npos);
  EXPECT_EQ(call("mergeTeamBundle", parts)["text"], store);
  // Without an owner part the merge returns the team text unchanged.
  EXPECT_EQ(call("mergeTeamBundle", Json{{"team", parts["team"]}, {"owner", nullptr}})["text"], parts["team"]);
  // Unlike a whole bundle with an unknown version, an owner part with one counts as unreadable.
  // The second case is a team text that breaks off after its first brace.
  const std::pair<Json, std::string_view> refusals[] = {
      {Json{{"team", parts["team"]}, {"owner", R"({"v":7,"states":{}})"}}, kBundleUnreadable},
      {Json{{"team", "{"}, {"owner", nullptr}}, kBundleUnreadable},
  };
  for (const auto& [args, code] : refusals) {
    try {
      call("mergeTeamBundle", args);
      FAIL() << args;
    } catch (const SessionError& e) {
      EXPECT_EQ(e.code(), code) << args;
    }
  }
  try {
    // A version 1 bundle can't be split. The sentence is checked along with the code, and
    // EXPECT_STREQ compares the characters, not the pointers.
    call("splitTeamBundle", Json{{"text", R"({"v":1,"payout":"{}"})"}});
    FAIL();
  } catch (const SessionError& e) {
    EXPECT_EQ(e.code(), kBundleVersion);
    EXPECT_STREQ(e.what(), "팀 내용은 작업공간 묶음(v2 · v3 · v4)만 나눌 수 있어요");
  }
}

}  // namespace
}  // namespace moasem::session
