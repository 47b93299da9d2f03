/*
 * Checks how stored season records are read from JSON and written back. Reading is tolerant by
 * level: a bad optional field is dropped alone, while a bad required field drops the entry holding
 * it and leaves its neighbours in place. Writing is tested by reading the result back and, for
 * paid marks, by comparing the exact text. Paid marks and holds are nested by pass and then
 * recipient, whereas finals sit directly under their key.
 */
#include <gtest/gtest.h>

#include "engine/season/season_json.h"

namespace moasem {
namespace {

// An expected std::nullopt means the whole mark is refused; a dropped optional field shows up as
// an empty member instead.
struct MarkCase {
  const char* label;
  const char* json;
  std::optional<PaidMark> expected;
};

TEST(SeasonJson, PaidMarkCleaning) {
  std::string longAccount(201, 'a');
  std::string okAccount(200, 'a');
  // A numeric amount and a textual date are required, and fractions are cut toward zero, so 1000.9
  // gives 1000 and -5.5 gives -5. The other fields never cause a refusal: keyed needs a real true,
  // so the text "true" reads as false, and a returned or account value that is not text is
  // ignored.
  const std::vector<MarkCase> cases = {
      {"plain", R"({"amount":1000,"on":"2026-03-01"})", PaidMark{1000, "2026-03-01", false, {}, {}}},
      {"truncated amount", R"({"amount":1000.9,"on":"x"})", PaidMark{1000, "x", false, {}, {}}},
      {"negative truncates toward zero", R"({"amount":-5.5,"on":"d"})", PaidMark{-5, "d", false, {}, {}}},
      {"all fields", R"({"amount":1,"on":"d","keyed":true,"returned":"r","account":"국민 · 1 · 홍","zz":1})",
       PaidMark{1, "d", true, "r", "국민 · 1 · 홍"}},
      {"keyed only when true", R"({"amount":1,"on":"d","keyed":"true","returned":5,"account":null})", PaidMark{1, "d", false, {}, {}}},
      {"amount as text", R"({"amount":"1000","on":"d"})", std::nullopt},
      {"no on", R"({"amount":1000})", std::nullopt},
      {"on not text", R"({"amount":1000,"on":20260301})", std::nullopt},
      {"not an object", R"([1000,"d"])", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(paidMarkFromJson(Json::parse(c.json)), c.expected) << c.label;

  // An account of 201 characters is discarded rather than cut, and the mark itself survives.
  // Exactly 200 is still accepted.
  Json withLong = {{"amount", 1}, {"on", "d"}, {"account", longAccount}};
  EXPECT_FALSE(paidMarkFromJson(withLong)->account.has_value());
  Json withOk = {{"amount", 1}, {"on", "d"}, {"account", okAccount}};
  EXPECT_EQ(paidMarkFromJson(withOk)->account, okAccount);
  // 200 Hangul syllables are 600 bytes but 200 characters.
  std::string hangul;
  for (int i = 0; i < 200; ++i) hangul += "가";
  Json withHangul = {{"amount", 1}, {"on", "d"}, {"account", hangul}};
  EXPECT_EQ(paidMarkFromJson(withHangul)->account, hangul);
}

TEST(SeasonJson, NestedMapsDropMalformedEntries) {
  // B has no amount and is dropped, while A beside it in the same pass stays.
  auto marks = paidMarksFromJson(Json::parse(R"({"봄 시즌":{"A":{"amount":5,"on":"d"},"B":{"on":"d"}},"bad":[1],"여름":{}})"));
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks.find("봄 시즌")->size(), 1u);
  EXPECT_TRUE(marks.find("봄 시즌")->contains("A"));
  EXPECT_TRUE(paidMarksFromJson(Json::parse("[]")).empty());

  // A hold needs both a date and a known reason: B's reason is not among the accepted ones, and C
  // has no date.
  auto holds =
      holdMarksFromJson(Json::parse(R"({"k":{"A":{"reason":"예금주 다름","on":"d"},"B":{"reason":"몰라","on":"d"},"C":{"reason":"기타"}}})"));
  ASSERT_EQ(holds.find("k")->size(), 1u);
  EXPECT_EQ(*holds.find("k")->find("A"), (HoldMark{"예금주 다름", "d"}));
}

TEST(SeasonJson, FinalCleaning) {
  // Each broken value exercises one rule. Row B has its rate as text, C an unknown tax mode and D
  // no payee, so A alone remains. The agency's transfer is text and goes, but the negative one is
  // legal. The entry without rows is refused entirely.
  auto finals = seasonFinalsFromJson(Json::parse(R"({
    "3월 시즌": {"season":"  ","on":"2026-03-31",
      "rows":{"A":{"ratePct":35.5,"taxMode":"vat10","payee":"A","netPay":1000.7},
              "B":{"ratePct":"35","taxMode":"none","payee":"B","netPay":1},
              "C":{"ratePct":30,"taxMode":"other","payee":"C","netPay":1},
              "D":{"ratePct":30,"taxMode":"none","netPay":1}},
      "transfers":{"A":1000.7,"엔터 · 별빛":"5","B":-3},
      "transferTotal":"x","keyed":true,
      "summary":{"revenueGrossKrw":1,"companyReceiptKrw":2,"payoutKrw":3,"agencyFeeKrw":4,
                 "expenseKrw":5,"profitKrw":6,"bjCount":7,"platform":3},
      "excluded":[" ", 5, "C"]},
    "no rows": {"on":"d","transfers":{}},
    "bad summary": {"season":"가을","on":"d","rows":{},"transfers":{},
      "summary":{"revenueGrossKrw":1},"excluded":[" "]}
  })"));
  ASSERT_EQ(finals.size(), 2u);
  const auto& f = *finals.find("3월 시즌");
  // A blank season name is replaced by the key the final is stored under.
  EXPECT_EQ(f.season, "3월 시즌");
  EXPECT_EQ(f.rows.size(), 1u);
  EXPECT_EQ(*f.rows.find("A"), (FinalRow{35.5, TaxMode::vat10, "A", 1000}));
  EXPECT_EQ(f.transfers.size(), 2u);
  EXPECT_EQ(*f.transfers.find("A"), 1000);
  EXPECT_EQ(*f.transfers.find("B"), -3);
  EXPECT_EQ(f.transferTotal, 0);
  EXPECT_TRUE(f.keyed);
  ASSERT_TRUE(f.summary);
  // The numeric platform is not accepted, yet the amounts are enough to keep the summary.
  EXPECT_EQ(*f.summary, (FinalSummary{"", 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(f.excluded, (std::vector<std::string>{"C"}));

  // An incomplete summary and a list with nothing but blanks are read as absent; the final
  // survives without them.
  const auto& g = *finals.find("bad summary");
  EXPECT_EQ(g.season, "가을");
  EXPECT_FALSE(g.summary);
  EXPECT_FALSE(g.excluded);
}

TEST(SeasonJson, RecordsReadBackUnchanged) {
  PaidMarks marks;
  marks["봄"]["엔터 · 별빛"] = PaidMark{120000, "2026-03-02", true, "2026-03-05", "국민 · 123 · 별빛"};
  marks["봄"]["별빛"] = PaidMark{5000, "2026-03-01", false, {}, {}};
  EXPECT_EQ(paidMarksFromJson(paidMarksToJson(marks)), marks);
  // Entries keep insertion order, and the second mark shows that keyed, returned and account are
  // left out when false or unset.
  EXPECT_EQ(dumpJson(paidMarksToJson(marks)), R"({"봄":{"엔터 · 별빛":{"amount":120000,"on":"2026-03-02","keyed":true,"returned":"2026-03-05",)"
                                              R"("account":"국민 · 123 · 별빛"},"별빛":{"amount":5000,"on":"2026-03-01"}}})");

  SeasonFinal final;
  final.season = "봄";
  final.on = "2026-04-01";
  final.rows["A"] = FinalRow{33.3, TaxMode::withholding33, "A", 51244};
  final.transfers["A"] = 51244;
  final.transferTotal = 51244;
  final.keyed = true;
  final.summary = FinalSummary{"panda", 100100, 60060, 53334, 0, 0, 6726, 1};
  final.excluded = std::vector<std::string>{"X"};
  SeasonFinals finals;
  finals["봄"] = final;
  EXPECT_EQ(seasonFinalsFromJson(seasonFinalsToJson(finals)), finals);

  Baseline baseline;
  baseline.on = "2026-03-03";
  baseline.config.season = "봄";
  baseline.config.defaultRatePct = 40;
  baseline.rules["A"].ratePct = 35;
  auto back = baselineFromJson(baselineToJson(baseline));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, baseline);
  // A date without a config gives no baseline, nor does a config without a date.
  EXPECT_FALSE(baselineFromJson(Json::parse(R"({"on":"d"})")));
  EXPECT_FALSE(baselineFromJson(Json::parse(R"({"config":{}})")));
}

}  // namespace
}  // namespace moasem
