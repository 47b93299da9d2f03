// A settlement change put in place over the settlement before it gives the
// settlement after it, member for member, and names only what changed.
#include <gtest/gtest.h>

#include "engine/payout/compute_settlement.h"
#include "engine/payout/payout_json.h"
#include "engine/payout/settlement_changes.h"
#include "payout_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

// What a reader holding `before` does with a change: bookkeeping only.
void putInPlace(Json& list, const Json& changes, std::size_t count, const char* wholeKey) {
  // The list is rebuilt at its new length: old entries keep their positions, surplus ones at the
  // end fall away, and new places start as null until a change fills them.
  Json out = Json::array();
  for (std::size_t i = 0; i < count; ++i) out.push_back(i < list.size() ? list[i] : Json(nullptr));
  for (const auto& change : changes) {
    // The position refers to the new list, so the resizing has to come first.
    Json& target = out[change["at"].get<std::size_t>()];
    // A whole entry replaces what stood there, including members it no longer has. Such a change
    // is finished at this point, so the member-wise part below isn't reached.
    if (change.contains(wholeKey)) {
      target = change[wholeKey];
      continue;
    }
    // Members not named here keep their old value. A partial change must carry this object, even
    // if it only drops members, because the key is read without a check.
    for (auto it = change["set"].begin(); it != change["set"].end(); ++it) target[it.key()] = it.value();
    if (change.contains("drop"))
      for (const auto& key : change["drop"]) target.erase(key.get<std::string>());
  }
  list = std::move(out);
}

// Takes the old settlement by value and edits that copy, so the caller's tree stays as it was.
Json applied(Json before, const Json& change) {
  putInPlace(before["rows"], change["rows"], change["rowCount"], "row");
  putInPlace(before["recipients"], change["recipients"], change["recipientCount"], "recipient");
  putInPlace(before["checks"], change["checks"], change["checkCount"], "check");
  // A missing config means it did not change.
  if (change.contains("config")) before["config"] = change["config"];
  // Unlike the config, this key is expected in every change: null says the settlement has no
  // excluded performers and removes the member, and any other value replaces it.
  if (change["excluded"].is_null()) before.erase("excluded");
  else before["excluded"] = change["excluded"];
  before["summary"] = change["summary"];
  return before;
}

// Member order is the writer's business; the values are what must agree.
nlohmann::json unordered(const Json& value) { return nlohmann::json::parse(value.dump()); }

// The 4 and 5 are the base and the new revision, which the main test reads back from the change.
Json changeOf(const SettlementResult& before, const SettlementResult& after) {
  return Json::parse(jsonText([&](JsonWriter& w) { writeSettlementChange(w, before, after, 4, 5); }));
}

struct Season {
  DonationSummary summary;
  BjRules rules;
  SeasonConfig config;
  PayoutInputs inputs;
};

// The four broadcasters cover different paths: 가람 has its own rate, withholding, an account and
// two donation sources; 다솜 is paid through the agency; 나래 and 라온 have no rule. All but 가람 follow
// the default rate.
Season baseSeason() {
  Season s;
  s.summary = summaryOf({group("가람", {{"", 12000}, {"투네이션", 3000}}), group("나래", 8000), group("다솜", 5000), group("라온", 700)});
  s.config = pandaConfig(60);
  s.config.defaultRatePct = 50;
  Agency star;
  star.name = "별엔터";
  star.feePct = 10.0;
  star.taxMode = TaxMode::vat10;
  s.config.agencies = {star};
  BjRule own = rateRule(40, TaxMode::withholding33);
  own.account = "국민 · 123456-01-234567 · 가람";
  s.rules.set("가람", own);
  BjRule member;
  member.agency = "별엔터";
  s.rules.set("다솜", member);
  return s;
}

SettlementResult settled(const Season& s) { return computeSettlement(s.summary, s.rules, s.config, s.inputs); }

// One edit to the base season and how far it should reach.
struct ChangeCase {
  const char* what;
  // A plain function pointer is enough, since the lambdas capture nothing.
  void (*change)(Season&);
  std::size_t rowsListed;  // how many rows the change names
};

// The counts follow from positions and rates. A new default rate reaches the three broadcasters
// without their own. An added one goes to the end and is one new row, but removing the second
// shifts the two after it up, so both are named. The net basis gives all four rows source lines.
// Excluded performers travel outside the rows and therefore list none.
const ChangeCase kCases[] = {
    {"nothing", [](Season&) {}, 0},
    {"one broadcaster's own rate", [](Season& s) { s.rules.find("가람")->ratePct = 45; }, 1},
    {"the default rate", [](Season& s) { s.config.defaultRatePct = 55; }, 3},
    {"a support line",
     [](Season& s) {
       s.rules.find("가람")->supports = {{"지원금", 30000}};
     },
     1},
    {"an account typed", [](Season& s) { s.rules.find("가람")->account = "신한 · 110-123-456789 · 가람"; }, 1},
    {"a broadcaster joins the agency",
     [](Season& s) {
       s.rules.set("나래", [] {
         BjRule r;
         r.agency = "별엔터";
         return r;
       }());
     },
     1},
    {"the net basis (source lines appear)",
     [](Season& s) {
       s.config.shareBasis = ShareBasis::net;
       s.config.sourceFees = {SourceFee{"toon", "투네이션", {"투네이션"}, 5, 0, false}};
     },
     4},
    {"a broadcaster more", [](Season& s) { s.summary.groups.push_back(group("마루", 900)); }, 1},
    {"a broadcaster fewer", [](Season& s) { s.summary.groups.erase(s.summary.groups.begin() + 1); }, 2},
    {"excluded performers",
     [](Season& s) {
       OrderedMap<std::string, PerformerTally> excluded;
       excluded.set("바다", PerformerTally{2, 500});
       s.inputs.excluded = excluded;
     },
     0},
};

TEST(PayoutChanges, PutInPlaceTheyGiveTheNewSettlement) {
  for (const auto& c : kCases) {
    // Each case starts from a fresh season, so edits don't pile up.
    Season s = baseSeason();
    // Must be settled before the edit, which changes the same season in place.
    const SettlementResult before = settled(s);
    c.change(s);
    const SettlementResult after = settled(s);
    const Json change = changeOf(before, after);
    // Key order is ignored here because patched members may end up in another place than in a
    // freshly written tree.
    EXPECT_EQ(unordered(applied(settlementResultToJson(before), change)), unordered(settlementResultToJson(after))) << c.what;
    EXPECT_EQ(change["rows"].size(), c.rowsListed) << c.what;
    EXPECT_EQ(change["base"], 4) << c.what;
    EXPECT_EQ(change["revision"], 5) << c.what;
  }
}

// The opposite direction of the net-basis case: a member that disappears can't be expressed by
// setting values, so it has to be named as dropped.
TEST(PayoutChanges, BackFromTheNetBasisDropsTheSourceLines) {
  Season s = baseSeason();
  s.config.shareBasis = ShareBasis::net;
  const SettlementResult before = settled(s);
  s.config.shareBasis = ShareBasis::gross;
  const SettlementResult after = settled(s);
  const Json change = changeOf(before, after);
  // Guards the access to the first row below.
  ASSERT_FALSE(change["rows"].empty());
  EXPECT_EQ(change["rows"][0]["drop"], Json::array({"sourceLines"}));
  EXPECT_EQ(unordered(applied(settlementResultToJson(before), change)), unordered(settlementResultToJson(after)));
}

TEST(PayoutChanges, AChangedRowCarriesOnlyItsChangedMembers) {
  Season s = baseSeason();
  const SettlementResult before = settled(s);
  s.rules.find("가람")->account = "신한 · 110-123-456789 · 가람";
  const Json change = changeOf(before, settled(s));
  ASSERT_EQ(change["rows"].size(), 1u);
  const Json& row = change["rows"][0];
  // No whole row was sent, so the receiver patches the one it holds.
  EXPECT_FALSE(row.contains("row"));
  EXPECT_TRUE(row["set"].contains("account"));
  EXPECT_FALSE(row["set"].contains("grossKrw"));
  // The account belongs to the broadcaster's rule, so the config is left out.
  EXPECT_FALSE(change.contains("config"));
}

TEST(PayoutChanges, TheWholeRowsWriteAsBefore) {
  // The member lists write what the record writers always wrote.
  Season s = baseSeason();
  // The net basis is needed because source lines, expected at position 11, are present only then.
  s.config.shareBasis = ShareBasis::net;
  const SettlementResult result = settled(s);
  const Json tree = settlementResultToJson(result);
  const Json& row = tree["rows"][0];
  // Collected in iteration order, since this test is about the order in which members are written,
  // which the other tests ignore.
  std::vector<std::string> keys;
  for (auto it = row.begin(); it != row.end(); ++it) keys.push_back(it.key());
  // Position 12 is read below, so at least 13 keys are needed.
  ASSERT_GE(keys.size(), 13u);
  EXPECT_EQ(keys[0], "name");
  EXPECT_EQ(keys[11], "sourceLines");
  EXPECT_EQ(keys[12], "donationCount");
  EXPECT_EQ(keys.back(), "companyShareKrw");
}

}  // namespace
}  // namespace moasem
