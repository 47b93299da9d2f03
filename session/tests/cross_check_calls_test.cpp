// The cross-check with the operator's ledger through the session: a file
// whose headers name no column answers the mapping with what is missing and
// no workbook; choosing the columns then compares without sending the file
// again, and a rate change is seen by the next comparison.
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/services.h"
#include "session/engine_calls.h"
#include "session/schema/type_expr.h"
#include "session/session_error.h"

namespace moasem::session {
namespace {

// The iterator pair keeps a text's exact bytes with no terminator added, so an empty text becomes
// an empty file.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

const std::string kRound =
    "후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타\n"
    "2026-03-01 20:00:00,fan1(하나),1000,별빛,1000,0,\n"
    "2026-03-01 20:01:00,fan2(둘),500,달빛,500,0,\n";

// 별빛 gets 50,000원, 달빛 25,000원 at 50 %; the ledger's own headers say nothing.
const std::string kLedger = "날짜,누구,얼마\n3/1,별빛,\"50,000\"\n3/1,달빛,\"25,002\"\n";

// Lists a record's mismatches with its declared type; an empty list means it fits, and the failure
// message quotes the first one.
void expectFits(const Json& value, const std::string& type) {
  auto problems = schema::conformanceProblems(value, type);
  EXPECT_TRUE(problems.empty()) << type << ": " << (problems.empty() ? "" : problems.front());
}

class CrossCheckCalls : public ::testing::Test {
 protected:
  // The session is opened through id 0, because the real id comes out of that very answer. The
  // pinned day keeps the results apart from the machine's clock, and the platform is chosen before
  // the file is read and the rates are set.
  void SetUp() override {
    installPlatformServices();
    id = parseJsonOrDiscard(engine.call(0, "openSession", R"({"today":"2026-03-15"})", {}).json)["session"];
    call("choosePlatform", R"({"platform":"panda"})");
    call("acceptFiles", R"({"files":[{"name":"3회차.csv"}]})", {bytesOf(kRound)});
    call("changePayoutState", R"({"config":{"season":"3월 시즌","companyNetPct":60,"defaultRatePct":50}})");
  }
  // Keeps the blobs beside the JSON, for the checks that a workbook came or did not; call() below
  // goes through it and drops them.
  CallAnswer raw(std::string_view op, std::string_view args = "{}", std::vector<Bytes> files = {}) {
    return engine.call(id, op, args, std::move(files));
  }
  Json call(std::string_view op, std::string_view args = "{}", std::vector<Bytes> files = {}) {
    return parseJsonOrDiscard(raw(op, args, std::move(files)).json);
  }
  Engine engine;
  std::int64_t id = 0;
};

TEST_F(CrossCheckCalls, UnnamedColumnsAreChosenByHand) {
  CallAnswer picked = raw("crossCheck", R"({"ledger":{"name":"내장부.csv"}})", {bytesOf(kLedger)});
  Json answer = parseJsonOrDiscard(picked.json);
  expectFits(answer, "LedgerCheckAnswer");
  EXPECT_TRUE(picked.blobs.empty()) << "no workbook before anything is compared";
  EXPECT_TRUE(answer["workbookName"].is_null());
  EXPECT_EQ(answer["mapping"]["problem"], "이름 칸을 골라 주세요.");
  EXPECT_EQ(answer["mapping"]["summary"], "칸 고르기");
  EXPECT_EQ(answer["mapping"]["columns"][1]["label"], "누구");
  EXPECT_TRUE(answer["check"]["lines"].empty());
  EXPECT_TRUE(answer["check"]["allMatch"].is_null());

  Json nameOnly = call("crossCheckColumns", R"({"sheet":0,"columns":{"name":1,"metrics":{}}})");
  EXPECT_EQ(nameOnly["mapping"]["problem"], "맞춰 볼 금액 칸을 하나 이상 골라 주세요.");

  // Column numbers count from 0, so name 1 is 「누구」 and net 2 is 「얼마」. A null tax means that metric
  // has no column.
  CallAnswer mapped = raw("crossCheckColumns", R"({"sheet":0,"columns":{"name":1,"metrics":{"net":2,"tax":null}}})");
  Json compared = parseJsonOrDiscard(mapped.json);
  expectFits(compared, "LedgerCheckAnswer");
  EXPECT_TRUE(compared["mapping"]["problem"].is_null());
  EXPECT_EQ(compared["mapping"]["summary"], "칸: 이름 「누구」 · 실이체액 「얼마」 · 바꾸기");
  EXPECT_EQ(compared["workbookName"], "정산대조표_3월_시즌.xlsx");
  ASSERT_EQ(mapped.blobs.size(), 1u);
  // At 100 won a heart, 1,000 hearts at 50 % give 50,000, which matches. 500 hearts give 25,000
  // against the ledger's 25,002, hence one match, one difference and +2.
  EXPECT_EQ(compared["check"]["summary"], "일치 1 · 다름 1 · 실이체액 차이 합 +2");

  // The settlement changed: the same choice compared again sees it.
  call("changePayoutState", R"({"rules":{"달빛":{"ratePct":60}}})");
  Json again = call("crossCheckColumns", R"({"sheet":0,"columns":{"name":1,"metrics":{"net":2}}})");
  EXPECT_EQ(again["check"]["counts"]["diff"], 1);
  // The difference is ledger minus settlement: 달빛 at 60 % of 50,000 is now 30,000, so 25,002 -
  // 30,000 = -4,998. No bytes are sent with this call, so the ledger has to come from the session.
  EXPECT_EQ(again["check"]["diffSum"]["net"], 25002 - 30000);
}

TEST_F(CrossCheckCalls, ABadPickKeepsTheLedgerBeforeAndNothingIsKeptWithoutOne) {
  // EXPECT_THROW would check the type alone; the catch is needed to read the code, and ADD_FAILURE
  // lets the later steps still run.
  try {
    call("crossCheckColumns", R"({"sheet":0})");
    ADD_FAILURE() << "compared without a ledger";
  } catch (const SessionError& e) {
    EXPECT_EQ(e.code(), "no-file");
  }
  call("crossCheck", R"({"ledger":{"name":"장부.csv"}})", {bytesOf("이름,실지급\n별빛,50000\n")});
  // The empty file is refused, and the refusal must leave 장부.csv in place: the next call compares
  // without a file and still names it.
  EXPECT_THROW(call("crossCheck", R"({"ledger":{"name":"빈.csv"}})", {bytesOf("")}), SessionError);
  Json kept = call("crossCheckColumns", "{}");
  EXPECT_EQ(kept["check"]["file"], "장부.csv");
  EXPECT_EQ(kept["mapping"]["summary"], "칸: 이름 「이름」 · 실이체액 「실지급」 · 바꾸기");
  // A column is picked by its number, so a header text in its place is refused.
  EXPECT_THROW(call("crossCheckColumns", R"({"columns":{"name":"이름"}})"), SessionError);
}

}  // namespace
}  // namespace moasem::session
