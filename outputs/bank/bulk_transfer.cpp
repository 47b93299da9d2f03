/*
 * Decides which recipients of a settlement go into a bank transfer list, then passes that plan to
 * the sheet builder. Each recipient runs through a chain of checks that either drops them, leaving
 * a problem or a count behind, or adds a warning and lets the entry through. One key per recipient
 * ties together holds, changed accounts, earlier payments and the optional selection.
 */
#include "outputs/bank/bulk_transfer.h"

#include <algorithm>

#include "base/text.h"
#include "engine/common/won_text.h"
#include "engine/season/paid_marks_key.h"

namespace moasem {
namespace {

// Display text only; an agency with five members gets "(소속 5명)" after its name. The entry carries
// the plain name separately.
std::string whoOf(const Recipient& r) {
  if (r.kind != "agency") return r.name;
  return r.name + " (소속 " + std::to_string(r.members.size()) + "명)";
}

// The first match wins if a key occurs twice. The pointer refers into the caller's vector.
const ChangedAccount* changeFor(const std::vector<ChangedAccount>& changes, const std::string& key) {
  for (const auto& c : changes)
    if (c.key == key) return &c;
  return nullptr;
}

const AlreadyPaidNote* paidNoteFor(const std::vector<AlreadyPaidNote>& notes, const std::string& key) {
  for (const auto& n : notes)
    if (n.key == key) return &n;
  return nullptr;
}

std::string countAndWon(std::int64_t count, std::int64_t krw) { return std::to_string(count) + "곳 · " + wonText(krw); }

}  // namespace

BulkTransferPlan planBulkTransfer(const SettlementResult& result, const BulkTransferOptions& options) {
  BulkTransferPlan plan;
  auto& problems = plan.sheets.problems;
  std::int64_t zeroCount = 0, heldCount = 0, heldKrw = 0, paidCount = 0, paidKrw = 0;

  for (const Recipient& r : result.recipients) {
    std::string key = recipientKey(r);
    // Recipients outside the selection are skipped without a problem or a count.
    if (options.only && std::find(options.only->begin(), options.only->end(), key) == options.only->end()) continue;
    std::int64_t amount = r.transferKrw;
    std::string who = whoOf(r);
    // Tested before holds, so a held recipient with a negative amount is reported as money to get
    // back and not counted as held.
    if (amount < 0) {
      // The text names the sum to get back, so without the minus sign.
      problems.push_back({who, "회수 필요: " + wonText(-amount) + "을 돌려받아야 해요 (이체 목록에서 뺐어요)"});
      continue;
    }
    if (amount == 0) {
      ++zeroCount;
      continue;
    }
    // Comes before the account and payment checks, so a held recipient gets no account warnings
    // and is not also counted as paid.
    if (const HoldMark* hold = options.holds.find(key)) {
      problems.push_back({who, "지급 보류(" + hold->reason + ") · " + wonText(amount) + ". 이 파일에서 뺐어요"});
      ++heldCount;
      heldKrw += amount;
      continue;
    }
    std::string account = trim(r.account);
    // Adds a problem but keeps the entry, so the amount stays in the list with an empty account.
    if (account.empty()) problems.push_back({who, "계좌 미입력"});
    for (const auto& check : result.checks)
      if (check.type == "계좌확인" && check.name == r.name) problems.push_back({who, check.note});
    if (const ChangedAccount* change = changeFor(options.accountChanges, key)) {
      problems.push_back({who, change->returned
                                   ? "돌아온 이체(" + change->on + ") 뒤 고친 계좌예요(예전 " + change->was + "). 맞는지 확인하고 보내세요"
                                   : "지난 이체(" + change->on + ") 때 계좌 " + change->was + " 와 달라요. 바뀐 계좌가 맞는지 확인하고 보내세요"});
    }
    // A selection lists transfers that came back and are to be sent again, so an earlier payment
    // must not drop them.
    if (!options.only) {
      if (const AlreadyPaidNote* paid = paidNoteFor(options.alreadyPaid, key)) {
        // Paid 300,000 and unchanged: dropped. Paid 300,000 and now 350,000: kept with a warning,
        // and the entry holds the full 350,000.
        if (!paid->changed) {
          problems.push_back(
              {who, "이미 보냄(" + paid->on + ", " + wonText(paid->was) + "). 이 파일에서 뺐어요. 다시 보내려면 이체 완료 표시를 풀어 주세요"});
          ++paidCount;
          paidKrw += amount;
          continue;
        }
        problems.push_back({who, "이미 보냄(" + paid->on + ", " + wonText(paid->was) + ") 뒤 금액이 " + wonText(amount) +
                                     "으로 바뀌었어요. 이 파일은 전액이라 차액만 보낼지 확인하세요"});
      }
    }
    plan.entries.push_back({who, account, amount, r.name});
  }

  plan.sheets.title = options.title;
  plan.sheets.receiverMemo = options.receiverMemo;
  plan.sheets.senderMemo = options.senderMemo;
  plan.sheets.font = options.font;
  // Counts recipients before any are dropped: of 10 with 1 at zero, 2 held and 1 already paid,
  // this line says 10 while 6 entries remain.
  if (options.only) plan.sheets.count = TransferSummaryLine{"다시 보낼 곳 (돌아온 이체)", static_cast<std::int64_t>(options.only->size()), "0\"명\""};
  else plan.sheets.count = TransferSummaryLine{"이체 목록 전체", static_cast<std::int64_t>(result.recipients.size()), "0\"명\""};
  // The zero line passes a number with its own format; the next two pass finished text, as they
  // join a count and a sum.
  if (zeroCount > 0) plan.sheets.extra.push_back({"이체할 돈이 0원인 분", zeroCount, "0\"명 (목록에서 뺐어요)\""});
  if (heldCount > 0) plan.sheets.extra.push_back({"지급 보류 (이 파일에서 뺌)", countAndWon(heldCount, heldKrw)});
  if (paidCount > 0) plan.sheets.extra.push_back({"이미 보낸 곳 (이 파일에서 뺌)", countAndWon(paidCount, paidKrw)});
  return plan;
}

xlsx::Workbook buildBulkTransferWorkbook(const SettlementResult& result, const BulkTransferOptions& options) {
  BulkTransferPlan plan = planBulkTransfer(result, options);
  return buildTransferSheets(plan.entries, plan.sheets);
}

}  // namespace moasem
