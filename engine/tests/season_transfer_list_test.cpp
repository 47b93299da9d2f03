// The transfer list's rows and notes over the marks of one pass.
#include <gtest/gtest.h>

#include "engine/season/mark_toggles.h"
#include "engine/season/transfer_list_view.h"
#include "season_test_fixtures.h"

namespace moasem {
namespace {

using namespace moasem::testing;

// Marks and holds are stored per pass, so the calls that set them and the find() that hands them
// to the view must use the same key.
constexpr const char* kPass = "봄";

// Adds up the total from the recipients themselves, negative amounts included, so the heading
// figures agree with the rows. The loop has to finish before the vector is moved into the result.
SettlementResult resultOf(std::vector<Recipient> recipients) {
  SettlementResult r;
  for (auto& x : recipients) {
    x.taxModeLabel = "세금 없음";
    r.summary.netTransferTotal += x.transferKrw;
  }
  r.recipients = std::move(recipients);
  return r;
}

// Returns a reference into the view, so the view must outlive it. A person's key is the plain
// name, an agency's is "엔터 · " and the name. A key without a row throws and fails the test.
const TransferListRow& rowOf(const TransferListView& v, const std::string& key) {
  for (const auto& r : v.rows)
    if (r.key == key) return r;
  throw std::runtime_error("no row " + key);
}

std::vector<std::string> badgeTexts(const TransferListRow& r) {
  std::vector<std::string> out;
  for (const auto& b : r.badges) out.push_back(b.text);
  return out;
}

TEST(TransferList, MarksGiveBadgesAndActions) {
  // One recipient for each state: paid, returned, marked at another amount, owing money back, and
  // nothing to send.
  SettlementResult result = resultOf({person("가", 10000, "국민 · 1 · 가"), person("나", 20000, "국민 · 2 · 나"), person("다", 30000),
                                      person("라", -500, "국민 · 4 · 라"), person("마", 0, "국민 · 5 · 마")});
  PaidMarks paid;
  paid = togglePaid(paid, kPass, result.recipients, "가", "2026-03-10");
  paid = togglePaid(paid, kPass, result.recipients, "나", "2026-03-11");
  // The return is put on a transfer already marked paid on 3/11; the badge then shows the return
  // date, 3/12, in place of the paid one.
  paid = toggleReturned(paid, kPass, result.recipients, "나", "2026-03-12");
  // 다 was marked at another amount.
  paid.find(kPass)->set("다", PaidMark{25000, "2026-03-09", true, {}, {}});
  TransferListInputs in;
  in.marks = paid.find(kPass);
  TransferListView v = transferListView(result, in);

  // A nullopt action means the row must not offer it, which is what the negative and the zero
  // transfer expect for all three.
  struct Case {
    const char* key;
    std::vector<std::string> badges;
    std::optional<std::string> returned, hold, paid;
  };
  const std::vector<Case> cases = {
      {"가", {"개인", "이체 완료 · 3/10"}, "돌아왔어요", std::nullopt, "완료 지우기"},
      {"나", {"개인", "돌아옴 · 3/12"}, "돌아옴 지우기", std::nullopt, "다시 보냈어요"},
      {"다", {"개인", "계좌 미입력", "금액 바뀜 · 표시 때 25,000원"}, std::nullopt, "보류", "다시 표시"},
      {"라", {"개인", "회수 필요"}, std::nullopt, std::nullopt, std::nullopt},
      {"마", {"개인"}, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const TransferListRow& row = rowOf(v, c.key);
    EXPECT_EQ(badgeTexts(row), c.badges) << c.key;
    EXPECT_EQ(row.returnedAction, c.returned) << c.key;
    EXPECT_EQ(row.holdAction, c.hold) << c.key;
    EXPECT_EQ(row.paidAction, c.paid) << c.key;
  }
  EXPECT_EQ(v.heading, "이체 목록 5곳");
  // 10,000 + 20,000 + 30,000 - 500 + 0 = 59,500: the negative transfer lowers the total, and the
  // heading counts its row too.
  EXPECT_EQ(v.totalText, "합계 59,500원");
  EXPECT_EQ(v.missingAccounts, "계좌 미입력 1곳 · ");
  // Stops the test here if there is no progress, since the checks below dereference it. The 3 in
  // 1/3 leaves out the zero and negative rows; the 50,000 is 20,000 returned plus 30,000 at the
  // new amount, not the 25,000 marked.
  ASSERT_TRUE(v.progress);
  // The returned transfer counts as remaining, with the changed one.
  EXPECT_EQ(v.progress->text,
            "이체 완료 1/3곳 · 남은 이체 50,000원 · 다시 받는 대량이체 파일에는 남은 곳만 들어가요 · 표시한 뒤 금액이 바뀐 곳 1곳 · "
            "돌아온 이체 1곳 20,000원");
  EXPECT_TRUE(v.progress->retransferLink);
  // Around the amount that counts to its new value.
  EXPECT_EQ(v.progress->beforeRemaining, "이체 완료 1/3곳 · 남은 이체 ");
  EXPECT_EQ(v.progress->remainingText, "50,000원");
  // The three parts must join up to the full text with nothing lost or repeated.
  EXPECT_EQ(v.progress->beforeRemaining + v.progress->remainingText + v.progress->afterRemaining, v.progress->text);
  EXPECT_EQ(v.returnedCount, 1);
}

TEST(TransferList, HeldRecipientIsLeftOutOfTheProgressAndCannotBePaid) {
  SettlementResult result = resultOf({person("가", 10000, "a"), person("나", 20000, "b"), person("다", 0, "c")});
  PaidMarks paid = togglePaid({}, kPass, result.recipients, "가", "2026-03-10");
  HoldMarks holds = setHold({}, kPass, "나", std::string("예금주 다름"), "2026-03-10");
  // Starts from the marks of the call before, so the hold on 나 is kept beside this one.
  holds = setHold(holds, kPass, "다", std::string("기타"), "2026-03-10");
  TransferListInputs in;
  in.marks = paid.find(kPass);
  in.holds = holds.find(kPass);
  TransferListView v = transferListView(result, in);
  const TransferListRow& held = rowOf(v, "나");
  EXPECT_EQ(badgeTexts(held), (std::vector<std::string>{"개인", "보류 · 예금주 다름"}));
  EXPECT_EQ(held.paidAction, std::nullopt);
  EXPECT_EQ(held.holdAction, "보류 풀기");
  EXPECT_EQ(held.holdReason, "예금주 다름");
  // A hold on a transfer of 0 shows nothing.
  EXPECT_EQ(rowOf(v, "다").holdReason, std::nullopt);
  // One place, although two were held: the amount comes from 나 alone.
  EXPECT_EQ(v.holdNote, "지급 보류 1곳 · 20,000원 (은행 대량이체 파일에서 뺐어요)");
  ASSERT_TRUE(v.progress);
  // With 나 held and 다 at 0, 가 is the one transfer left to count, and it is paid.
  EXPECT_TRUE(v.progress->allDone);
  EXPECT_EQ(v.progress->text, "1곳 모두 이체 완료로 표시했어요");
  // Once all is done there is no amount to show separately, so the whole sentence moves into the
  // first part.
  EXPECT_EQ(v.progress->beforeRemaining, v.progress->text);
  EXPECT_EQ(v.progress->remainingText, "");
  EXPECT_EQ(v.missingAccounts, "");
}

TEST(TransferList, AgencyLineAndEmptyList) {
  Recipient a = agency("별빛엔터", 33000, "신한 · 222 · 별빛");
  a.members = {"가", "나"};
  // The fee and the VAT are given, not calculated here; 33,000 is 30,000 plus 10 percent VAT of
  // 3,000, and 9,670 below is 10,000 less 3.3 percent, 330.
  a.agencyFeeKrw = 3000;
  a.taxMode = TaxMode::vat10;
  a.vatKrw = 3000;
  Recipient p = person("다", 9670, "국민 · 1 · 다");
  p.taxMode = TaxMode::withholding33;
  p.withholdingKrw = 330;
  SettlementResult result = resultOf({a, p});
  TransferListView v = transferListView(result, {});
  EXPECT_EQ(rowOf(v, "엔터 · 별빛엔터").line, "가, 나 · 엔터피 3,000원 · 부가세 3,000원 포함 · 신한 · 222 · 별빛");
  EXPECT_EQ(badgeTexts(rowOf(v, "엔터 · 별빛엔터")).front(), "엔터");
  EXPECT_EQ(rowOf(v, "다").line, "원천징수 330원 뺌 · 국민 · 1 · 다");
  EXPECT_EQ(v.progress->text, "이체 완료 0/2곳 · 남은 이체 42,670원");
  EXPECT_EQ(v.progress->afterRemaining, "");

  // Without recipients the notes are absent, whereas a list whose accounts are all filled in gives
  // an empty text for missingAccounts.
  TransferListView empty = transferListView(resultOf({}), {});
  EXPECT_EQ(empty.emptyText, "보낼 돈이 있는 곳이 없어요. BJ 지급률이나 지원금을 확인해 주세요.");
  EXPECT_EQ(empty.missingAccounts, std::nullopt);
  EXPECT_EQ(empty.progress, std::nullopt);
}

TEST(TransferList, ChangedAccountsAndBaseline) {
  SettlementResult result = resultOf({person("가", 10000, "국민 · 9 · 가"), agency("나", 5000, "x")});
  TransferListInputs in;
  in.changedAccounts = {{"가", "가", "국민 · 1 · 가", "국민 · 9 · 가", "2026-03-01", std::nullopt}};
  BaselineDelta delta;
  delta.transfers = {{"가", 1200}};
  delta.gone = {{"엔터 · 달빛", 7000}, {"해", 300}};
  // The inputs hold a pointer, so delta must stay alive until the view is built.
  in.baseline = &delta;
  TransferListView v = transferListView(result, in);
  EXPECT_EQ(rowOf(v, "가").accountNote, "지난 이체(3/1) 때 계좌 국민 · 1 · 가 와 달라요. 바뀐 계좌가 맞는지 확인하고 보내세요");
  EXPECT_EQ(rowOf(v, "가").baselineText, "기준 대비 +1,200원");
  // A recipient without an entry in delta.transfers gets no text at all, not a difference of 0.
  EXPECT_EQ(rowOf(v, "엔터 · 나").baselineText, std::nullopt);
  // The agency prefix of a key is turned into a suffix, "달빛 (엔터)", while a person's key is shown
  // unchanged.
  EXPECT_EQ(v.goneNote, "기준 조건에만 있던 받는 곳: 달빛 (엔터) 7,000원 · 해 300원 (지금은 이체 없음)");
}

}  // namespace
}  // namespace moasem
