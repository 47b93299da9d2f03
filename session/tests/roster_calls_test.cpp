// The roster's account operations: the bank table in its order, account
// texts as the editors show them, and the hint of the editor's fields.
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/services.h"
#include "session/engine_calls.h"
#include "session/schema/type_expr.h"

namespace moasem::session {
namespace {

// Account operations need no donation file, so the session is opened and left empty.
class RosterCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    installPlatformServices();
    id = parseJsonOrDiscard(engine.call(0, "openSession", "{}", {}).json)["session"];
  }
  // Sends the arguments under the session's id and checks each answer against its declared record
  // before a test reads from it.
  Json call(std::string_view op, const Json& args, const char* answerType) {
    Json answer = parseJsonOrDiscard(engine.call(id, op, dumpJson(args), {}).json);
    auto problems = schema::conformanceProblems(answer, answerType);
    EXPECT_TRUE(problems.empty()) << dumpJson(answer);
    return answer;
  }
  Engine engine;
  std::int64_t id = 0;
};

TEST_F(RosterCalls, BankTableInItsOrder) {
  Json table = call("bankTable", Json::object(), "BankTable");
  ASSERT_EQ(table["banks"].size(), 22u);
  // Codes are texts, since a number would lose the leading zeros of 002.
  EXPECT_EQ(table["banks"][0], (Json{{"name", "산업은행"}, {"code", "002"}}));
  EXPECT_EQ(table["banks"][21], (Json{{"name", "토스뱅크"}, {"code", "092"}}));
}

TEST_F(RosterCalls, AccountFormsAnswerEachTextInOrder) {
  // Three cases at once: an alias in small letters that is resolved to the bank's name, a free
  // note without an account number, and an empty text.
  Json forms = call("accountForms", Json{{"texts", Json::array({"kb · 123456789012 · 김바다", "신한 이하늘 계좌 나중에", ""})}},
                    "AccountFormsAnswer")["forms"];
  ASSERT_EQ(forms.size(), 3u);
  EXPECT_EQ(forms[0]["fields"]["bank"], "국민은행");
  // The short form shows just the last four of the twelve digits.
  EXPECT_EQ(forms[0]["short"], "국민은행 ···9012");
  EXPECT_EQ(forms[1]["oldOneLine"], true);
  EXPECT_EQ(forms[1]["short"], "적어 둔 계좌");
  EXPECT_EQ(forms[1]["full"], "신한 이하늘 계좌 나중에");
  EXPECT_EQ(forms[2]["short"], "");
}

TEST_F(RosterCalls, EditorWritesTheTextAndItsHint) {
  // The number has blanks around it, which must be gone from the joined text, and seven digits,
  // too few for the length hint.
  Json fields = {{"bank", "신한은행"}, {"number", " 1101234 "}, {"holder", "이하늘"}};
  Json typing = call("accountEditor", Json{{"stored", ""}, {"fields", fields}, {"numberLeft", false}}, "AccountEditorAnswer");
  EXPECT_EQ(typing["text"], "신한은행 · 1101234 · 이하늘");
  EXPECT_EQ(typing["hint"], (Json{{"text", "신한은행 · 은행 코드 088"}, {"warning", false}}));
  // The same fields give another hint once the number field has been left. While someone is still
  // typing, a short number is no reason to complain, so the bank code is shown instead.
  Json left = call("accountEditor", Json{{"stored", ""}, {"fields", fields}, {"numberLeft", true}}, "AccountEditorAnswer");
  EXPECT_EQ(left["hint"]["text"], "계좌번호가 7자리예요. 은행 계좌번호는 보통 10~14자리예요");
  // An empty form gives no hint, even after the number field was left.
  Json none = call("accountEditor", Json{{"stored", ""}, {"fields", {{"bank", ""}, {"number", ""}, {"holder", ""}}}, {"numberLeft", true}},
                   "AccountEditorAnswer");
  EXPECT_TRUE(none["hint"].is_null());
  EXPECT_EQ(none["text"], "");
}

}  // namespace
}  // namespace moasem::session
