/*
 * Checks how stored season settings become a SeasonConfig and go back to JSON, and how display
 * units are picked. seasonConfigFromJson accepts any JSON and repairs or drops bad values one by
 * one instead of failing, and seasonConfigToJson writes a fixed key order, which lets the tests
 * compare whole texts. Patches and parked profiles are cleaned in the same manner. The last test
 * covers the unit and labels used for showing amounts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/display_unit.h"
#include "engine/platform/season_config_json.h"

namespace moasem {
namespace {

// The legacy flag selects the reading for older data, where a default rate of 0 has another
// meaning.
SeasonConfig read(const char* text, bool legacy = false) { return seasonConfigFromJson(Json::parse(text), SeasonConfigReading{legacy}); }

// A stored value that is not an object reads just like an empty one, with every field at its
// default.
TEST(PlatformSeasonConfig, DefaultsForNothingStored) {
  for (const char* text : {"{}", "null", "[]", "\"x\""}) {
    SeasonConfig c = read(text);
    EXPECT_EQ(c, SeasonConfig{}) << text;
  }
  // An unset default rate is written as null, but other optional fields, such as payDate and
  // roundSupportKrw, are left out while unset.
  EXPECT_EQ(dumpJson(seasonConfigToJson(SeasonConfig{})), R"({"season":"","platform":"","unitKrw":100,"defaultRatePct":null,"defaultTaxMode":"none",)"
                                                          R"("companyNetPct":100,"shareBasis":"gross","sourceFees":[],"mcFees":[],"agencies":[],)"
                                                          R"("expenses":[],"rankPrizes":[]})");
}

TEST(PlatformSeasonConfig, CleansEachScalarField) {
  struct Case {
    const char* json;
    const char* field;
    // The empty string is free to mean "left out", because even an empty JSON string is dumped as
    // two quote characters.
    const char* expected;  // the field as written back; "" = left out
  };
  // Percentages are clamped to 0–100, so 150 becomes 100. A number inside text is read for unitKrw
  // ("100원" gives 100) but not for defaultRatePct ("60" gives null). roundSupportKrw loses its
  // fraction before the zero check, so 0.9 is left out. Monthly days 28 and -1 are kept, whereas
  // 0, 29 and 31 drop the whole cycle; a weekday must be a whole number, and 7 is too high. Dates
  // must exist in the calendar, which rules out 2026-02-30.
  const std::vector<Case> cases = {
      {R"({"platform":"twitch"})", "platform", R"("")"},
      {R"({"platform":"soop"})", "platform", R"("soop")"},
      {R"({"unitKrw":-5})", "unitKrw", "0"},
      {R"({"unitKrw":"100원"})", "unitKrw", "100"},
      {R"({"unitKrw":0.5})", "unitKrw", "0.5"},
      {R"({"defaultRatePct":150})", "defaultRatePct", "100"},
      {R"({"defaultRatePct":-1})", "defaultRatePct", "0"},
      {R"({"defaultRatePct":0})", "defaultRatePct", "0"},
      {R"({"defaultRatePct":"60"})", "defaultRatePct", "null"},
      {R"({"defaultTaxMode":"vat10"})", "defaultTaxMode", R"("vat10")"},
      {R"({"defaultTaxMode":"vat"})", "defaultTaxMode", R"("none")"},
      {R"({"companyNetPct":null})", "companyNetPct", "100"},
      {R"({"companyNetPct":65.5})", "companyNetPct", "65.5"},
      {R"({"shareBasis":"net"})", "shareBasis", R"("net")"},
      {R"({"shareBasis":"NET"})", "shareBasis", R"("gross")"},
      {R"({"roundSupportKrw":0})", "roundSupportKrw", ""},
      {R"({"roundSupportKrw":0.9})", "roundSupportKrw", ""},
      {R"({"roundSupportKrw":30000.7})", "roundSupportKrw", "30000"},
      {R"({"roundSupportKrw":-10})", "roundSupportKrw", ""},
      {R"({"defaultAgencyFeePct":"x"})", "defaultAgencyFeePct", ""},
      {R"({"defaultAgencyFeePct":10})", "defaultAgencyFeePct", "10"},
      {R"({"p2pSeparate":false})", "p2pSeparate", ""},
      {R"({"p2pSeparate":"true"})", "p2pSeparate", ""},
      {R"({"p2pSeparate":true})", "p2pSeparate", "true"},
      {R"({"p2pCodePct":200})", "p2pCodePct", "100"},
      {R"({"p2pSiteRules":{}})", "p2pSiteRules", ""},
      {R"({"payDate":"2026-02-30"})", "payDate", ""},
      {R"({"payDate":"2026-02-28"})", "payDate", R"("2026-02-28")"},
      {R"({"payCycle":{"every":"month","day":31}})", "payCycle", ""},
      {R"({"payCycle":{"every":"month","day":29}})", "payCycle", ""},
      {R"({"payCycle":{"every":"month","day":0}})", "payCycle", ""},
      {R"({"payCycle":{"every":"month","day":-1}})", "payCycle", R"({"every":"month","day":-1})"},
      {R"({"payCycle":{"every":"month","day":28}})", "payCycle", R"({"every":"month","day":28})"},
      {R"({"payCycle":{"every":"week","weekday":7}})", "payCycle", ""},
      {R"({"payCycle":{"every":"week","weekday":2.5}})", "payCycle", ""},
      {R"({"payCycle":{"every":"week","weekday":0,"day":3}})", "payCycle", R"({"every":"week","weekday":0})"},
      {R"({"payCycle":{"every":"year"}})", "payCycle", ""},
  };
  for (const auto& c : cases) {
    Json out = seasonConfigToJson(read(c.json));
    if (*c.expected == '\0') {
      EXPECT_FALSE(out.contains(c.field)) << c.json;
    } else {
      // Stops the test here, so that out is never indexed with a key it does not hold.
      ASSERT_TRUE(out.contains(c.field)) << c.json;
      EXPECT_EQ(dumpJson(out[c.field]), c.expected) << c.json;
    }
  }
}

// In older data 0 stood for "no default rate", while now 0 is a real rate and unset is a separate
// state. The flag changes only the zero: 55 reads the same either way.
TEST(PlatformSeasonConfig, LegacyZeroDefaultRateReadsAsUnset) {
  EXPECT_FALSE(read(R"({"defaultRatePct":0})", true).defaultRatePct.has_value());
  EXPECT_EQ(read(R"({"defaultRatePct":0})", false).defaultRatePct, 0.0);
  EXPECT_EQ(read(R"({"defaultRatePct":55})", true).defaultRatePct, 55.0);
}

TEST(PlatformSeasonConfig, CleansListsAndDropsUnknownFields) {
  // Entries that are not objects are skipped, and unknown keys such as "extra" do not survive. The
  // first fee has no id and gets "fee1"; its keywords keep just the strings, 120 is cut to 100 and
  // -4 raised to 0. Its exact is the text "yes" and not true, so it is left out. Keywords given as
  // a bare string become an empty list.
  SeasonConfig c = read(R"({
    "sourceFees": [
      {"label": "계좌", "keywords": ["계좌", 3, null, "입금"], "deductPct": 120, "perCountKrw": -4, "exact": "yes"},
      7,
      {"id": "tw", "label": "투네", "keywords": "투네이션", "deductPct": 5.5, "perCountKrw": 12.9, "exact": true, "extra": 1}
    ],
    "mcFees": [{"name": "엠씨", "pct": 3, "basis": "net"}, {"name": "b", "basis": "odd"}, "x"],
    "agencies": [
      {"name": "  하늘엔터 ", "feePct": 10, "taxMode": "vat10", "account": "국민 · 123", "bizNo": "1-2", "note": " ", "codePct": 70},
      {"name": "  "},
      {"name": "별엔터", "feePct": "x", "taxMode": "bad", "note": "메모", "account": 5}
    ],
    "expenses": [{"label": "장비", "amount": 12345.9}, {"label": "환불", "amount": -99.9}, {"label": "x", "amount": "1000"}, 3],
    "rankPrizes": [{"label": "1위", "amount": 50000}],
    "unknownField": {"a": 1}
  })");
  // Agency names are trimmed and a blank name drops the agency, whereas a bad fee only becomes
  // null. A blank note is left out like a missing one. Amounts lose their fraction toward zero and
  // keep their sign, so -99.9 becomes -99, and an amount given as text counts as 0.
  EXPECT_EQ(dumpJson(seasonConfigToJson(c)),
            R"({"season":"","platform":"","unitKrw":100,"defaultRatePct":null,"defaultTaxMode":"none",)"
            R"("companyNetPct":100,"shareBasis":"gross",)"
            R"("sourceFees":[{"id":"fee1","label":"계좌","keywords":["계좌","입금"],"deductPct":100,"perCountKrw":0},)"
            R"({"id":"tw","label":"투네","keywords":[],"deductPct":5.5,"perCountKrw":12,"exact":true}],)"
            R"("mcFees":[{"name":"엠씨","pct":3,"basis":"net"},{"name":"b","pct":0,"basis":"gross"}],)"
            R"("agencies":[{"name":"하늘엔터","feePct":10,"taxMode":"vat10","account":"국민 · 123","bizNo":"1-2","codePct":70},)"
            R"({"name":"별엔터","feePct":null,"taxMode":"none","account":"","bizNo":"","note":"메모"}],)"
            R"("expenses":[{"label":"장비","amount":12345},{"label":"환불","amount":-99},{"label":"x","amount":0}],)"
            R"("rankPrizes":[{"label":"1위","amount":50000}]})");
}

TEST(PlatformSeasonConfig, WritesBackWhatItReads) {
  // The text already has the writer's key order and holds valid, non-default optional values, so
  // nothing is cleaned away. A new field or a changed order in the writer must be matched here.
  const char* text = R"({"season":"봄","platform":"panda","unitKrw":100,"defaultRatePct":60,"defaultTaxMode":"withholding33",)"
                     R"("companyNetPct":65,"shareBasis":"gross","sourceFees":[],"mcFees":[],"agencies":[],"expenses":[],)"
                     R"("rankPrizes":[],"roundSupportKrw":10000,"defaultAgencyFeePct":5,"p2pSeparate":true,"p2pCodePct":55,)"
                     R"("p2pSiteRules":{"newdisk":"normal"},"payDate":"2026-04-10","payCycle":{"every":"week","weekday":5}})";
  EXPECT_EQ(dumpJson(seasonConfigToJson(read(text))), text);
}

TEST(PlatformSeasonConfig, MergesAPatch) {
  SeasonConfig c = read(R"({"platform":"panda","companyNetPct":65,"payDate":"2026-04-10"})");
  // Patch values are cleaned like stored ones, so 170 becomes 100. Null clears an optional field,
  // a key missing from the patch keeps its current value, and a patch that is not an object
  // changes nothing.
  SeasonConfig merged = mergeSeasonConfig(c, Json::parse(R"({"companyNetPct":170,"payDate":null,"season":"여름"})"));
  EXPECT_EQ(merged.companyNetPct, 100);
  EXPECT_FALSE(merged.payDate.has_value());
  EXPECT_EQ(merged.season, "여름");
  EXPECT_EQ(merged.platform, PlatformId::panda);
  EXPECT_EQ(mergeSeasonConfig(c, Json::parse("[1]")), c);
  // An empty season name falls back to a general label.
  EXPECT_EQ(seasonDisplayName(SeasonConfig{}), "이번 시즌");
}

TEST(PlatformSeasonConfig, ParkedProfilesAcceptOnlyPlatformKeys) {
  // The stored platform deliberately disagrees with the key: the key under which a profile is
  // parked decides, so panda turns into soop while the other fields stay. An unknown or empty key
  // gives no profile.
  Json stored = Json::parse(R"({"platform":"panda","unitKrw":1})");
  auto soop = profileConfigFromJson("soop", stored);
  ASSERT_TRUE(soop.has_value());
  EXPECT_EQ(soop->platform, PlatformId::soop);
  EXPECT_EQ(soop->unitKrw, 1);
  EXPECT_FALSE(profileConfigFromJson("twitch", stored).has_value());
  EXPECT_FALSE(profileConfigFromJson("", stored).has_value());
}

TEST(PlatformDisplayUnit, PicksUnitAndLabels) {
  SeasonConfig none;
  SeasonConfig youtube;
  youtube.platform = PlatformId::youtube;
  youtube.unitKrw = 1;
  struct Case {
    const SeasonConfig* config;
    std::optional<std::int64_t> importUnit;
    const char* header;
    double unit;
  };
  // The rows follow the order of precedence. A config with a platform uses its own unit, here 1
  // despite an import unit of 100. Without a platform the import unit decides, even against a
  // header saying "금액". With neither, the header text does: hearts or balloons give 100, also when
  // the header mentions an amount, and a plain money header gives 1.
  const std::vector<Case> cases = {
      {&youtube, 100, "후원하트", 1},
      {&none, 100, "금액", 100},
      {&none, std::nullopt, "후원하트 (금액)", 100},
      {&none, std::nullopt, "별풍선 개수", 100},
      {&none, std::nullopt, "풍선", 100},
      {&none, std::nullopt, "후원금액", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(displayUnitKrw(*c.config, c.importUnit, c.header), c.unit) << c.header;
  // A unit of 1 means the numbers are won already, so the labels speak of money; at 100 they name
  // counted hearts.
  EXPECT_EQ(amountLabels(1).amount, "후원 금액");
  EXPECT_EQ(amountLabels(1).unit, "원");
  EXPECT_EQ(amountLabels(100).amount, "후원하트");
  EXPECT_EQ(amountLabels(100).unit, "개");
}

}  // namespace
}  // namespace moasem
