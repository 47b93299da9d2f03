// The session's operations through the one entry point the worker uses:
// answers fit their declared records, changes need no file again, and a bad
// file keeps what was loaded.
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/services.h"
#include "session/engine_calls.h"
#include "session/export_job.h"
#include "session/schema/type_expr.h"
#include "session/session_error.h"

namespace moasem::session {
namespace {

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Four lines, 2,000 hearts: 별빛 1,300, 달빛 500 and 200 without an owner. With the two lines of the
// fourth round there are six rows.
const std::string kRound3 =
    "후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타\n"
    "2026-03-01 20:00:00,fan1(하나),1000,별빛,1000,0,\n"
    "2026-03-01 20:01:00,fan2(둘),500,달빛,500,0,\n"
    "2026-03-01 20:02:00,fan1(하나),300,별빛,300,0,\n"
    "2026-03-01 20:03:00,fan3(셋),200,(미지정),200,0,\n";
const std::string kRound4 =
    "후원시간,후원 아이디(닉네임),후원하트,참여BJ,하트점수,기여도,기타\n"
    "2026-03-08 20:00:00,fan4(넷),700,달빛,700,0,\n"
    "2026-03-08 20:01:00,fan1(하나),100,별빛,100,0,\n";
// Lacks the column that names the broadcaster, so it cannot be merged with the other files.
const std::string kNoGroup = "후원시간,후원 아이디(닉네임),후원하트\n2026-03-09 20:00:00,fan9,100\n";
// State text with one default rate and no rules, so a rule that shows up later comes from the test
// itself.
const std::string kState = R"({"v":2,"enabled":true,"config":{"platform":"panda","season":"3월 시즌","defaultRatePct":50},"rules":{}})";

// Takes the raw JSON text, unlike the answers most tests hold; those are dumped again first. The
// message adds the number of problems to the first one.
void expectFits(const std::string& json, const std::string& type) {
  auto problems = schema::conformanceProblems(parseJsonOrDiscard(json), type);
  EXPECT_TRUE(problems.empty()) << type << ": " << (problems.empty() ? "" : problems.front()) << " (" << problems.size() << " problems)";
}

class SessionOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    installPlatformServices();
    id = parseJsonOrDiscard(engine.call(0, "openSession", R"({"today":"2026-03-15"})", {}).json)["session"];
  }
  Json call(std::string_view op, std::string_view args, std::vector<Bytes> files = {}) {
    return parseJsonOrDiscard(engine.call(id, op, args, std::move(files)).json);
  }
  // Loads the two rounds in one call, because a second acceptFiles would take the place of the
  // first.
  Json acceptTwoRounds() {
    return call("acceptFiles", R"({"files":[{"name":"3회차_후원내역.csv"},{"name":"4회차_후원내역.csv"}]})", {bytesOf(kRound3), bytesOf(kRound4)});
  }
  Engine engine;
  std::int64_t id = 0;
};

TEST_F(SessionOperations, AcceptedFilesAnswerTheImportWithoutRowsOrDonors) {
  std::string json =
      engine
          .call(id, "acceptFiles", R"({"files":[{"name":"3회차_후원내역.csv"},{"name":"4회차_후원내역.csv"}]})", {bytesOf(kRound3), bytesOf(kRound4)})
          .json;
  expectFits(json, "ImportAnswer");
  Json answer = parseJsonOrDiscard(json);
  EXPECT_EQ(answer["imported"]["rounds"], Json::array({"3회차", "4회차"}));
  // 4 + 2 lines. The ownerless one counts as a row, though it forms no group.
  EXPECT_EQ(answer["computed"]["rowCount"], 6);
  EXPECT_EQ(answer["computed"]["result"]["totals"]["groupCount"], 2);  // the ownerless line is left out of the groups
  // Rows and donors are left out of this answer and come through the paged operations, which keeps
  // it small for large files.
  EXPECT_FALSE(answer["computed"].contains("rows"));
  const Json& first = answer["computed"]["result"]["groups"][0];
  EXPECT_EQ(first["name"], "별빛");
  // 별빛 has three lines, 1,000, 300 and 100, but they come from the single donor fan1.
  EXPECT_EQ(first["donorCount"], 1);
  EXPECT_FALSE(first.contains("donors"));
  EXPECT_EQ(answer["cards"]["files"].size(), 2u);
  EXPECT_TRUE(answer["settlement"]["result"].is_null());  // payout off until a state says otherwise
}

TEST_F(SessionOperations, AnOptionChangeRecomputesWithoutTheFiles) {
  acceptTwoRounds();
  Json changed = call("setImportOptions", R"({"includeUnassigned":true})");
  // The ownerless line becomes a third group.
  EXPECT_EQ(changed["computed"]["result"]["totals"]["groupCount"], 3);
  Json round3 = call("setImportOptions", R"({"rounds":["3회차"]})");
  // 1,000 + 500 + 300 + 200: the third round with the ownerless line included. No file is passed
  // with either call.
  EXPECT_EQ(round3["computed"]["result"]["totals"]["totalAmount"], 2000);
}

TEST_F(SessionOperations, RowsAndDonorsComeInPagesWithTheirTotal) {
  acceptTwoRounds();
  // The offset counts from 0, so this page holds the second of the three 별빛 rows. The total tells
  // how many rows match, not how many the page carries.
  Json rows = call("rows", R"({"group":"별빛","offset":1,"limit":1})");
  EXPECT_EQ(rows["total"], 3);
  ASSERT_EQ(rows["rows"].size(), 1u);
  EXPECT_EQ(rows["rows"][0]["amount"], 300);
  expectFits(dumpJson(rows), "RowsPage");
  Json all = call("rows", R"({"offset":0,"limit":100})");
  EXPECT_EQ(all["total"], 6);
  Json donors = call("donors", R"({"group":"달빛","offset":0,"limit":10})");
  EXPECT_EQ(donors["total"], 2);
  // fan4 with 700 comes before fan2 with 500, although fan2's line is earlier in the files: donors
  // are ordered by amount.
  EXPECT_EQ(donors["donors"][0]["id"], "fan4");
  expectFits(dumpJson(donors), "DonorsPage");
  expectFits(dumpJson(call("issues", R"({"offset":0,"limit":10})")), "IssuesPage");
  expectFits(dumpJson(call("skippedRows", R"({"offset":0,"limit":10})")), "SkippedPage");
  Json ownerless = call("unassigned", R"({"offset":0,"limit":10})");
  expectFits(dumpJson(ownerless), "UnassignedPage");
  EXPECT_EQ(ownerless["total"], 1);
  EXPECT_EQ(ownerless["donations"][0]["nick"], "셋");
}

TEST_F(SessionOperations, AFileThatCannotBeMergedKeepsTheLoadedOne) {
  acceptTwoRounds();
  try {
    // The first file is good and the second is not, so accepting them one at a time would leave
    // half a result behind.
    engine.call(id, "acceptFiles", R"({"files":[{"name":"3회차.csv"},{"name":"5회차.csv"}]})", {bytesOf(kRound3), bytesOf(kNoGroup)});
    FAIL() << "the merge should fail";
  } catch (const SessionError& e) {
    EXPECT_EQ(e.code(), kFileUnreadable);
    EXPECT_NE(std::string(e.what()).find("파일마다 칸 이름이 달라 합칠 수 없어요"), std::string::npos) << e.what();
  }
  // A limit of 0 asks for the total without rows. Six shows that both earlier rounds are still
  // loaded, as the failed call held just the four lines of round 3.
  Json rows = call("rows", R"({"offset":0,"limit":0})");
  EXPECT_EQ(rows["total"], 6);
}

TEST_F(SessionOperations, OperationsThatNeedAFileSaySo) {
  try {
    call("rows", R"({"offset":0,"limit":10})");
    FAIL();
  } catch (const SessionError& e) {
    EXPECT_EQ(e.code(), kNoFile);
    // The sentence is compared in full because it is what the person using the page reads.
    EXPECT_STREQ(e.what(), "후원 파일을 먼저 올려 주세요");
  }
}

TEST_F(SessionOperations, TheSettlementFollowsStateChanges) {
  acceptTwoRounds();
  // Wrapping the text in Json and dumping it yields a quoted and escaped JSON string, which is the
  // form the state argument takes.
  Json settled = call("setPayoutState", std::string(R"({"state":)") + dumpJson(Json(kState)) + "}");
  ASSERT_FALSE(settled["result"].is_null());
  expectFits(dumpJson(settled), "SettlementAnswer");
  // The key joins the season with the rounds in use, so settling other rounds gives another key.
  EXPECT_EQ(settled["passKey"], "3월 시즌 · 3회차 · 4회차");
  const auto payout = [](const Json& answer) { return answer["result"]["summary"]["payoutPreTaxTotal"].get<std::int64_t>(); };
  // Raises one broadcaster from the default 50 to 80. What the change leaves out, such as the
  // season, stays as it was.
  Json raised = call("changePayoutState", R"({"rules":{"별빛":{"ratePct":80}}})");
  EXPECT_GT(payout(raised), payout(settled));
  ASSERT_TRUE(raised.contains("state"));
  EXPECT_NE(raised["state"].get<std::string>().find("\"별빛\""), std::string::npos);
  // A default of 10 lowers 달빛, who has no rate of his own, while 별빛 keeps 80. The total falls
  // below the raised one.
  Json preview = call("previewPayout", R"({"config":{"defaultRatePct":10}})");
  EXPECT_LT(preview["result"]["summary"]["payoutPreTaxTotal"].get<std::int64_t>(), payout(raised));
  EXPECT_EQ(payout(call("settle", "{}")), payout(raised));  // the preview kept nothing
  expectFits(dumpJson(call("seasonRecords", "{}")), "SeasonRecords");
  Json page = call("statementPage", R"({"recipient":"별빛","broadcaster":true})");
  EXPECT_EQ(page["fileName"], "별빛_BJ정산서.html");
  EXPECT_NE(page["html"].get<std::string>().find("<html"), std::string::npos);
}

TEST_F(SessionOperations, SessionsAreApartAndClosedOnesAreGone) {
  acceptTwoRounds();
  std::int64_t other = parseJsonOrDiscard(engine.call(0, "openSession", "{}", {}).json)["session"];
  // The new session has no file, although the first one does: loaded data does not leak between
  // sessions.
  EXPECT_THROW(engine.call(other, "rows", R"({"offset":0,"limit":1})", {}), SessionError);
  engine.call(other, "acceptFiles", R"({"files":[{"name":"4회차_후원내역.csv"}]})", {bytesOf(kRound4)});
  EXPECT_EQ(call("rows", R"({"offset":0,"limit":0})")["total"], 6);  // each session parses its own text again
  // Closing runs on session 0 with the session to close as an argument. One open session is then
  // left, the fixture's own.
  engine.call(0, "closeSession", dumpJson(Json{{"session", other}}), {});
  EXPECT_EQ(engine.openSessions(), 1u);
  try {
    engine.call(other, "settle", "{}", {});
    FAIL();
  } catch (const SessionError& e) {
    EXPECT_EQ(e.code(), kSessionClosed);
  }
}

TEST_F(SessionOperations, TheExportJobBuildsThePackageOneDocumentPerStep) {
  acceptTwoRounds();
  call("setPayoutState", std::string(R"({"state":)") + dumpJson(Json(kState)) + "}");
  std::string zip;
  // The sink appends each piece as it comes, so the pieces joined in order must form the archive.
  auto job = engine.startExport(id, R"({"kind":"all"})", [&zip](ByteView bytes) { zip.append(bytes.begin(), bytes.end()); });
  std::size_t steps = 0;
  // A step that returns true has built one document; the step that returns false ends the job and
  // is not counted. So built() runs level with the count, and the final answer has as many paths
  // as there were steps.
  while (job->step()) {
    ++steps;
    EXPECT_EQ(job->built(), steps);
  }
  Json answer = parseJsonOrDiscard(job->answerJson());
  EXPECT_EQ(answer["paths"].size(), steps);
  EXPECT_EQ(answer["zipName"], "정산_3월_시즌.zip");
  EXPECT_EQ(zip.substr(0, 2), "PK");
}

TEST_F(SessionOperations, AnExportNeedsAUsableFile) {
  try {
    // The missing file is reported when the export starts, before there is a job to step.
    engine.startExport(id, R"({"kind":"all"})", [](ByteView) {});
    FAIL();
  } catch (const SessionError& e) {
    EXPECT_EQ(e.code(), kNoFile);
  }
}

// What the page's client does with the answers of a session opened with
// `changes`: it keeps the last settlement and state and puts each change in
// place (bookkeeping, no arithmetic).
struct HeldAnswers {
  // The number of the settlement now held. A change names the revision it was made from, and
  // take() refuses it if that is not this one.
  std::int64_t revision = 0;
  Json result;
  // Kept apart from the settlement's revision because not every answer carries a state, so the
  // held state may be older than the held settlement.
  std::int64_t stateRevision = 0;
  Json state;

  // Rebuilds a list at its new length and then applies the changes by position. With two entries
  // held and a count of three, the third starts as null and has to be filled by a change. With a
  // count of one, the second is dropped.
  static void place(Json& list, const Json& changes, std::size_t count, const char* whole) {
    Json out = Json::array();
    for (std::size_t i = 0; i < count; ++i) out.push_back(i < list.size() ? list[i] : Json(nullptr));
    for (const auto& c : changes) {
      // The position refers to the new list, so it must be below the count.
      Json& target = out[c["at"].get<std::size_t>()];
      // An entry that comes whole replaces what stood there, and there are no single fields left
      // to apply.
      if (c.contains(whole)) {
        target = c[whole];
        continue;
      }
      // Otherwise the listed fields are overwritten and the dropped ones removed; fields that are
      // not named keep their held values.
      for (auto it = c["set"].begin(); it != c["set"].end(); ++it) target[it.key()] = it.value();
      if (c.contains("drop"))
        for (const auto& key : c["drop"]) target.erase(key.get<std::string>());
    }
    list = std::move(out);
  }

  // The whole answer; false when a change does not apply to what is held.
  bool take(const Json& wire) {
    if (wire.contains("change")) {
      const Json& c = wire["change"];
      // With nothing held, or with a change made from another revision, applying it would mix two
      // settlements, so nothing is touched.
      if (result.is_null() || c["base"] != revision) return false;
      place(result["rows"], c["rows"], c["rowCount"], "row");
      place(result["recipients"], c["recipients"], c["recipientCount"], "recipient");
      place(result["checks"], c["checks"], c["checkCount"], "check");
      // The config comes along just when it changed, while the summary is replaced with each
      // change.
      if (c.contains("config")) result["config"] = c["config"];
      // The excluded entry must be present in the change, with null meaning that the result no
      // longer has it. So null erases the key and is not stored as a value.
      if (c["excluded"].is_null()) result.erase("excluded");
      else result["excluded"] = c["excluded"];
      result["summary"] = c["summary"];
      revision = c["revision"];
    } else {
      result = wire["result"];
      revision = wire["revision"];
    }
    if (wire.contains("stateChange")) {
      const Json& c = wire["stateChange"];
      // Compared with the state's own revision, since settlements may have come in between without
      // any state.
      if (state.is_null() || c["base"] != stateRevision) return false;
      for (auto it = c["set"].begin(); it != c["set"].end(); ++it) {
        // Null stands for a removed key here, both at the top level and among the rules below.
        if (it.value().is_null()) state.erase(it.key());
        else state[it.key()] = it.value();
      }
      for (auto it = c["rules"].begin(); it != c["rules"].end(); ++it) {
        if (it.value().is_null()) state["rules"].erase(it.key());
        else state["rules"][it.key()] = it.value();
      }
      stateRevision = revision;
    } else if (wire.contains("state")) {
      // A whole state comes as JSON text, while a state change comes as an object.
      state = parseJsonOrDiscard(wire["state"].get<std::string>());
      stateRevision = revision;
    }
    return true;
  }
};

// Json compares objects with their key order, and putting changes in place may add a key at
// another position. Parsing again into the plain nlohmann type sorts the keys, so just the
// contents are compared.
nlohmann::json unordered(const Json& value) { return nlohmann::json::parse(value.dump()); }

TEST_F(SessionOperations, ASessionOfChangesAnswersWhatAWholeOneDoes) {
  // The second session differs in one thing, the changes flag. Both have the same day, so their
  // dates cannot make the answers differ.
  const std::int64_t lean = parseJsonOrDiscard(engine.call(0, "openSession", R"({"today":"2026-03-15","changes":true})", {}).json)["session"];
  HeldAnswers held;
  // The same calls to both sessions: the whole answers and the changes put in place agree at every step.
  auto both = [&](std::string_view op, const std::string& args, std::vector<Bytes> files = {}) {
    // The whole session gets a copy of the files; the lean one may take them by move because it is
    // called last.
    Json whole = parseJsonOrDiscard(engine.call(id, op, args, files).json);
    std::string wire = engine.call(lean, op, args, std::move(files)).json;
    Json answer = parseJsonOrDiscard(wire);
    // acceptFiles puts the settlement inside the import answer, while the other operations answer
    // with the settlement itself.
    Json settlement = answer.contains("settlement") ? answer["settlement"] : answer;
    Json wholeSettlement = whole.contains("settlement") ? whole["settlement"] : whole;
    expectFits(dumpJson(settlement), "SettlementChangeAnswer");
    // Puts the answer in place before comparing, so a wrong change shows up at the very operation
    // that sent it.
    EXPECT_TRUE(held.take(settlement)) << op;
    EXPECT_EQ(unordered(held.result), unordered(wholeSettlement["result"])) << op;
    if (wholeSettlement.contains("state")) EXPECT_EQ(held.state, parseJsonOrDiscard(wholeSettlement["state"].get<std::string>())) << op;
    return settlement;
  };
  both("acceptFiles", R"({"files":[{"name":"3회차_후원내역.csv"},{"name":"4회차_후원내역.csv"}]})", {bytesOf(kRound3), bytesOf(kRound4)});
  Json first = both("setPayoutState", std::string(R"({"state":)") + dumpJson(Json(kState)) + "}");
  EXPECT_TRUE(first.contains("result"));  // the first settlement comes whole
  // An empty change gives the lean session something to compare with: the settlement can now come
  // as a change against the first one.
  Json state = both("changePayoutState", "{}");
  EXPECT_TRUE(state.contains("change"));
  EXPECT_TRUE(state.contains("state"));  // and the first state
  Json one = both("changePayoutState", R"({"rules":{"별빛":{"ratePct":80}}})");
  ASSERT_TRUE(one.contains("change"));
  ASSERT_EQ(one["change"]["rows"].size(), 1u);
  // 별빛 is the one row that differs, and the name is not among its fields because it stayed the
  // same.
  EXPECT_EQ(one["change"]["rows"][0]["set"].count("name"), 0u);
  EXPECT_EQ(one["stateChange"]["rules"].size(), 1u);
  // The changed rate sits in the rules alone, so no top-level key of the state is sent.
  EXPECT_TRUE(one["stateChange"]["set"].empty());
  both("changePayoutState", R"({"config":{"defaultRatePct":65}})");
  // Leaving a broadcaster out shortens the lists, and the next call brings the entry back while it
  // drops a round. Lists must shrink and grow correctly, and the excluded entry may come and go.
  both("setImportOptions", R"({"exclude":["달빛"]})");
  both("setImportOptions", R"({"exclude":[],"rounds":["3회차"]})");
  // Switching the payout off makes the result null, so there is nothing a later change could build
  // on; switching it on again must still end in the same settlement.
  both("changePayoutState", R"({"set":{"enabled":false}})");
  both("changePayoutState", R"({"set":{"enabled":true}})");
  both("settle", "{}");

  // An answer the reader missed: the next change does not apply, and the whole settlement starts it again.
  engine.call(lean, "changePayoutState", R"({"config":{"defaultRatePct":70}})", {});
  Json after = parseJsonOrDiscard(engine.call(lean, "settle", "{}", {}).json);
  // Tried on a copy, so that held stays as it was for the recovery below.
  EXPECT_FALSE(HeldAnswers(held).take(after));
  // The reader's way out of a gap: the settlement and the state both come whole, whatever was held
  // before.
  Json full = parseJsonOrDiscard(engine.call(lean, "settlementInFull", "{}", {}).json);
  EXPECT_TRUE(full.contains("result"));
  EXPECT_TRUE(full.contains("state"));
  EXPECT_TRUE(held.take(full));
  // The other session has yet to see the 70 % that the lean one got above; without this call the
  // next comparison would differ.
  engine.call(id, "changePayoutState", R"({"config":{"defaultRatePct":70}})", {});
  both("changePayoutState", R"({"rules":{"달빛":{"ratePct":30}}})");
}

// Needs neither a fixture nor an open session; the lambda sends each operation to session 0.
TEST(EngineOperations, StatelessOperationsAnswerTheirRecords) {
  installPlatformServices();
  Engine engine;
  auto json = [&](std::string_view op, std::string_view args, std::vector<Bytes> files = {}) {
    return engine.call(0, op, args, std::move(files)).json;
  };
  std::string mapping = json("detectColumnRoles", R"({"headers":["아이디","닉네임","금액","BJ"]})");
  expectFits(mapping, "ColumnMapping");
  EXPECT_EQ(parseJsonOrDiscard(mapping)["아이디"], "subject");
  // CP949 "이름,금액,똠"
  const Bytes cp949{0xc0, 0xcc, 0xb8, 0xa7, 0x2c, 0xb1, 0xdd, 0xbe, 0xd7, 0x2c, 0x8c, 0x63, 0x0a};
  // 똠 is in CP949 but not among the syllables of plain EUC-KR, so a decoder for the narrower set
  // would fail on it. The final line feed is kept.
  EXPECT_EQ(parseJsonOrDiscard(json("decodeDonationText", "{}", {cp949}))["text"], "이름,금액,똠\n");
  // An unknown operation name is an error and not an empty answer.
  EXPECT_THROW(json("noSuchOperation", "{}"), SessionError);
}

}  // namespace
}  // namespace moasem::session
