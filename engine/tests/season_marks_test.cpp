/*
 * Follows a transfer mark through its life: set, re-marked after the amount changes, flagged as
 * returned, removed. Marks are grouped by pass and then by recipient key, and a transfer's status
 * comes from comparing the marked amount with the current one. Older marks lie under the bare
 * name, which a person and an agency may share, so reading has to decide whose they are and
 * toggling moves them to proper keys. Holds are kept in a separate map, and account changes are
 * sought across passes. The toggles return a new map, so results must be assigned back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/season/changed_accounts.h"
#include "engine/season/mark_reading.h"
#include "engine/season/mark_toggles.h"
#include "engine/season/transfer_status.h"
#include "season_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

constexpr const char* kPass = "봄 · 1회차";
constexpr const char* kToday = "2026-03-10";

// Builds a mark of the older form: keyed is false, and the name alone does not tell whether a
// person or an agency was paid.
PaidMark bare(std::int64_t amount) { return PaidMark{amount, "2026-01-01", false, {}, {}}; }

TEST(SeasonMarks, BareNameMarkAttribution) {
  struct Case {
    const char* label;
    std::vector<Recipient> recipients;
    std::int64_t amount;
    MarkOwner expected;
  };
  // With a single candidate the amount is irrelevant, which is why 5 is enough in the first two
  // cases. With two, a match with the person's amount wins, even when the agency's is equal; then
  // the agency's is tried. An amount of 7 fits neither 100 nor 300, so the mark counts for both.
  const std::vector<Case> cases = {
      {"no agency of that name", {person("별빛", 100)}, 5, MarkOwner::person},
      {"no person of that name", {agency("별빛", 100)}, 5, MarkOwner::agency},
      {"agency's amount only", {person("별빛", 100), agency("별빛", 300)}, 300, MarkOwner::agency},
      {"person's amount", {person("별빛", 100), agency("별빛", 300)}, 100, MarkOwner::person},
      {"both amounts equal", {person("별빛", 100), agency("별빛", 100)}, 100, MarkOwner::person},
      {"neither amount", {person("별빛", 100), agency("별빛", 300)}, 7, MarkOwner::both},
  };
  for (const auto& c : cases) EXPECT_EQ(bareMarkOwner("별빛", c.amount, c.recipients), c.expected) << c.label;
}

TEST(SeasonMarks, ReadingMarksOfBothForms) {
  std::vector<Recipient> rs = {person("별빛", 100), agency("별빛", 300)};
  // References into the vector, so it must not be resized while they are in use. The person is due
  // 100 and the agency 300.
  const Recipient& p = rs[0];
  const Recipient& a = rs[1];
  struct Case {
    const char* label;
    RecipientMarks marks;
    TransferStatus person;
    TransferStatus agency;
  };
  RecipientMarks agencyBare, personBare, bothBare, keyedPerson, keyedAgency;
  agencyBare.set("별빛", bare(300));
  personBare.set("별빛", bare(100));
  bothBare.set("별빛", bare(50));
  // The amount equals the agency's 300 on purpose: being keyed, the mark still belongs to the
  // person, whose 100 makes it changed.
  keyedPerson.set("별빛", PaidMark{300, "d", true, {}, {}});
  // The return date takes precedence over the matching amount, so the status is returned and not
  // done. The bare mark added next must then be ignored for the agency and not fall to the person
  // either.
  keyedAgency.set("엔터 · 별빛", PaidMark{300, "d", true, "d2", {}});
  keyedAgency.set("별빛", bare(300));
  const std::vector<Case> cases = {
      {"bare mark with the agency's amount", agencyBare, TransferStatus::none, TransferStatus::done},
      {"bare mark with the person's amount", personBare, TransferStatus::done, TransferStatus::none},
      {"bare mark with neither amount", bothBare, TransferStatus::changed, TransferStatus::changed},
      {"a keyed mark under the name is the person's", keyedPerson, TransferStatus::changed, TransferStatus::none},
      {"the agency key wins over a bare mark", keyedAgency, TransferStatus::none, TransferStatus::returned},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(transferStatusFor(c.marks, p, rs), c.person) << c.label;
    EXPECT_EQ(transferStatusFor(c.marks, a, rs), c.agency) << c.label;
  }
}

TEST(SeasonMarks, AgencyAndBjOfTheSameNameAreMarkedApart) {
  // The agency's account has outer blanks to show that the stored copy is trimmed.
  std::vector<Recipient> rs = {person("별빛", 100, "국민 · 111 · 별빛"), agency("별빛", 300, "  신한 · 222 · 별빛엔터 ")};
  PaidMarks paid = togglePaid({}, kPass, rs, "엔터 · 별빛", kToday);
  // Refers to data inside paid, so it must not be used after the next assignment to paid.
  const RecipientMarks& marks = *paid.find(kPass);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(*marks.find("엔터 · 별빛"), (PaidMark{300, kToday, true, {}, "신한 · 222 · 별빛엔터"}));
  EXPECT_EQ(transferStatusFor(marks, rs[0], rs), TransferStatus::none);

  paid = togglePaid(paid, kPass, rs, "별빛", kToday);
  EXPECT_EQ(paid.find(kPass)->size(), 2u);
  // Unmarking the BJ leaves the agency's mark.
  paid = togglePaid(paid, kPass, rs, "별빛", kToday);
  EXPECT_EQ(paid.find(kPass)->size(), 1u);
  EXPECT_TRUE(paid.find(kPass)->contains("엔터 · 별빛"));
  // The last mark removed leaves no empty pass behind.
  paid = togglePaid(paid, kPass, rs, "엔터 · 별빛", kToday);
  EXPECT_TRUE(paid.empty());
}

TEST(SeasonMarks, ChangedTransferIsReMarkedWithTheNewAmount) {
  std::vector<Recipient> rs = {person("하늘", 100)};
  PaidMarks paid = togglePaid({}, kPass, rs, "하늘", "2026-03-01");
  rs[0].transferKrw = 120;  // the rate went up after the mark
  EXPECT_EQ(transferStatusFor(*paid.find(kPass), rs[0], rs), TransferStatus::changed);
  // Toggling a changed mark rewrites it with the current amount and date instead of removing it;
  // just a mark that is done gets removed. Without this, a second toggle would be needed to
  // confirm the 120.
  paid = togglePaid(paid, kPass, rs, "하늘", kToday);
  EXPECT_EQ(*paid.find(kPass)->find("하늘"), (PaidMark{120, kToday, true, {}, {}}));
  EXPECT_EQ(transferStatusFor(*paid.find(kPass), rs[0], rs), TransferStatus::done);
}

TEST(SeasonMarks, ToggleMovesOlderBareMarksToTheirKeys) {
  std::vector<Recipient> rs = {person("별빛", 100), agency("별빛", 300)};
  struct Case {
    const char* label;
    std::int64_t bareAmount;
    const char* toggled;
    std::vector<std::string> keysAfter;
  };
  const std::vector<Case> cases = {
      // The agency's bare mark is moved under its key and then removed (it was done).
      {"agency's mark, agency toggled", 300, "엔터 · 별빛", {}},
      // The agency's bare mark moves to its key; the BJ gets its own mark.
      {"agency's mark, BJ toggled", 300, "별빛", {"엔터 · 별빛", "별빛"}},
      // Attributed to both: each gets a keyed copy; the BJ's copy is then re-marked.
      {"mark of both, BJ toggled", 50, "별빛", {"별빛", "엔터 · 별빛"}},
  };
  for (const auto& c : cases) {
    PaidMarks paid;
    paid[kPass].set("별빛", bare(c.bareAmount));
    paid = togglePaid(paid, kPass, rs, c.toggled, kToday);
    std::vector<std::string> keys;
    // The pass disappears together with its last mark, so a null result stands for the empty key
    // list of the first case.
    if (const auto* marks = paid.find(kPass))
      for (const auto& [key, mark] : *marks) {
        keys.push_back(key);
        EXPECT_TRUE(mark.keyed) << c.label << " " << key;
      }
    // Both lists are sorted because the order of marks within a pass is not part of what is
    // tested.
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> expected = c.keysAfter;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected) << c.label;
  }
}

TEST(SeasonMarks, ToggleReturned) {
  std::vector<Recipient> rs = {person("별빛", 100), agency("별빛", 300)};
  // Without a mark nothing happens.
  EXPECT_TRUE(toggleReturned({}, kPass, rs, "별빛", kToday).empty());

  PaidMarks paid = togglePaid({}, kPass, rs, "별빛", "2026-03-01");
  // The first toggle records the date of the return and the second clears it. The mark stays in
  // place both times.
  paid = toggleReturned(paid, kPass, rs, "별빛", kToday);
  EXPECT_EQ(paid.find(kPass)->find("별빛")->returned, std::string(kToday));
  EXPECT_EQ(transferStatusFor(*paid.find(kPass), rs[0], rs), TransferStatus::returned);
  paid = toggleReturned(paid, kPass, rs, "별빛", kToday);
  EXPECT_FALSE(paid.find(kPass)->find("별빛")->returned);

  // An older bare-name mark of the agency is stored under the agency key.
  PaidMarks old;
  old[kPass].set("별빛", bare(300));
  old = toggleReturned(old, kPass, rs, "엔터 · 별빛", kToday);
  const RecipientMarks& marks = *old.find(kPass);
  EXPECT_FALSE(marks.contains("별빛"));
  EXPECT_EQ(marks.find("엔터 · 별빛")->returned, std::string(kToday));
  // Moving the mark to the agency key keeps the amount originally marked.
  EXPECT_EQ(marks.find("엔터 · 별빛")->amount, 300);
}

TEST(SeasonMarks, Holds) {
  // An unknown reason leaves the map as it was, without replacing the existing hold. Passing
  // std::nullopt lifts the hold, and the emptied pass goes with it.
  HoldMarks holds = setHold({}, kPass, "하늘", std::string("예금주 다름"), kToday);
  EXPECT_EQ(*holds.find(kPass)->find("하늘"), (HoldMark{"예금주 다름", kToday}));
  EXPECT_EQ(setHold(holds, kPass, "하늘", std::string("아무 이유"), kToday), holds);
  EXPECT_TRUE(setHold(holds, kPass, "하늘", std::nullopt, kToday).empty());
}

TEST(SeasonMarks, HeldRecipientsWithATransferGetAHoldCheck) {
  std::vector<Recipient> rs = {person("하늘", 12345), person("바다", 0), agency("별빛", 300)};
  RecipientHolds holds;
  holds.set("하늘", HoldMark{"계좌 확인 중", kToday});
  holds.set("바다", HoldMark{"기타", kToday});
  holds.set("엔터 · 별빛", HoldMark{"세금 정보 없음", kToday});
  auto checks = holdChecks(holds, rs);
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0], (SettlementCheck{"지급보류", "하늘", 12345, "12,345원을 보류했어요 (계좌 확인 중). 은행 대량이체 파일에서 뺐어요"}));
  // The check shows the plain name, while the list of held keys below uses the prefixed one. 바다 is
  // held too but has nothing to transfer, so it appears in neither.
  EXPECT_EQ(checks[1].name, "별빛");
  EXPECT_EQ(heldRecipientKeys(holds, rs), (std::vector<std::string>{"하늘", "엔터 · 별빛"}));
}

TEST(SeasonMarks, CountsReturnedListAndPaidNotes) {
  std::vector<Recipient> rs = {person("가", 100), person("나", 200), person("다", 300), person("라", 400), person("마", 0), person("바", -50)};
  RecipientMarks marks;
  marks.set("가", PaidMark{100, "d1", true, {}, {}});   // done
  marks.set("나", PaidMark{150, "d2", true, {}, {}});   // changed
  marks.set("다", PaidMark{300, "d3", true, "r", {}});  // returned
  marks.set("마", PaidMark{0, "d4", true, {}, {}});     // no positive transfer: not counted
  // Four recipients have a positive transfer; 마 with 0 and 바 with -50 are left out, even though 마
  // has a mark. The last sum covers the three that are not done and takes the current 200 for 나,
  // not the marked 150.
  EXPECT_EQ(statusCounts(marks, rs), (StatusCounts{4, 1, 1, 1, 300, 200 + 300 + 400}));
  EXPECT_EQ(returnedRecipientKeys(marks, rs), (std::vector<std::string>{"다"}));
  // A returned transfer gives no note, since the money came back. The amount is the one marked,
  // and the flag is true where it differs from the current transfer, as with 150 against 200.
  EXPECT_EQ(alreadyPaidNotes(marks, rs), (std::vector<AlreadyPaidNote>{{"가", "d1", 100, false}, {"나", "d2", 150, true}}));
}

TEST(SeasonMarks, ChangedAccountsAcrossPasses) {
  std::vector<Recipient> rs = {person("가", 100, "국민 123-45"), person("나", 100, "신한 999"), person("다", 100, "우리 1"),
                               person("라", 100, "농협 7"), person("마", 0, "x")};
  PaidMarks paid;
  // The later date decides, whichever pass holds it. For 가 the spring mark replaces this one and
  // matches the current account once the hyphen is ignored, so no change is reported.
  paid["겨울"].set("가", PaidMark{1, "2026-01-01", true, {}, "국민 111"});
  paid["봄"].set("가", PaidMark{1, "2026-03-01", true, {}, "국민 12345"});  // latest: same after cleaning
  // This winter mark is later than the spring one, so its account is compared even though that
  // transfer was returned.
  paid["겨울"].set("나", PaidMark{1, "2026-02-01", true, "2026-02-03", "신한 – 888"});
  paid["봄"].set("나", PaidMark{1, "2026-01-01", true, {}, "신한 999"});  // older: does not count
  paid["봄"].set("다", PaidMark{1, "2026-03-01", false, {}, "우리 2"});   // not keyed: ignored
  paid["봄"].set("마", PaidMark{1, "2026-03-01", true, {}, "y"});         // no positive transfer
  paid["봄"].set("라", PaidMark{1, "2026-03-01", true, {}, "농협 6"});
  auto changed = changedAccounts(paid, rs);
  ASSERT_EQ(changed.size(), 2u);
  // Accounts are reported as they were written, dash included; the cleaned form serves for
  // comparison alone.
  EXPECT_EQ(changed[0], (ChangedAccount{"나", "나", "신한 – 888", "신한 999", "2026-02-01", "2026-02-03"}));
  EXPECT_EQ(changed[1].key, "라");

  RecipientHolds holds;
  holds.set("라", HoldMark{"기타", "d"});
  // Passing the holds leaves out held recipients, here 라, so 나 remains.
  EXPECT_EQ(changedAccounts(paid, rs, &holds).size(), 1u);
}

// Spaces, tabs, hyphens, dots and en dashes are removed, but the middle dot between bank and
// number stays.
TEST(SeasonMarks, ComparableAccount) { EXPECT_EQ(comparableAccount(" 국민 · 123-45.6–7 \t"), "국민·1234567"); }

}  // namespace
}  // namespace moasem
