/*
 * Turns a settlement result into the finished texts of the transfer list. transferListView first
 * walks the recipients for the notes above the rows, then asks progressOf for the paid line, and
 * last builds one row per recipient with rowOf. Both helpers read the same marks and holds, and
 * the row helpers below them only format strings. Nothing is kept between calls, and the pointers
 * in the inputs are only read while the call runs.
 */
#include "engine/season/transfer_list_view.h"

#include "base/text.h"
#include "engine/common/date_text.h"
#include "engine/common/won_text.h"
#include "engine/season/mark_reading.h"
#include "engine/season/paid_marks_key.h"
#include "engine/season/transfer_status.h"

namespace moasem {
namespace {

// Used when the caller passes no marks or holds. They live as long as the program, so
// transferListView can bind references to them.
const RecipientMarks kNoMarks;
const RecipientHolds kNoHolds;

std::string countText(std::int64_t n) { return groupedDigits(n); }

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

std::string taxPart(const Recipient& r) {
  if (r.taxMode == TaxMode::vat10) return "부가세 " + wonText(r.vatKrw) + " 포함";
  if (r.taxMode == TaxMode::withholding33) return "원천징수 " + wonText(r.withholdingKrw) + " 뺌";
  return r.taxModeLabel;
}

// Only agency rows start with the members and the fee; the tax part comes for both kinds. The
// account is trimmed first, so one made of blanks adds no dangling separator.
std::string rowLine(const Recipient& r) {
  std::string line;
  if (r.kind == "agency") line = joined(r.members, ", ") + " · 엔터피 " + wonText(r.agencyFeeKrw) + " · ";
  line += taxPart(r);
  std::string account = trim(r.account);
  if (!account.empty()) line += " · " + account;
  return line;
}

std::string accountNoteOf(const ChangedAccount& change) {
  // A returned transfer wins over the plain change note, and its date is the return date, not the
  // transfer date.
  if (change.returned)
    return "돌아온 이체(" + slashDateText(*change.returned) + ") 뒤 고친 계좌예요(예전 " + change.was + "). 맞는지 확인하고 보내세요";
  return "지난 이체(" + slashDateText(change.on) + ") 때 계좌 " + change.was + " 와 달라요. 바뀐 계좌가 맞는지 확인하고 보내세요";
}

std::string goneName(std::string_view key) {
  if (key.starts_with(kAgencyKeyPrefix)) return std::string(key.substr(kAgencyKeyPrefix.size())) + " (엔터)";
  return std::string(key);
}

TransferListRow rowOf(const Recipient& r, const std::vector<Recipient>& all, const TransferListInputs& in, const RecipientMarks& marks,
                      const RecipientHolds& holds) {
  TransferListRow row;
  row.key = recipientKey(r);
  row.name = r.name;
  row.kind = r.kind;
  row.transferKrw = r.transferKrw;
  row.transferText = wonText(r.transferKrw);
  const bool positive = r.transferKrw > 0;
  // The full recipient list goes along because a mark kept under a bare name is attributed among
  // all recipients; a filtered list could change who gets it.
  std::optional<PaidMark> mark = markForRecipient(marks, r, all);
  TransferStatus status = transferStatusOf(mark, r.transferKrw);
  row.status = std::string(transferStatusText(status));
  // A hold counts only with a positive transfer, so a held recipient at zero or below shows no
  // hold badge, reason or action.
  const HoldMark* hold = positive ? holds.find(row.key) : nullptr;
  if (hold) row.holdReason = hold->reason;

  row.badges.push_back({r.kind == "agency" ? "엔터" : "개인", "muted"});
  if (trimView(r.account).empty()) row.badges.push_back({"계좌 미입력", "warn"});
  if (r.transferKrw < 0) row.badges.push_back({"회수 필요", "bad"});
  // Reading mark here relies on transferStatusOf giving these statuses only when a mark exists,
  // and returned only when its return date is set.
  switch (status) {
    case TransferStatus::done: row.badges.push_back({"이체 완료 · " + slashDateText(mark->on), "ok"}); break;
    case TransferStatus::changed: row.badges.push_back({"금액 바뀜 · 표시 때 " + wonText(mark->amount), "warn"}); break;
    case TransferStatus::returned: row.badges.push_back({"돌아옴 · " + slashDateText(*mark->returned), "bad"}); break;
    case TransferStatus::none: break;
  }
  if (hold) row.badges.push_back({"보류 · " + hold->reason, "warn"});
  row.line = rowLine(r);
  // There is no break, so if a key appears twice the last change is the one shown. The baseline
  // loop below works the same way.
  for (const auto& change : in.changedAccounts)
    if (change.key == row.key) row.accountNote = accountNoteOf(change);
  if (in.baseline)
    for (const auto& d : in.baseline->transfers)
      if (d.key == row.key) row.baselineText = "기준 대비 " + signedWonText(d.diffKrw);

  // Rows at zero or below get no actions. A hold removes the paid action: a held row with status
  // none offers only "보류 풀기", and a held row already done offers only "돌아왔어요".
  if (positive) {
    if (status == TransferStatus::done) row.returnedAction = "돌아왔어요";
    if (status == TransferStatus::returned) row.returnedAction = "돌아옴 지우기";
    if (status != TransferStatus::done && status != TransferStatus::returned) row.holdAction = hold ? "보류 풀기" : "보류";
    if (!hold) {
      switch (status) {
        case TransferStatus::none: row.paidAction = "이체 완료"; break;
        case TransferStatus::done: row.paidAction = "완료 지우기"; break;
        case TransferStatus::changed: row.paidAction = "다시 표시"; break;
        case TransferStatus::returned: row.paidAction = "다시 보냈어요"; break;
      }
    }
  }
  return row;
}

std::optional<TransferProgress> progressOf(const std::vector<Recipient>& recipients, const RecipientMarks& marks, const RecipientHolds& holds) {
  const StatusCounts counts = statusCounts(marks, recipients, &holds);
  // Held and non-positive recipients are not in total, so a list made only of them has no progress
  // line.
  if (counts.total == 0) return std::nullopt;
  TransferProgress p;
  p.done = counts.done;
  p.total = counts.total;
  p.remainingKrw = counts.remainingKrw;
  if (counts.done == counts.total) {
    p.allDone = true;
    p.text = countText(counts.total) + "곳 모두 이체 완료로 표시했어요";
    // The whole line goes in front and the other two pieces stay empty, so the three still join up
    // to text.
    p.beforeRemaining = p.text;
    return p;
  }
  p.beforeRemaining = "이체 완료 " + countText(counts.done) + "/" + countText(counts.total) + "곳 · 남은 이체 ";
  p.remainingText = wonText(counts.remainingKrw);
  // A reference into p, so each append lands in the result. The full text has to be joined after
  // the last append.
  std::string& after = p.afterRemaining;
  if (counts.done > 0) after += " · 다시 받는 대량이체 파일에는 남은 곳만 들어가요";
  if (counts.changed > 0) after += " · 표시한 뒤 금액이 바뀐 곳 " + countText(counts.changed) + "곳";
  if (counts.returned > 0) {
    after += " · 돌아온 이체 " + countText(counts.returned) + "곳 " + wonText(counts.returnedKrw);
    p.retransferLink = true;
  }
  p.text = p.beforeRemaining + p.remainingText + after;
  return p;
}

}  // namespace

TransferListView transferListView(const SettlementResult& result, const TransferListInputs& in) {
  const RecipientMarks& marks = in.marks ? *in.marks : kNoMarks;
  const RecipientHolds& holds = in.holds ? *in.holds : kNoHolds;
  const std::vector<Recipient>& recipients = result.recipients;
  TransferListView view;
  view.heading = "이체 목록 " + countText(static_cast<std::int64_t>(recipients.size())) + "곳";
  view.totalKrw = result.summary.netTransferTotal;
  view.totalText = "합계 " + wonText(view.totalKrw);
  if (recipients.empty()) {
    view.emptyText = "보낼 돈이 있는 곳이 없어요. BJ 지급률이나 지원금을 확인해 주세요.";
    return view;
  }
  std::int64_t missing = 0, held = 0, heldKrw = 0;
  for (const auto& r : recipients) {
    // The heading counts every recipient, but these notes count only money that will go out. A
    // negative row without an account still gets its badge in rowOf, yet is not counted here.
    if (r.transferKrw <= 0) continue;
    if (trimView(r.account).empty()) ++missing;
    if (holds.contains(recipientKey(r))) {
      ++held;
      heldKrw += r.transferKrw;
    }
  }
  // Set to an empty string rather than left unset, because the link after it shows whenever there
  // are recipients.
  view.missingAccounts = missing > 0 ? "계좌 미입력 " + countText(missing) + "곳 · " : std::string();
  if (held > 0) view.holdNote = "지급 보류 " + countText(held) + "곳 · " + wonText(heldKrw) + " (은행 대량이체 파일에서 뺐어요)";
  view.progress = progressOf(recipients, marks, holds);
  for (const auto& r : recipients) {
    view.rows.push_back(rowOf(r, recipients, in, marks, holds));
    // Compares the row's status text, so it depends on the wording of transferStatusText. Held
    // recipients count here, while progressOf leaves them out.
    if (view.rows.back().status == "returned" && r.transferKrw > 0) ++view.returnedCount;
  }
  if (in.baseline && !in.baseline->gone.empty()) {
    std::vector<std::string> parts;
    for (const auto& g : in.baseline->gone) parts.push_back(goneName(g.key) + " " + wonText(g.baselineKrw));
    view.goneNote = "기준 조건에만 있던 받는 곳: " + joined(parts, " · ") + " (지금은 이체 없음)";
  }
  return view;
}

}  // namespace moasem
