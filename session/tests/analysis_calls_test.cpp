// The analysis and account-paste operations: answers fit their records, the
// other workspaces' seasons come from their stored states, the company record
// is kept in the workspace list, and a pasted block changes nothing until applied.
#include <gtest/gtest.h>
#include "session/tests/session_test_support.h"

namespace moasem::session {
namespace {

using namespace test_support;

// Exercises season analysis, the company record and pasted accounts through the engine's JSON
// calls, the way a client would. Loading a season turns the payout on with two closed seasons and
// then gives the session this small donation file, whose hearts can be added up by hand. The
// workspace list is not held by the session: it travels as text in the arguments, and a call that
// changes it returns the new text for the next call. Expected figures follow from the donation
// file and the closed seasons below.
const std::string kRound =
    "후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타\n"
    "2026-03-01 20:00:00,fan1(하나),1000,별빛,1000,0,\n"
    "2026-03-01 20:01:00,fan2(둘),500,달빛,500,0,\n"
    "2026-03-01 20:02:00,fan1(하나),300,달빛,300,0,\n"
    "2026-03-01 20:03:00,fan3(셋),7,(미지정),7,0,\n";

// Two closed seasons with round figures: profit over company receipt is 30,000 / 100,000 = 30% for
// the first and 60,000 / 150,000 = 40% for the second.
const char* kFinals = R"({"p1":{"season":"1기","on":"2026-03-31","rows":{"별빛":{"ratePct":50,"taxMode":"none","payee":"별빛","netPay":40000}},
  "transfers":{},"transferTotal":0,"summary":{"platform":"panda","revenueGrossKrw":200000,"companyReceiptKrw":100000,"payoutKrw":50000,
  "agencyFeeKrw":0,"expenseKrw":0,"profitKrw":30000,"bjCount":1}},
 "p2":{"season":"2기","on":"2026-06-30","rows":{"별빛":{"ratePct":50,"taxMode":"none","payee":"별빛","netPay":60000}},
  "transfers":{},"transferTotal":0,"summary":{"platform":"panda","revenueGrossKrw":300000,"companyReceiptKrw":150000,"payoutKrw":70000,
  "agencyFeeKrw":0,"expenseKrw":0,"profitKrw":60000,"bjCount":1}}})";

class AnalysisCalls : public SessionTest {
 protected:
  // A fixed day, later than both closing dates, keeps the answers from depending on when the test
  // runs.
  void SetUp() override { openSessionOn("2026-07-15"); }
  // Calls with session 0 and no files, for operations that work on the workspace list alone.
  Json engineCall(std::string_view op, const Json& args) { return parseJsonOrDiscard(engine.call(0, op, dumpJson(args), {}).json); }
  // The payout is enabled before the file arrives, so accepting the file already computes a
  // settlement. Tests that add to the state do so after this call.
  void loadSeason() {
    call("choosePlatform", R"({"platform":"panda"})");
    call("changePayoutState", std::string(R"({"set":{"enabled":true,"finals":)") + kFinals + R"(},"config":{"season":"3기","defaultRatePct":50}})");
    call("acceptFiles", R"({"files":[{"name":"3기.csv"}]})", {bytesOf(kRound)});
  }
};

TEST_F(AnalysisCalls, SeasonsOfEveryWorkspaceAndThisFile) {
  loadSeason();
  // A second workspace whose state is stored in the list.
  Json other = Json{{"v", 2},
                    {"enabled", true},
                    {"config", Json::object()},
                    {"rules", Json::object()},
                    {"answered", Json::array()},
                    {"paid", Json::object()},
                    {"finals", parseJsonOrDiscard(kFinals)}};
  // The active workspace has no entry under "others", as its seasons come from the open session.
  // The other one's state is text inside the list, which is itself sent as text, hence the nested
  // dumpJson calls.
  Json meta = Json{{"active", "main"},
                   {"list", Json::array({Json{{"id", "main"}, {"name", "A팀"}}, Json{{"id", "w2"}, {"name", "B팀"}}})},
                   {"others", Json{{"w2", dumpJson(other)}}}};
  Json answer = call("analysis", dumpJson(Json{{"meta", dumpJson(meta)}}));
  expectFits(answer, "AnalysisAnswer");
  // Two closed seasons from each of the two workspaces; the open 3기 is not among them.
  ASSERT_EQ(answer["seasons"].size(), 4u);
  EXPECT_EQ(answer["seasons"][0]["workspace"], "A팀");
  // 60,000 / 150,000 is 40%, and the delta of 10 is measured against the 30% of the season before.
  EXPECT_EQ(answer["seasons"][1]["margin"], 40);
  EXPECT_EQ(answer["seasons"][1]["marginDelta"], 10);
  EXPECT_EQ(answer["seasons"][1]["compact"], "6만");
  EXPECT_EQ(answer["seasons"][1]["platformLabel"], "팬더티비");
  EXPECT_EQ(answer["seasons"][2]["workspace"], "B팀");
  // Each workspace earned 30,000 + 60,000 = 90,000, and both hold the same finals.
  EXPECT_EQ(answer["total"]["profitKrw"], 180000);
  EXPECT_EQ(answer["total"]["channels"], 2);
  EXPECT_TRUE(answer["comparable"]);
  EXPECT_EQ(answer["comparison"]["season"], "2기");
  EXPECT_EQ(answer["comparison"]["on"], "2026-06-30");
  // 1000 + 500 + 300 hearts; the 7 without an owner would make 1807 and a third donor.
  EXPECT_EQ(answer["donations"]["totalUnits"], 1800);  // ownerless donations left out of the import
  EXPECT_EQ(answer["donations"]["donors"], 2);
  // fan1 gave to both 별빛 and 달빛, fan2 to 달빛 only.
  EXPECT_EQ(answer["donations"]["multiGroupDonors"], 1);
  // 별빛's 1000 hearts at 100 won each.
  EXPECT_EQ(answer["donations"]["groups"][0]["krw"], 100000);
  EXPECT_EQ(answer["topDonors"][0]["donor"], "하나");
  EXPECT_EQ(answer["amountLabel"], "후원하트");
  // Without a first start date both first seasons are left out.
  EXPECT_EQ(answer["operating"]["missing"], Json::array({"A팀 1기", "B팀 1기"}));
}

TEST_F(AnalysisCalls, TheCompanyRecordIsStoredInTheListAndCosted) {
  Json company = Json{{"fixed", Json::array({Json{{"id", "f1"}, {"name", "임대료"}, {"monthlyKrw", 500000}}})},
                      {"starts", Json{{std::string("main") + '\0' + "1기", "2026-01-01"}}},
                      {"staff", Json::array({Json{{"id", "s1"},
                                                  {"name", "실장"},
                                                  {"kind", "salary"},
                                                  {"monthlyKrw", 3000000},
                                                  {"nontaxKrw", 200000},
                                                  {"hourlyKrw", 0},
                                                  {"weeklyHours", 0}}})}};
  Json stored = engineCall("setCompanyRecord", Json{{"meta", ""}, {"open", ""}, {"company", company}});
  expectFits(stored, "WorkspacesAnswer");
  EXPECT_TRUE(stored["changed"]);
  loadSeason();
  // The record exists only in the returned list text, so that text has to be handed on for the
  // costs to appear.
  Json answer = call("analysis", dumpJson(Json{{"meta", stored["meta"]}}));
  expectFits(answer, "AnalysisAnswer");
  ASSERT_EQ(answer["staffCosts"].size(), 1u);
  EXPECT_EQ(answer["staffCosts"][0]["costKrw"], 3529087);
  // From the given start 2026-01-01 to the second closing on 2026-06-30, both days counted: 90
  // days to the end of March and 91 after it.
  EXPECT_EQ(answer["operating"]["coveredDays"], 181);
  EXPECT_EQ(answer["operating"]["months"], 5.9);
  // The rent of 500,000 plus the staff cost of 3,529,087.
  EXPECT_EQ(answer["operating"]["monthlyFixedKrw"], 4029087);
  EXPECT_TRUE(answer["operating"]["missing"].empty());
  // An empty record is removed.
  Json cleared = engineCall("setCompanyRecord", Json{{"meta", stored["meta"]}, {"open", ""}, {"company", nullptr}});
  EXPECT_TRUE(cleared["changed"]);
  EXPECT_FALSE(parseJsonOrDiscard(cleared["meta"].get<std::string>()).contains("company"));
}

TEST_F(AnalysisCalls, APastedBlockChangesNothingUntilApplied) {
  loadSeason();
  call("changePayoutState", R"({"config":{"agencies":[{"name":"스타엔터","feePct":null,"taxMode":"none","account":"","bizNo":""}]}})");
  const std::string text =
      "이름\t은행\t계좌번호\t예금주\n"
      "별빛\t국민\t123456-01-234567\t김별빛\n"
      "\n"
      "달빛\t없는은행\t110-123-456789\t이달빛\n"
      "누구\t신한\t110-123-456789\t누구\n"
      "별빛\t신한\t110-123-000000\t김별빛\n"
      "스타엔터\t우리\t1002-123-456789\t스타엔터\n";
  Json read = call("readAccountPaste", dumpJson(Json{{"text", text}}));
  expectFits(read, "AccountPasteReading");
  ASSERT_EQ(read["lines"].size(), 5u);
  EXPECT_EQ(read["lines"][0]["line"], 2);
  // The unknown bank is reported as an issue, yet the line is still written when the block is
  // applied.
  EXPECT_EQ(read["lines"][1]["issues"].size(), 1u);
  EXPECT_EQ(read["lines"][2]["status"], "notFound");
  EXPECT_EQ(read["lines"][4]["agency"], true);
  // Writes count targets and the label counts lines: 별빛 appears twice, so four lines to enter make
  // three accounts. 누구 matches nobody and is in neither.
  EXPECT_EQ(read["writes"], 3);
  EXPECT_EQ(read["counts"][0]["label"], "새로 넣기");
  EXPECT_EQ(read["counts"][0]["count"], 4);
  // Settling after the reading shows the agency's account still empty, so reading stored nothing.
  Json settled = call("settle");
  EXPECT_EQ(settled["result"]["config"]["agencies"][0]["account"], "");

  Json applied = call("applyAccountPaste", dumpJson(Json{{"text", text}}));
  expectFits(applied, "AccountPasteApplied");
  EXPECT_EQ(applied["applied"], 3);
  Json state = parseJsonOrDiscard(applied["settlement"]["state"].get<std::string>());
  EXPECT_EQ(state["rules"]["별빛"]["account"], "신한 · 110-123-000000 · 김별빛");  // the later line
  EXPECT_EQ(state["rules"]["달빛"]["account"], "없는은행 · 110-123-456789 · 이달빛");
  EXPECT_EQ(state["config"]["agencies"][0]["account"], "우리 · 1002-123-456789 · 스타엔터");
  // Read again, the same block is unchanged.
  EXPECT_EQ(call("readAccountPaste", dumpJson(Json{{"text", text}}))["writes"], 0);
}

}  // namespace
}  // namespace moasem::session
