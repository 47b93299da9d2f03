#pragma once
// The settlement's bulk-transfer workbook: every recipient to pay now, with
// the negative, zero, held and already-paid ones left out and named in "확인".

#include <optional>
#include <string>
#include <vector>

#include "engine/payout/payout_types.h"
#include "engine/season/season_types.h"
#include "outputs/bank/transfer_sheets.h"

namespace moasem {

struct BulkTransferOptions {
  std::string title;
  RecipientHolds holds;                          // recipient key → hold of this pass
  std::optional<std::vector<std::string>> only;  // recipient keys; the re-transfer file
  std::vector<ChangedAccount> accountChanges;
  std::vector<AlreadyPaidNote> alreadyPaid;  // ignored with `only`
  std::string receiverMemo;
  std::string senderMemo;
  std::string font;
};

// The entries and the "확인" lines the workbook is made of.
struct BulkTransferPlan {
  std::vector<TransferEntry> entries;
  TransferSheetsOptions sheets;
};

BulkTransferPlan planBulkTransfer(const SettlementResult& result, const BulkTransferOptions& options);
xlsx::Workbook buildBulkTransferWorkbook(const SettlementResult& result, const BulkTransferOptions& options);

}  // namespace moasem
