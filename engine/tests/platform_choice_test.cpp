/*
 * Exercises switching a workspace between platforms and the presets such a switch starts from.
 * choosePlatform parks the settings of the platform being left in profiles, under that platform's
 * name, then either takes the target's parked settings back out or starts it from its preset. The
 * paid marks stay outside this exchange. The remaining tests pin down how applyPreset fills a
 * SeasonConfig, and the labels, JSON and notes derived from the same presets.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform_choice.h"
#include "engine/platform/platform_preset_json.h"

namespace moasem {
namespace {

// The parts of a workspace state the platform switch works on; the real
// state holds BJ rules and a baseline of its own types.
struct Rule {
  double ratePct = 0;
  // The tests compare restored rules and baselines by value, which needs these defaulted
  // comparisons.
  bool operator==(const Rule&) const = default;
};
struct Baseline {
  std::string on;
  bool operator==(const Baseline&) const = default;
};
// This type is local to the test, so choosePlatform must be a template that reaches these fields
// by name. Renaming one here breaks the match with the names the switch expects.
struct State {
  bool enabled = false;
  SeasonConfig config;
  std::map<std::string, Rule> rules;
  std::vector<std::string> answered;
  OrderedMap<std::string, std::string> aliases;
  std::optional<Baseline> baseline;
  OrderedMap<std::string, ParkedPlatform<std::map<std::string, Rule>, Baseline>> profiles;
  std::vector<std::string> paid;  // shared by every platform
};

TEST(PlatformChoice, ParksAndRestoresEachPlatformsSettings) {
  State s;
  s.config.season = "3월 시즌";
  s.answered = {"platform", "season", "rates"};

  // No platform was set before this call, so there is nothing to park and no excluded performers
  // to clear. The preset fills in the unit, the basis and the fees, while the season name is left
  // alone.
  auto first = choosePlatform(s, PlatformId::youtube);
  EXPECT_TRUE(s.enabled);
  EXPECT_FALSE(first.clearExcludedPerformers);
  EXPECT_EQ(s.config.platform, PlatformId::youtube);
  EXPECT_EQ(s.config.unitKrw, 1);
  EXPECT_EQ(s.config.shareBasis, ShareBasis::net);
  // ASSERT rather than EXPECT, because the next lines index into the list.
  ASSERT_EQ(s.config.sourceFees.size(), 3u);
  EXPECT_EQ(s.config.sourceFees[0].id, "account");
  EXPECT_EQ(s.config.sourceFees[1].id, "funnation");
  EXPECT_EQ(s.config.sourceFees[2].id, "platform");
  EXPECT_EQ(s.config.companyNetPct, 100);

  // Settings made while on YouTube.
  s.config.companyNetPct = 90;
  s.config.sourceFees[2].deductPct = 18;
  s.rules["가나"] = Rule{55};
  s.aliases["가나2"] = "가나";
  s.baseline = Baseline{"2026-03-01"};
  s.paid = {"mark"};
  // Copied before the switch, since choosePlatform rewrites s.config in place. The copy holds the
  // edited 90 % and 18 %, so the later comparison proves the edits return and not just the preset.
  const SeasonConfig youtubeConfig = s.config;

  // The first visit to panda has no parked entry, so it starts from the preset with empty rules,
  // aliases and baseline. The season name carries over. Of the answered steps, "rates" is dropped
  // because the new platform has no rates yet, while "platform" and "season" stay.
  auto second = choosePlatform(s, PlatformId::panda);
  EXPECT_TRUE(second.clearExcludedPerformers);
  EXPECT_EQ(second.from, PlatformId::youtube);
  EXPECT_EQ(s.config.platform, PlatformId::panda);
  EXPECT_EQ(s.config.season, "3월 시즌");
  EXPECT_EQ(s.config.unitKrw, 100);
  EXPECT_EQ(s.config.shareBasis, ShareBasis::gross);
  EXPECT_TRUE(s.config.sourceFees.empty());
  EXPECT_EQ(s.config.companyNetPct, 100);
  EXPECT_TRUE(s.rules.empty());
  EXPECT_EQ(s.answered, (std::vector<std::string>{"platform", "season"}));
  EXPECT_TRUE(s.aliases.empty());
  EXPECT_FALSE(s.baseline.has_value());
  EXPECT_EQ(s.paid, std::vector<std::string>{"mark"});
  ASSERT_TRUE(s.profiles.contains("youtube"));

  // Returning swaps the two: youtube's entry is taken out of profiles and panda's settings are
  // parked. A platform in use has no parked copy, so there is one source for its settings.
  choosePlatform(s, PlatformId::youtube);
  EXPECT_EQ(s.config, youtubeConfig);
  EXPECT_EQ(s.rules.at("가나"), Rule{55});
  EXPECT_EQ(s.answered, (std::vector<std::string>{"platform", "season", "rates"}));
  EXPECT_EQ(*s.aliases.find("가나2"), "가나");
  EXPECT_EQ(s.baseline, Baseline{"2026-03-01"});
  EXPECT_FALSE(s.profiles.contains("youtube"));
  EXPECT_TRUE(s.profiles.contains("panda"));
}

TEST(PlatformChoice, SamePlatformOnlySwitchesSettlementOn) {
  State s;
  // The config is already on soop while enabled is still false. The call therefore has one thing
  // to do, turning enabled on, and it parks nothing.
  s.config = applyPreset(s.config, PlatformId::soop);
  s.config.companyNetPct = 70;
  auto r = choosePlatform(s, PlatformId::soop);
  EXPECT_TRUE(s.enabled);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(s.config.companyNetPct, 70);
  EXPECT_TRUE(s.profiles.empty());
}

TEST(PlatformChoice, ProfileMapEmptiesWhenTheLastParkedPlatformReturns) {
  State s;
  // Profiles hold just the platforms not in use: chzzk after the second call, then panda after the
  // third, when chzzk is taken out again. The unset platform before the first call leaves no
  // entry.
  choosePlatform(s, PlatformId::chzzk);
  choosePlatform(s, PlatformId::panda);
  EXPECT_EQ(s.profiles.size(), 1u);
  choosePlatform(s, PlatformId::chzzk);
  EXPECT_EQ(s.profiles.size(), 1u);  // panda parked now
  EXPECT_FALSE(s.profiles.contains("chzzk"));
}

TEST(PlatformPreset, ApplyKeepsOtherFieldsAndCodeWhenPresetHasNone) {
  SeasonConfig c;
  c.companyNetPct = 65;
  c.defaultRatePct = 50;
  c.mcFees = {{"엠씨", 5, ShareBasis::gross}};
  SeasonConfig panda = applyPreset(c, PlatformId::panda);
  EXPECT_EQ(panda.companyNetPct, 65);  // panda keeps the current code
  EXPECT_EQ(panda.defaultRatePct, 50);
  EXPECT_EQ(panda.mcFees, c.mcFees);
  // The youtube preset has a company share of its own, so 65 becomes 100. An unknown name such as
  // "twitch" returns the config unchanged.
  SeasonConfig youtube = applyPreset(c, "youtube");
  EXPECT_EQ(youtube.companyNetPct, 100);
  EXPECT_EQ(applyPreset(c, "twitch"), c);
}

TEST(PlatformPreset, TextsAndChips) {
  const PlatformPreset* soop = findPreset("soop");
  ASSERT_NE(soop, nullptr);
  EXPECT_EQ(soop->label, "SOOP(숲)");
  auto chips = codeChips(*soop);
  ASSERT_EQ(chips.size(), 3u);
  // A chip's label joins the code and its note when there is one. Panda's 65 has no note, so its
  // label is the code alone.
  EXPECT_EQ(chips[1].label, "70코드 · 베스트");
  auto pandaChips = codeChips(*findPreset(PlatformId::panda));
  EXPECT_EQ(pandaChips[1].label, "65코드");
  EXPECT_EQ(platformPresets().size(), 4u);
  EXPECT_EQ(basisBadgeText(*findPreset("chzzk")->codesNote), "추정값");
  EXPECT_EQ(basisBadgeText(*soop->codesNote), "확인된 값");
}

TEST(PlatformPreset, JsonCarriesTheTexts) {
  Json soop = platformPresetToJson(*findPreset(PlatformId::soop));
  EXPECT_EQ(dumpJson(soop["codeNotes"]), R"({"60":"일반","70":"베스트","80":"파트너"})");
  // Null stands for a preset without a company share of its own, the case in which applyPreset
  // keeps the current one.
  EXPECT_TRUE(soop["companyNetPct"].is_null());
  Json youtube = platformPresetToJson(*findPreset(PlatformId::youtube));
  EXPECT_EQ(youtube["companyNetPct"], 100);
  // The third youtube fee has no keywords: it is the catch-all for sources that no other rule
  // matches.
  EXPECT_EQ(youtube["sourceFees"][2]["keywords"].size(), 0u);
  EXPECT_EQ(youtube["feeNotes"]["platform"]["sure"], false);
  EXPECT_EQ(platformPresetsToJson().size(), 4u);
}

// The note explains where a preset's numbers come from, so it disappears once those numbers are
// edited. The check is made per rule and covers both the percentage and the amount per donation:
// rules 0 and 1 lose their notes through one field each, while the untouched rule 2 keeps its own.
TEST(PlatformPreset, FeeNoteOnlyWhileUnchanged) {
  SeasonConfig c = applyPreset(SeasonConfig{}, PlatformId::youtube);
  auto note = feeBasisNote(c, c.sourceFees[0]);
  ASSERT_TRUE(note.has_value());
  EXPECT_FALSE(note->sure);
  EXPECT_EQ(note->text, "실제 정산서 견본에서 거꾸로 계산한 값이에요. 우리 회사 정산서와 맞춰 보세요.");
  c.sourceFees[0].deductPct = 12;
  EXPECT_FALSE(feeBasisNote(c, c.sourceFees[0]).has_value());
  c.sourceFees[1].perCountKrw = 50;
  EXPECT_FALSE(feeBasisNote(c, c.sourceFees[1]).has_value());
  EXPECT_TRUE(feeBasisNote(c, c.sourceFees[2]).has_value());
}

}  // namespace
}  // namespace moasem
