/*
 * Checks the payout state's reader, its writer and the change between two states. Most cases read
 * a small JSON text and look either at the resulting state or at what is written back, since
 * cleaning happens on reading. Separate tests cover older versions, the exact text written, and
 * that text against the JSON tree of the same state. The last test applies a change to the earlier
 * state's tree and expects the later one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/records/payout_state.h"

namespace moasem {
namespace {

// The state read from `text`, written back: what survives cleaning.
Json cleaned(const std::string& text) { return payoutStateToJson(payoutStateFromText(text)); }

TEST(PayoutState, TextThatIsNotAnObjectGivesTheDefaultState) {
  // The last text is a proper object that names nothing but its version, so it too must equal the
  // default state.
  for (const char* text : {"", "not json", "{\"v\":2,", "[]", "null", "42", "\"state\"", "{\"v\":2}"}) {
    EXPECT_EQ(payoutStateFromText(text), PayoutState{}) << text;
  }
  // Fixes the exact text, member order included. Aliases, baseline, share links, holds, profiles
  // and channels are absent here because they are written just when there is something in them.
  EXPECT_EQ(payoutStateToText(PayoutState{}), R"({"v":2,"enabled":false,"config":{"season":"","platform":"","unitKrw":100,"defaultRatePct":null,)"
                                              R"("defaultTaxMode":"none","companyNetPct":100,"shareBasis":"gross","sourceFees":[],"mcFees":[],)"
                                              R"("agencies":[],"expenses":[],"rankPrizes":[]},"rules":{},"answered":[],"paid":{},"finals":{}})");
}

TEST(PayoutState, OnlyTrueSwitchesSettlementOn) {
  struct Case {
    const char* text;
    bool enabled;
  };
  // The text "true" and the number 1 are not the JSON value true, so settlement stays off.
  const std::vector<Case> cases = {
      {R"({"v":2,"enabled":true})", true}, {R"({"v":2,"enabled":"true"})", false}, {R"({"v":2,"enabled":1})", false}, {R"({"v":2})", false}};
  for (const auto& c : cases) EXPECT_EQ(payoutStateFromText(c.text).enabled, c.enabled) << c.text;
}

TEST(PayoutState, OlderVersionsReadDefaultsTheOldWay) {
  struct Case {
    const char* label;
    const char* text;
    std::optional<TaxMode> ruleTax;
    std::optional<double> defaultRate;
  };
  // The same body is read under each version. It holds the two values whose meaning depends on it:
  // a default rate of 0 and a rule's tax mode "none".
  const char* body = R"("config":{"defaultRatePct":0},"rules":{"가나":{"taxMode":"none"}})";
  auto with = [&](const char* version) { return std::string("{") + version + body + "}"; };
  // These strings must stay alive as long as the cases, which keep bare pointers into them.
  const std::string v1 = with(R"("v":1,)"), v2 = with(R"("v":2,)"), none = with(""), text = with(R"("v":"2",)");
  // Under version 2 a stored 0 and "none" are real choices. Under version 1, no version or the
  // version as text "2", they read as not set. So the version has to be the number 2, and a text
  // that looks like it is treated as old.
  const std::vector<Case> cases = {
      {"v 1", v1.c_str(), std::nullopt, std::nullopt},
      {"no version", none.c_str(), std::nullopt, std::nullopt},
      {"version as text", text.c_str(), std::nullopt, std::nullopt},
      {"v 2", v2.c_str(), TaxMode::none, 0.0},
  };
  for (const auto& c : cases) {
    PayoutState s = payoutStateFromText(c.text);
    // Stops here when the rule is missing, because the next line follows the pointer that find
    // returns.
    ASSERT_TRUE(s.rules.contains("가나")) << c.label;
    EXPECT_EQ(s.rules.find("가나")->taxMode, c.ruleTax) << c.label;
    EXPECT_EQ(s.config.defaultRatePct, c.defaultRate) << c.label;
  }
}

// A known tax mode wins over the flag, as "b" shows. With no mode, as in "a", or one that is not
// recognised, as in "c", the flag decides and gives withholding33.
TEST(PayoutState, OldWithholdingFlagReadsAsWithholdingInEveryVersion) {
  for (const char* version : {"1", "2"}) {
    std::string text =
        std::string(R"({"v":)") + version +
        R"(,"rules":{"a":{"withholding":true},"b":{"withholding":true,"taxMode":"vat10"},"c":{"withholding":true,"taxMode":"bogus"}}})";
    PayoutState s = payoutStateFromText(text);
    EXPECT_EQ(s.rules.find("a")->taxMode, TaxMode::withholding33) << version;
    EXPECT_EQ(s.rules.find("b")->taxMode, TaxMode::vat10) << version;
    EXPECT_EQ(s.rules.find("c")->taxMode, TaxMode::withholding33) << version;
  }
}

TEST(PayoutState, LegacyModeReachesParkedProfilesAndTheBaseline) {
  // The version stands at the top alone. The baseline and the profile have none of their own, so
  // the old reading has to be handed down to them.
  PayoutState s = payoutStateFromText(R"({"v":1,"baseline":{"on":"2026-01-01","config":{"defaultRatePct":0},"rules":{"a":{"taxMode":"none"}}},)"
                                      R"("profiles":{"soop":{"config":{"defaultRatePct":0},"rules":{"a":{"taxMode":"none"}}}}})");
  ASSERT_TRUE(s.baseline);
  EXPECT_EQ(s.baseline->config.defaultRatePct, std::nullopt);
  EXPECT_EQ(s.baseline->rules.find("a")->taxMode, std::nullopt);
  ASSERT_TRUE(s.profiles.contains("soop"));
  EXPECT_EQ(s.profiles.find("soop")->config.defaultRatePct, std::nullopt);
  EXPECT_EQ(s.profiles.find("soop")->rules.find("a")->taxMode, std::nullopt);
}

TEST(PayoutState, AliasesFollowChainsAndDropCycles) {
  struct Case {
    const char* aliases;
    const char* expected;  // "" = left out
  };
  // Each name ends up pointing at the end of its chain: "a" to "b" to "c" is stored as "a" to "c"
  // and "b" to "c". A name that points at itself goes, and so does one that merely leads into a
  // cycle, as "a" does when "b" and "c" point at each other. Names are trimmed first; an empty
  // name, a blank target or a target that is not text is dropped.
  const std::vector<Case> cases = {
      {R"({"a":"b","b":"c","x":"x"})", R"({"a":"c","b":"c"})"},         {R"({"a":"b","b":"a"})", ""},
      {R"({" a ":" b ","":"c","d":"  ","e":7})", R"({"a":"b"})"},       {R"({"a":"b","b":"c","c":"b","z":"q"})", R"({"z":"q"})"},
      {R"({"a":"b","b":"c","c":"d"})", R"({"a":"d","b":"d","c":"d"})"}, {R"(["a","b"])", ""},
  };
  for (const auto& c : cases) {
    Json out = cleaned(std::string(R"({"v":2,"aliases":)") + c.aliases + "}");
    // With no alias left the member must be missing altogether, not written as an empty object.
    if (*c.expected == '\0') EXPECT_FALSE(out.contains("aliases")) << c.aliases;
    else EXPECT_EQ(dumpJson(out["aliases"]), c.expected) << c.aliases;
  }
}

TEST(PayoutState, CleansListsAndMapsEntryByEntry) {
  struct Case {
    const char* label;
    const char* field;
    const char* stored;
    const char* expected;  // "" = left out
  };
  // Damage costs as little as possible. A share link with a digest of 5 loses the digest and
  // stays, while one without "expiresAt" goes. A paid amount of 1000.9 is cut to 1000, not
  // rounded, and a "keyed" of "yes" is left out because it is not true. A profile takes its
  // platform from its key, so "chzzk" overrides the stored "soop". A BJ left with no valid channel
  // id disappears from the channels.
  const std::vector<Case> cases = {
      {"answered keeps texts once", "answered", R"(["platform",1,"season","platform",null])", R"(["platform","season"])"},
      {"answered not a list", "answered", R"("platform")", "[]"},
      {"rules drop non-objects", "rules", R"({"a":1,"b":[]})", "{}"},
      {"share link needs five texts", "shareLinks",
       R"([{"id":"s1","agency":"하나","linkKey":"k","createdAt":"c","expiresAt":"e","digest":5,"updatedAt":"u","extra":1},)"
       R"({"id":"s2","agency":"하나","linkKey":"k","createdAt":"c"},"x"])",
       R"([{"id":"s1","agency":"하나","linkKey":"k","createdAt":"c","expiresAt":"e","updatedAt":"u"}])"},
      {"empty share links left out", "shareLinks", "[]", ""},
      {"holds need a known reason and a date", "holds",
       R"({"시즌1":{"a":{"reason":"예금주 다름","on":"2026-03-01"},"b":{"reason":"몰라","on":"2026-03-01"},"c":{"reason":"기타"}}})",
       R"({"시즌1":{"a":{"reason":"예금주 다름","on":"2026-03-01"}}})"},
      {"paid needs an amount and a date", "paid",
       R"({"시즌1":{"a":{"amount":1000.9,"on":"2026-03-01","keyed":"yes","account":7},"b":{"amount":"1000","on":"x"}}})",
       R"({"시즌1":{"a":{"amount":1000,"on":"2026-03-01"}}})"},
      {"profiles only for the four platforms", "profiles",
       R"({"twitch":{"config":{}},"chzzk":{"config":{"platform":"soop","season":"봄"},"answered":["a","a"],"aliases":{"x":"y"}},"soop":5})",
       R"({"chzzk":{"config":{"season":"봄","platform":"chzzk","unitKrw":100,"defaultRatePct":null,"defaultTaxMode":"none",)"
       R"("companyNetPct":100,"shareBasis":"gross","sourceFees":[],"mcFees":[],"agencies":[],"expenses":[],"rankPrizes":[]},)"
       R"("rules":{},"answered":["a"],"aliases":{"x":"y"}}})"},
      {"channels keep valid ids", "channels",
       R"({"a":{"panda":"ab_1","soop":"ab","youtube":"@Good.Name-1"},"b":{"panda":"A"},"c":{"youtube":"channel/UC0123456789abcdefghijAB"}})",
       R"({"a":{"panda":"ab_1","youtube":"@Good.Name-1"},"c":{"youtube":"channel/UC0123456789abcdefghijAB"}})"},
      {"baseline needs a date and a config", "baseline", R"({"config":{}})", ""},
  };
  for (const auto& c : cases) {
    // The field is set into a version 2 state, so the rules for older versions play no part here.
    Json out = cleaned(std::string(R"({"v":2,")") + c.field + "\":" + c.stored + "}");
    // An empty expectation asks for the member to be absent; "[]" and "{}" ask for it to be
    // written though empty.
    if (*c.expected == '\0') EXPECT_FALSE(out.contains(c.field)) << c.label;
    else EXPECT_EQ(dumpJson(out[c.field]), c.expected) << c.label;
  }
}

TEST(PayoutState, ChannelIdForms) {
  struct Case {
    ChannelPlatform platform;
    const char* id;
    bool valid;
  };
  // 31 letters, which is too long for a panda id.
  const std::string longPanda(31, 'a');
  // A panda id takes at least 2 characters and a soop id at least 3, and capitals fail for panda.
  // YouTube has two forms: "@" with at least 3 characters, or "channel/UC" followed by exactly 22.
  // "0123456789abcdefghij_-" is 22 long and passes; without its last character it is 21 and fails.
  // The capitals in "UC" count.
  const std::vector<Case> cases = {
      {ChannelPlatform::panda, "ab", true},
      {ChannelPlatform::panda, "a", false},
      {ChannelPlatform::panda, longPanda.c_str(), false},
      {ChannelPlatform::panda, "Ab", false},
      {ChannelPlatform::soop, "abc", true},
      {ChannelPlatform::soop, "ab", false},
      {ChannelPlatform::soop, "a-b", false},
      {ChannelPlatform::youtube, "@abc", true},
      {ChannelPlatform::youtube, "@ab", false},
      {ChannelPlatform::youtube, "abc", false},
      {ChannelPlatform::youtube, "@a b", false},
      {ChannelPlatform::youtube, "channel/UC0123456789abcdefghij_-", true},
      {ChannelPlatform::youtube, "channel/UC0123456789abcdefghij_", false},
      {ChannelPlatform::youtube, "channel/UC0123456789abcdefghij_.", false},
      {ChannelPlatform::youtube, "channel/uc0123456789abcdefghij_-", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isValidChannelId(c.platform, c.id), c.valid) << c.id;
}

TEST(PayoutState, FullStateSurvivesItsTextForm) {
  // Every member is in the order the writer uses and in already clean form, so reading has nothing
  // to repair. A new stored member needs a place here at the position where it is written.
  const std::string text = R"({"v":2,"enabled":true,"config":{"season":"3월","platform":"panda","unitKrw":100,"defaultRatePct":40,)"
                           R"("defaultTaxMode":"withholding33","companyNetPct":100,"shareBasis":"gross","sourceFees":[],"mcFees":[],)"
                           R"("agencies":[],"expenses":[],"rankPrizes":[]},"rules":{"가나":{"basis":"amount","ratePct":35,"supports":[],)"
                           R"("deductions":[],"taxMode":"vat10","account":"국민 · 123 · 가나","agency":"","bizNo":""}},)"
                           R"("answered":["platform"],"paid":{"3월|1회차":{"가나":{"amount":12000,"on":"2026-03-02","keyed":true}}},)"
                           R"("finals":{"3월|1회차":{"season":"3월","on":"2026-03-03","rows":{"가나":{"ratePct":35,"taxMode":"vat10",)"
                           R"("payee":"가나","netPay":11000}},"transfers":{"가나":11000},"transferTotal":11000,"keyed":true}},)"
                           R"("aliases":{"가나2":"가나"},"baseline":{"on":"2026-03-01","config":{"season":"3월","platform":"panda",)"
                           R"("unitKrw":100,"defaultRatePct":40,"defaultTaxMode":"none","companyNetPct":100,"shareBasis":"gross",)"
                           R"("sourceFees":[],"mcFees":[],"agencies":[],"expenses":[],"rankPrizes":[]},"rules":{}},)"
                           R"("shareLinks":[{"id":"s1","agency":"하나","linkKey":"k","createdAt":"c","expiresAt":"e"}],)"
                           R"("holds":{"3월|1회차":{"가나":{"reason":"기타","on":"2026-03-02"}}},)"
                           R"("profiles":{"soop":{"config":{"season":"","platform":"soop","unitKrw":1,"defaultRatePct":null,)"
                           R"("defaultTaxMode":"none","companyNetPct":100,"shareBasis":"gross","sourceFees":[],"mcFees":[],)"
                           R"("agencies":[],"expenses":[],"rankPrizes":[]},"rules":{},"answered":[]}},)"
                           R"("channels":{"가나":{"panda":"gana"}}})";
  PayoutState state = payoutStateFromText(text);
  ASSERT_TRUE(state.enabled);
  // The sections are counted before the long comparison, so a dropped one is named by its own
  // failure.
  ASSERT_EQ(state.finals.size(), 1u);
  ASSERT_EQ(state.holds.size(), 1u);
  ASSERT_EQ(state.channels.size(), 1u);
  // Written in the order above, and read back to the same state.
  EXPECT_EQ(payoutStateToText(state), text);
  EXPECT_EQ(payoutStateFromText(payoutStateToText(state)), state);
}

// The state's text is written straight out; it is the text of its tree.
TEST(PayoutState, TextWrittenStraightOutIsTheTextOfItsTree) {
  // The second text gathers what two writers could easily treat differently: fractions, amounts
  // far beyond the cap, a NUL inside a name, quotes and newlines in labels, an emoji given as a
  // surrogate pair, and a rule that is not an object.
  const std::vector<std::string> texts = {
      "{}",
      R"({"v":1,"enabled":true,"config":{"unitKrw":2.5,"defaultRatePct":33.333,"companyNetPct":0.1,"roundSupportKrw":1e16,)"
      R"("expenses":[{"label":"x","amount":-1e300}],"p2pSeparate":true,"payDate":"2026-02-28"},)"
      R"("rules":{"a\u0000b":{"ratePct":null,"taxMode":"none","note":"메모","codePct":70,"agencyFeePct":12.5,)"
      R"("supports":[{"label":"\"따옴\"\n","amount":1.9}],"deductions":[{"label":"공제","amount":-7}]},)"
      R"("별빛":{"basis":"none","withholding":true,"account":"\ud83d\ude00 · 1 · 별"},"x":5},)"
      R"("answered":["platform","platform","season"],"aliases":{"a":"b","b":"c"}})",
  };
  for (const auto& text : texts) {
    const PayoutState state = payoutStateFromText(text);
    // payoutStateToText and payoutStateToJson list the members separately, so a member or an order
    // changed in one has to be changed in the other.
    EXPECT_EQ(payoutStateToText(state), dumpJson(payoutStateToJson(state))) << text;
  }
  // The bad name is set on the state directly, and both ways of writing must treat its bytes
  // alike.
  PayoutState broken = payoutStateFromText(texts[1]);
  broken.rules.set("\xFF\xC8", broken.rules.begin()->second);  // a name that is not UTF-8
  EXPECT_EQ(payoutStateToText(broken), dumpJson(payoutStateToJson(broken)));
}

}  // namespace
}  // namespace moasem

namespace moasem {
namespace {

// A change put over the state before it, as a reader holding that state does.
Json withChange(Json state, const Json& change) {
  // Members under "set" replace the old value whole, and null removes one. Removal is needed for
  // members left out when empty: emptied aliases have no text of their own to send. Both "set" and
  // "rules" are looked up without a test, so a change has to carry them even when they hold
  // nothing.
  for (auto it = change["set"].begin(); it != change["set"].end(); ++it) {
    if (it.value().is_null()) state.erase(it.key());
    else state[it.key()] = it.value();
  }
  // Rules are merged name by name, so one edited rule travels without the others; null again means
  // removed.
  for (auto it = change["rules"].begin(); it != change["rules"].end(); ++it) {
    if (it.value().is_null()) state["rules"].erase(it.key());
    else state["rules"][it.key()] = it.value();
  }
  return state;
}

TEST(PayoutStateChange, PutOverTheStateBeforeItGivesTheStateAfter) {
  // The base starts switched on, with two rules and one alias, so that the cases have something to
  // switch off, remove and empty.
  const PayoutState base = payoutStateFromText(
      R"({"v":2,"enabled":true,"config":{"platform":"panda","defaultRatePct":50},"rules":{"가람":{"ratePct":40},"나래":{"ratePct":45}},)"
      R"("aliases":{"가람2":"가람"}})");
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(PayoutState&);
    std::vector<std::string> set;    // members named in "set"
    std::vector<std::string> rules;  // rules named
  };
  // A new default rate names "config", which is sent as a whole. An edited, added or removed rule
  // is named under "rules" and leaves "set" empty. The last case lists "enabled" before
  // "answered", the order of the written state, and the comparison below depends on that order.
  const std::vector<Case> cases = {
      {"nothing", [](PayoutState&) {}, {}, {}},
      {"the default rate", [](PayoutState& s) { s.config.defaultRatePct = 55; }, {"config"}, {}},
      {"one rule", [](PayoutState& s) { s.rules.find("나래")->ratePct = 60; }, {}, {"나래"}},
      {"a rule added", [](PayoutState& s) { s.rules.set("다솜", BjRule{}); }, {}, {"다솜"}},
      {"a rule removed", [](PayoutState& s) { s.rules.erase("가람"); }, {}, {"가람"}},
      {"the aliases emptied", [](PayoutState& s) { s.aliases = {}; }, {"aliases"}, {}},
      {"answered and switched off",
       [](PayoutState& s) {
         s.answered = {"rate"};
         s.enabled = false;
       },
       {"enabled", "answered"},
       {}},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy, so the changes do not pile up.
    PayoutState after = base;
    c.change(after);
    const Json change = payoutStateChange(base, after);
    // Shows that the change is complete: put over the old tree it gives the new one.
    EXPECT_EQ(withChange(payoutStateToJson(base), change), payoutStateToJson(after)) << c.what;
    std::vector<std::string> set, rules;
    for (auto it = change["set"].begin(); it != change["set"].end(); ++it) set.push_back(it.key());
    for (auto it = change["rules"].begin(); it != change["rules"].end(); ++it) rules.push_back(it.key());
    // Shows that the change is no bigger than needed. One that sent the full state again would
    // pass the check above and fail here.
    EXPECT_EQ(set, c.set) << c.what;
    EXPECT_EQ(rules, c.rules) << c.what;
  }
}

}  // namespace
}  // namespace moasem
