#pragma once
// The whole cross-check of one picked file: read it, choose the sheet and
// columns the headers name, compare with the settlement.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/import/import_types.h"
#include "engine/payout/payout_types.h"
#include "outputs/ledger/ledger_compare.h"
#include "outputs/ledger/ledger_types.h"

namespace moasem::ledger {

struct LedgerCheck {
  std::string fileName;
  std::vector<LedgerSheet> sheets;
  std::size_t sheet = 0;  // the one compared
  LedgerLayout layout;
  LedgerComparison comparison;
};

// Throws UserError with the message the user reads: "파일을 읽지 못했어요. …"
// when the file does not read, "이름 칸을 골라 주세요." or "맞춰 볼 금액 칸을
// 하나 이상 골라 주세요." when the headers name no such columns.
LedgerCheck checkLedgerFile(const DonationFile& ledgerFile, const SettlementResult& settlement, const NameAliases& aliases);

}  // namespace moasem::ledger
