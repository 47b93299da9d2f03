/*
 * Pins the wording and order of the checks listed with a settlement, the texts around a retransfer
 * file, and what carries over when a new season begins. The check cases share one hand-built
 * settlement result and vary the inputs passed beside it. The rollover cases build a config and
 * per-name rules, first asking whether leftover one-off lines deserve a suggestion, then clearing
 * them. Messages are compared as whole strings, so a change of wording, spacing or number format
 * fails here.
 */
#include <gtest/gtest.h>

#include "engine/season/retransfer_texts.h"
#include "engine/season/season_checks.h"
#include "engine/season/season_rollover.h"
#include "season_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

SettlementResult resultWith(std::vector<SettlementCheck> checks, std::vector<Recipient> recipients = {}) {
  SettlementResult r;
  r.checks = std::move(checks);
  r.recipients = std::move(recipients);
  return r;
}

// Its 5000 is what the cases below hold against the ownerless amount. The expected lists have
// either a rewritten check or nothing in its place, so this wording must not reach the output.
const SettlementCheck kOutside{"집계제외", "(표 밖)", 5000, "후원 50개이 BJ 표에 없어요(대표·미지정 포함 설정). 매출에는 넣었어요"};

TEST(SeasonChecks, OrderAndRewrites) {
  struct Case {
    const char* label;
    SeasonCheckInputs inputs;
    std::vector<SettlementCheck> expected;
  };
  const SettlementCheck rate{"요율미설정", "A", 100, "지급률을 아직 정하지 않아 0%로 계산했어요"};
  const SettlementCheck hold{"지급보류", "하늘", 3000, "3,000원을 보류했어요 (기타). 은행 대량이체 파일에서 뺐어요"};
  const SettlementCheck unowned{"미지정후원", "(표 밖)", 5000, "주인 없는 후원 2건 · 5,000원을 누구 것인지 아직 안 정해서 회사 몫으로 뒀어요"};
  const SettlementCheck representative{"집계제외", "(표 밖)", 5000, "대표 계정 후원 등 5,000원이 BJ 표에 없어요. 매출에는 넣었어요"};
  // After the unread line counts come the number of ownerless donations and their sum. With 2 and
  // 5000 the sum equals kOutside's amount, so that check turns into the ownerless one; with 2 and
  // 4000, or 0 and 5000, it reads as the representative's. The replacement keeps its slot after
  // the rate check, and the hold check is appended last.
  const std::vector<Case> cases = {
      {"outside the table is the ownerless donations", {{}, 2, 5000, false}, {rate, unowned, hold}},
      {"answered: the ownerless check is left out", {{}, 2, 5000, true}, {rate, hold}},
      {"another amount reads as the representative's", {{}, 2, 4000, false}, {rate, representative, hold}},
      {"no ownerless donation at all", {{}, 0, 5000, false}, {rate, representative, hold}},
      {"unread lines come first",
       {{3, 1}, 0, 0, false},
       {{"읽지못한줄", "", 0, "금액 칸을 읽지 못한 후원 3줄(음수 · 숫자 아님)을 계산에서 뺐어요. 원본 파일에서 그 줄을 확인해 주세요"},
        {"읽지못한줄", "", 0,
         "하트 단위(100원)로 나누어떨어지지 않는 팬더티비 후원 1줄을 어림하지 않고 뺐어요. 원본 파일에서 그 줄을 "
         "확인해 주세요"},
        rate,
        representative,
        hold}},
  };
  RecipientHolds holds;
  holds.set("하늘", HoldMark{"기타", "d"});
  holds.set("바다", HoldMark{"기타", "d"});  // transfer 0: no check
  SettlementResult result = resultWith({rate, kOutside}, {person("하늘", 3000), person("바다", 0)});
  for (const auto& c : cases) EXPECT_EQ(seasonChecks(result, holds, c.inputs), c.expected) << c.label;
}

TEST(SeasonChecks, UnownedDonationCountFollowsTheRoundSelection) {
  ImportResult import;
  import.rounds = {"1회차", "2회차"};
  auto donation = [](std::string round, std::optional<std::string> to) {
    UnassignedDonation d;
    d.round = std::move(round);
    d.assignedTo = std::move(to);
    return d;
  };
  import.unassigned = {donation("1회차", std::nullopt), donation("1회차", std::string(" ")), donation("2회차", std::nullopt),
                       donation("2회차", std::string("A"))};
  // A missing name and a blank one both count as ownerless, giving 2 + 1 = 3. Selecting the second
  // round leaves 1, because its other donation belongs to A.
  EXPECT_EQ(unownedDonationCount(import, std::nullopt), 3);
  EXPECT_EQ(unownedDonationCount(import, std::vector<std::string>{"2회차"}), 1);
}

TEST(SeasonChecks, RetransferTexts) {
  // The space becomes an underscore, while the slash is dropped, as it would otherwise act as a
  // path separator.
  EXPECT_EQ(retransferFileName("3월 시즌/정산"), "3월_시즌정산_재이체.xlsx");
  EXPECT_EQ(retransferSavedMessage(2), "돌아온 2곳만 담은 재이체 파일을 저장했어요");
  EXPECT_EQ(retransferFailedMessage("디스크 가득"), "재이체 파일을 저장하지 못했어요. 원래 오류: 디스크 가득");
}

TEST(SeasonRollover, Suggestion) {
  SeasonConfig config;
  config.season = "3월 시즌";
  config.expenses = {{"장비", 1000}};
  BjRules rules;
  // Two supports here, one deduction for B and the one expense above make the 4 lines quoted in
  // the messages.
  rules["A"].supports = {{"지원", 1}, {"교통", 2}};
  rules["B"].deductions = {{"선지급", 3}};
  struct Case {
    const char* label;
    bool on;
    std::string season;
    bool withLines;
    std::string fileSeason;
    std::optional<std::string> message;
  };
  const std::vector<Case> cases = {
      {"new season file", true, "3월 시즌", true, "2026년 4월 시즌",
       "「3월 시즌」의 지원금 · 공제 · 지출 4줄이 그대로 들어가 있어요. 새 시즌이면 비워 주세요."},
      {"blank season", true, " ", true, "2026년 4월 시즌", "지난 정산의 지원금 · 공제 · 지출 4줄이 그대로 들어가 있어요. 새 시즌이면 비워 주세요."},
      {"same season", true, "2026년 4월 시즌", true, "2026년 4월 시즌", std::nullopt},
      {"settlement off", false, "3월 시즌", true, "2026년 4월 시즌", std::nullopt},
      {"no one-off lines", true, "3월 시즌", false, "2026년 4월 시즌", std::nullopt},
      {"round file names no season", true, "3월 시즌", true, "", std::nullopt},
      {"round file, blank season", true, "", true, "", "지난 정산의 지원금 · 공제 · 지출 4줄이 그대로 들어가 있어요. 새 시즌이면 비워 주세요."},
  };
  for (const auto& c : cases) {
    SeasonConfig cfg = config;
    cfg.season = c.season;
    if (!c.withLines) cfg.expenses.clear();
    auto s = rolloverSuggestion(c.on, cfg, c.withLines ? rules : BjRules{}, c.fileSeason);
    ASSERT_EQ(s.has_value(), c.message.has_value()) << c.label;
    // Past this point both optionals hold a value, because the assertion above stops the test on a
    // mismatch, so the dereferences below are valid.
    if (!s) continue;
    EXPECT_EQ(s->title, "지난 시즌 값이 남아 있어요");
    EXPECT_EQ(s->message, *c.message) << c.label;
    EXPECT_EQ(s->lineCount, 4);
  }
}

TEST(SeasonRollover, ClearingForANewSeason) {
  SeasonConfig config;
  config.season = "3월 시즌";
  config.payDate = "2026-03-25";
  config.expenses = {{"장비", 1000}};
  config.rankPrizes = {{"1위", 100}};
  BjRules rules;
  rules["A"].supports = {{"지원", 1}};
  rules["A"].ratePct = 30;
  rules["B"].deductions = {{"선지급", 3}};
  // Pay date, expenses, supports and deductions go, while prizes and rates stay. The arguments are
  // left untouched, which the later calls with the same config and rules rely on.
  ClearedSeason cleared = clearForNewSeason(config, rules, "2026년 4월 시즌");
  EXPECT_EQ(cleared.config.season, "2026년 4월 시즌");
  EXPECT_FALSE(cleared.config.payDate);
  EXPECT_TRUE(cleared.config.expenses.empty());
  EXPECT_EQ(cleared.config.rankPrizes.size(), 1u);
  EXPECT_TRUE(cleared.rules.find("A")->supports.empty());
  EXPECT_TRUE(cleared.rules.find("B")->deductions.empty());
  EXPECT_EQ(cleared.rules.find("A")->ratePct, 30);
  EXPECT_EQ(oneOffLineCount(cleared.config, cleared.rules), 0);
  // A file that names no season does not blank the season's name.
  EXPECT_EQ(clearForNewSeason(config, rules, "").config.season, "3월 시즌");

  // Resets the rate of a listed name to unset. A listed name without a rule must not gain an empty
  // one.
  BjRules defaulted = withSeasonDefaultRate(rules, {"A", "없음"});
  EXPECT_FALSE(defaulted.find("A")->ratePct);
  EXPECT_FALSE(defaulted.contains("없음"));
}

}  // namespace
}  // namespace moasem
