// The transfer list's operations over a session: marks change the list as
// the screen shows it, answers fit their records, the re-transfer file holds
// only the transfers that came back.
#include <gtest/gtest.h>

#include "session/session_error.h"
#include "session/tests/session_test_support.h"

namespace moasem::session {
namespace {

using namespace test_support;

// Three donations, one per broadcaster. The expected amounts follow from the hearts at 100 won
// each and the 50% default rate set below: 1000 gives 50,000 won, 500 gives 25,000 and 300 gives
// 15,000.
const std::string kRound =
    "후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타\n"
    "2026-03-01 20:00:00,fan1(하나),1000,별빛,1000,0,\n"
    "2026-03-01 20:01:00,fan2(둘),500,달빛,500,0,\n"
    "2026-03-01 20:02:00,fan3(셋),300,햇빛,300,0,\n";

class TransferCalls : public SessionTest {
 protected:
  void SetUp() override {
    // This day is where the 3/15 in the paid badges comes from; the tests do not depend on the
    // real date.
    openSessionOn("2026-03-15");
    call("choosePlatform", R"({"platform":"panda"})");
    call("acceptFiles", R"({"files":[{"name":"3회차.csv"}]})", {bytesOf(kRound)});
    // Only 달빛 gets an account, which is why the row of 별빛 is expected to carry the badge for a
    // missing one.
    call("changePayoutState", R"({"config":{"season":"봄","defaultRatePct":50},"rules":{"달빛":{"account":"국민 · 111-22 · 달빛"}}})");
  }
  // Finds a row by key, so the tests do not depend on the order of the list. ADD_FAILURE is used
  // because a fatal ASSERT cannot stand in a function that returns a value.
  Json rowOf(const Json& list, const std::string& key) {
    for (const auto& r : list["rows"])
      if (r["key"] == key) return r;
    ADD_FAILURE() << "no row " << key;
    return Json::object();
  }
  static std::vector<std::string> badges(const Json& row) {
    std::vector<std::string> out;
    for (const auto& b : row["badges"]) out.push_back(b["text"].get<std::string>());
    return out;
  }
};

TEST_F(TransferCalls, MarkThenChangeTheRateThenMarkAgain) {
  Json list = call("transferList");
  expectFits(list, "TransferListView");
  EXPECT_EQ(list["heading"], "이체 목록 3곳");
  EXPECT_EQ(rowOf(list, "별빛")["paidAction"], "이체 완료");

  // A toggle answers with the settlement, not with the list, so the list is asked for again after
  // the marks.
  Json marked = call("togglePaidMark", R"({"recipient":"별빛"})");
  expectFits(marked, "SettlementAnswer");
  EXPECT_TRUE(marked.contains("state"));
  call("togglePaidMark", R"({"recipient":"달빛"})");
  list = call("transferList");
  EXPECT_EQ(badges(rowOf(list, "별빛")), (std::vector<std::string>{"개인", "계좌 미입력", "이체 완료 · 3/15"}));
  // With 별빛 and 달빛 marked, 햇빛 alone remains: 300 hearts, 15,000 won.
  EXPECT_EQ(list["progress"]["text"], "이체 완료 2/3곳 · 남은 이체 15,000원 · 다시 받는 대량이체 파일에는 남은 곳만 들어가요");

  // The mark was made at 50,000 won and the new rate makes the transfer 60,000. The mark stays but
  // no longer matches, so the row names the old amount and offers marking again.
  call("changePayoutState", R"({"rules":{"별빛":{"ratePct":60}}})");
  list = call("transferList");
  Json row = rowOf(list, "별빛");
  EXPECT_EQ(badges(row).back(), "금액 바뀜 · 표시 때 50,000원");
  EXPECT_EQ(row["paidAction"], "다시 표시");
  // On a mark whose amount has changed, the toggle renews it at the current amount instead of
  // removing it.
  call("togglePaidMark", R"({"recipient":"별빛"})");
  row = rowOf(call("transferList"), "별빛");
  EXPECT_EQ(badges(row).back(), "이체 완료 · 3/15");
  EXPECT_EQ(row["transferText"], "60,000원");
}

TEST_F(TransferCalls, HoldLeavesTheProgressAndReturnedMakesTheRetransferFile) {
  // A held recipient leaves the count of transfers to make, so the total drops from 3 to 2, and
  // its row offers no paid action.
  call("setHold", R"({"recipient":"햇빛","reason":"예금주 다름"})");
  Json list = call("transferList");
  EXPECT_EQ(list["holdNote"], "지급 보류 1곳 · 15,000원 (은행 대량이체 파일에서 뺐어요)");
  EXPECT_EQ(list["progress"]["total"], 2);
  EXPECT_TRUE(rowOf(list, "햇빛")["paidAction"].is_null());
  // The hold check joins the season checks.
  bool held = false;
  Json records = call("seasonRecords");
  for (const auto& c : records["checks"]) held = held || c["type"] == "지급보류";
  EXPECT_TRUE(held) << records["checks"].dump();

  // Nothing has come back yet, so the answer still fits its record but names no file.
  Json none = call("retransferFile");
  expectFits(none, "RetransferAnswer");
  EXPECT_TRUE(none["fileName"].is_null());
  call("togglePaidMark", R"({"recipient":"달빛"})");
  call("toggleReturnedMark", R"({"recipient":"달빛"})");
  list = call("transferList");
  EXPECT_EQ(rowOf(list, "달빛")["paidAction"], "다시 보냈어요");
  EXPECT_TRUE(list["progress"]["retransferLink"]);
  CallAnswer file = raw("retransferFile");
  Json answer = parseJsonOrDiscard(file.json);
  expectFits(answer, "RetransferAnswer");
  EXPECT_EQ(answer["fileName"], "봄_재이체.xlsx");
  EXPECT_EQ(answer["message"], "돌아온 1곳만 담은 재이체 파일을 저장했어요");
  // Fatal, because the next line reads the first blob. The size is only a floor that tells a real
  // workbook from an empty one.
  ASSERT_EQ(file.blobs.size(), 1u);
  EXPECT_GT(file.blobs[0].size(), 1000u);
  // Sending again clears the return and marks the current amount.
  call("togglePaidMark", R"({"recipient":"달빛"})");
  EXPECT_EQ(rowOf(call("transferList"), "달빛")["status"], "done");
  // A null reason lifts the hold.
  call("setHold", R"({"recipient":"햇빛","reason":null})");
  EXPECT_TRUE(call("transferList")["holdNote"].is_null());
}

TEST_F(TransferCalls, ExplanationAndDetailFitTheirRecords) {
  Json e = call("transferExplanation", R"({"recipient":"별빛"})");
  expectFits(e, "TransferExplanation");
  EXPECT_EQ(e["title"], "별빛 이체액 계산");
  EXPECT_EQ(e["steps"].back()["value"], "50,000원");
  Json d = call("bjDetail", R"({"name":"달빛"})");
  expectFits(d, "BjDetail");
  EXPECT_EQ(d["season"], "봄");
  EXPECT_EQ(d["netPayText"], "25,000원");
  EXPECT_FALSE(d["previous"].is_null());
  // Three arguments that must be refused: a name without a settlement row, a reason outside the
  // accepted ones, and an agency key when no agency has been set up.
  EXPECT_THROW(call("bjDetail", R"({"name":"없는 사람"})"), SessionError);
  EXPECT_THROW(call("setHold", R"({"recipient":"별빛","reason":"그냥"})"), SessionError);
  EXPECT_THROW(call("togglePaidMark", R"({"recipient":"엔터 · 별빛"})"), SessionError);
}

TEST_F(TransferCalls, ConfirmationPagesAreFoundByRecipientKey) {
  // An agency named like a broadcaster: each transfer row gets its own page.
  call("changePayoutState",
       R"({"config":{"agencies":[{"name":"별빛","feePct":10,"taxMode":"none","account":"","bizNo":""}]},"rules":{"달빛":{"agency":"별빛"}}})");
  // The agency's key carries a prefix and the person's key is the bare name. Both pages get the
  // same file name, so only their contents can show that the right one was built.
  Json agency = call("statementPage", R"({"recipient":"엔터 · 별빛"})");
  Json person = call("statementPage", R"({"recipient":"별빛"})");
  EXPECT_EQ(agency["fileName"], "별빛_정산서.html");
  EXPECT_EQ(person["fileName"], "별빛_정산서.html");
  EXPECT_NE(agency["html"].get<std::string>().find("달빛"), std::string::npos) << "the agency page lists its member";
  EXPECT_EQ(person["html"].get<std::string>().find("달빛"), std::string::npos) << "the person's page is the person's";
  // 달빛 is a member here and not an agency, so the prefixed key matches no recipient.
  EXPECT_THROW(call("statementPage", R"({"recipient":"엔터 · 달빛"})"), SessionError);
}

}  // namespace
}  // namespace moasem::session
