// The print operations: a print target as its document with the page titles
// in order, an unknown name refused with its sentence, the re-transfer
// workbook only for transfers that came back, and the export bar's plan
// counting the package's files.
#include <gtest/gtest.h>

#include "session/export_job.h"
#include "session/session_error.h"
#include "session/tests/session_test_support.h"

namespace moasem::session {
namespace {

using namespace test_support;

const std::string kRound3 =
    "후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타\n"
    "2026-03-01 20:00:00,fan1(하나),1000,별빛,1000,0,\n"
    "2026-03-01 20:01:00,fan2(둘),500,달빛,500,0,\n"
    "2026-03-01 20:02:00,fan1(하나),300,별빛,300,0,\n";
// The stored state as the text a page would hand over. Both broadcasters have an account, so a
// missing one does not get in the way of these tests.
const std::string kState = R"({"v":2,"enabled":true,"config":{"platform":"panda","season":"3월 시즌","defaultRatePct":50},)"
                           R"("rules":{"별빛":{"account":"국민 123-456-789 별빛"},"달빛":{"account":"신한 110-222-333333 달빛"}}})";

class PrintCalls : public SessionTest {
 protected:
  // The operation takes the state as a JSON string inside its JSON arguments. Dumping it through
  // Json escapes the inner quotes, which joining the texts by hand would not do.
  void SetUp() override {
    openSessionOn("2026-03-15");
    engine.call(id, "acceptFiles", R"({"files":[{"name":"3회차_후원내역.csv"}]})", {bytesOf(kRound3)});
    engine.call(id, "setPayoutState", dumpJson(Json{{"state", kState}}), {});
  }
};

TEST_F(PrintCalls, EachTargetGivesItsPagesInPrintOrder) {
  // The target is kept as raw JSON, because it is spliced unquoted into the arguments below.
  struct Case {
    const char* target;
    std::vector<std::string> titles;
  };
  const std::vector<Case> cases = {
      {R"({"kind":"bj","name":"별빛"})", {"별빛 지급 명세서"}},
      {R"({"kind":"statements"})", {"3월 시즌 정산 명세서 묶음", "별빛 지급 명세서", "달빛 지급 명세서"}},
      {R"({"kind":"all"})", {"3월 시즌 정산 집계"}},
  };
  for (const auto& c : cases) {
    Json answer = call("printDocument", std::string(R"({"target":)") + c.target + "}");
    expectFits(answer, "PrintDocumentAnswer");
    EXPECT_EQ(answer["titles"].get<std::vector<std::string>>(), c.titles) << c.target;
    const std::string html = answer["html"].get<std::string>();
    EXPECT_NE(html.find("<html"), std::string::npos);
    // The page is meant for printing and must carry no script.
    EXPECT_EQ(html.find("<script"), std::string::npos);
  }
}

TEST_F(PrintCalls, DocumentNumbersAndWatermarkFollowTheSettings) {
  std::string html = call("printDocument", R"({"target":{"kind":"bj","name":"별빛"},"documentSettings":{"watermark":"confidential"}})")["html"];
  EXPECT_NE(html.find("문서번호 정산-2603-0001"), std::string::npos);
  EXPECT_NE(html.find("대외비"), std::string::npos);
  // An unknown watermark name prints no watermark and raises no error. This check covers the
  // confidential text alone.
  std::string plain = call("printDocument", R"({"target":{"kind":"bj","name":"별빛"},"documentSettings":{"watermark":"bogus"}})")["html"];
  EXPECT_EQ(plain.find("대외비"), std::string::npos);
}

TEST_F(PrintCalls, AnUnknownBroadcasterIsRefusedWithItsSentence) {
  try {
    raw("printDocument", R"({"target":{"kind":"bj","name":"없는사람"}})");
    FAIL() << "printed a page for nobody";
  } catch (const SessionError& e) {
    EXPECT_EQ(e.code(), kComputeFailed);
    // The message has to name who was not found, so the test looks for the name and leaves the
    // rest of the wording free.
    EXPECT_NE(std::string(e.what()).find("없는사람"), std::string::npos) << e.what();
  }
  // A kind that does not exist is an error as well; it does not fall back to printing everything.
  EXPECT_THROW(raw("printDocument", R"({"target":{"kind":"everything"}})"), SessionError);
}

TEST_F(PrintCalls, TheRetransferWorkbookHoldsOnlyWhatCameBack) {
  // No transfer is marked yet. That is an ordinary answer with a null file name and no blob, not
  // an error.
  CallAnswer none = raw("retransferFile");
  expectFits(parseJsonOrDiscard(none.json), "RetransferAnswer");
  EXPECT_TRUE(parseJsonOrDiscard(none.json)["fileName"].is_null());
  EXPECT_TRUE(none.blobs.empty());

  Json settled = call("settle");
  // Marks are filed under the pass key of this settlement, so the key is taken from the answer and
  // not written out here.
  const std::string pass = settled["passKey"];
  std::int64_t net = 0;
  for (const auto& r : settled["result"]["recipients"])
    if (r["name"] == "별빛") net = r["transferKrw"];
  // Guards the loop above: if 별빛 were missing, net would still be 0 and the mark below would be
  // worthless.
  ASSERT_GT(net, 0);
  // Pass key, then recipient, then the mark. The returned date tells a transfer that came back
  // from one that merely went out. 달빛 has no mark at all, which is why the count below is 1.
  Json marks = Json{{pass, Json{{"별빛", Json{{"amount", net}, {"on", "2026-03-14"}, {"keyed", true}, {"returned", "2026-03-15"}}}}}};
  call("changePayoutState", dumpJson(Json{{"set", Json{{"paid", marks}}}}));
  CallAnswer back = raw("retransferFile");
  Json answer = parseJsonOrDiscard(back.json);
  EXPECT_EQ(answer["fileName"], "3월_시즌_재이체.xlsx");
  EXPECT_EQ(answer["count"], 1);
  ASSERT_EQ(back.blobs.size(), 1u);
  // The size is asserted first, so that reading bytes 0 and 1 stays inside the blob.
  ASSERT_GT(back.blobs[0].size(), 2u);
  EXPECT_EQ(back.blobs[0][0], 'P');
  EXPECT_EQ(back.blobs[0][1], 'K');
}

TEST_F(PrintCalls, ThePlanCountsThePackagesFiles) {
  Json plan = call("packagePlan");
  expectFits(plan, "PackagePlan");
  EXPECT_EQ(plan["zipName"], "정산_3월_시즌.zip");
  EXPECT_EQ(plan["parts"][0], "BJ별 지급 명세 2개");
  EXPECT_NE(plan["tooltip"].get<std::string>().find(" ZIP 하나로 받아요"), std::string::npos);
  // The sink throws the bytes away, because the list of paths is what matters here. The job has to
  // be stepped to its end before its answer is read.
  auto job = engine.startExport(id, R"({"kind":"all"})", [](ByteView) {});
  while (job->step()) {
  }
  // The plan counts without building anything and the job builds for real, so comparing the two
  // catches a document added to one and not to the other.
  EXPECT_EQ(plan["fileCount"], parseJsonOrDiscard(job->answerJson())["paths"].size());
}

}  // namespace
}  // namespace moasem::session
