#pragma once
// What the transfer list shows: one row per recipient with its badges, its
// line and the actions its marks allow, and the notes above the rows (missing
// accounts, holds, the paid progress). Every text with an amount in it is
// written here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"

namespace moasem {

// tone: "plain", "ok", "warn", "bad", "muted"
struct TransferBadge {
  std::string text;
  std::string tone;
  bool operator==(const TransferBadge&) const = default;
};

struct TransferListRow {
  std::string key;  // recipient key
  std::string name;
  std::string kind;  // "individual" or "agency"
  std::int64_t transferKrw = 0;
  std::string transferText;               // "1,234원"
  std::string status;                     // "none", "returned", "done", "changed"
  std::optional<std::string> holdReason;  // held with a positive transfer
  std::vector<TransferBadge> badges;
  std::string line;                         // members, fee, tax, account
  std::optional<std::string> accountNote;   // the account differs from the one the money last went to
  std::optional<std::string> baselineText;  // "기준 대비 +1,000원"
  // Actions, present when allowed (their label).
  std::optional<std::string> returnedAction;  // "돌아왔어요" / "돌아옴 지우기"
  std::optional<std::string> holdAction;      // "보류" / "보류 풀기"
  std::optional<std::string> paidAction;      // "이체 완료" / "완료 지우기" / "다시 표시" / "다시 보냈어요"
  bool operator==(const TransferListRow&) const = default;
};

// The paid progress over recipients with a positive transfer not on hold.
struct TransferProgress {
  bool allDone = false;
  std::string text;  // the whole line without the link
  // The same line around the remaining amount, so that the amount can count
  // to its new value: text == beforeRemaining + remainingText + afterRemaining
  // (all in beforeRemaining when all are done).
  std::string beforeRemaining;
  std::string remainingText;
  std::string afterRemaining;
  std::int64_t done = 0;
  std::int64_t total = 0;
  std::int64_t remainingKrw = 0;
  bool retransferLink = false;  // some transfers came back
  bool operator==(const TransferProgress&) const = default;
};

struct TransferListView {
  std::string heading;    // "이체 목록 {n}곳"
  std::string totalText;  // "합계 {won}"
  std::int64_t totalKrw = 0;
  std::optional<std::string> emptyText;        // no recipients
  std::optional<std::string> missingAccounts;  // "계좌 미입력 {n}곳 · "; the link follows whenever recipients exist
  std::optional<std::string> holdNote;         // "지급 보류 {n}곳 · {won} (은행 대량이체 파일에서 뺐어요)"
  std::optional<TransferProgress> progress;
  std::optional<std::string> goneNote;  // recipients only the baseline had
  std::int64_t returnedCount = 0;
  std::vector<TransferListRow> rows;
  bool operator==(const TransferListView&) const = default;
};

struct TransferListInputs {
  const RecipientMarks* marks = nullptr;  // this pass's marks
  const RecipientHolds* holds = nullptr;  // this pass's holds
  std::vector<ChangedAccount> changedAccounts;
  const BaselineDelta* baseline = nullptr;  // while the conditions differ from the baseline
};

TransferListView transferListView(const SettlementResult& result, const TransferListInputs& inputs);

}  // namespace moasem
