#pragma once
// The whole cross-check of one picked file: read it, choose the sheet and
// columns the headers name, compare with the settlement.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/import/import_types.h"
#include "engine/payout/payout_types.h"
#include "outputs/ledger/ledger_compare.h"
#include "outputs/ledger/ledger_mapping.h"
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

// A picked file's sheets, kept so that its columns can be chosen again
// without reading it again.
struct LedgerFile {
  std::string fileName;
  std::vector<LedgerSheet> sheets;
};

// Throws UserError "파일을 읽지 못했어요. …" when the file does not read.
LedgerFile readLedger(const DonationFile& ledgerFile);

// The comparison under the operator's choice: `sheet` none (or past the
// last) is the best guessed sheet, `columns` none its guessed columns. While
// the layout lacks a name column or every metric, the comparison is empty
// and the mapping names what is missing.
struct ChosenLedgerCheck {
  LedgerCheck check;
  LedgerMappingView mapping;
};
ChosenLedgerCheck checkLedgerChoice(const LedgerFile& file, std::optional<std::size_t> sheet, const std::optional<ColumnChoice>& columns,
                                    const SettlementResult& settlement, const NameAliases& aliases);

}  // namespace moasem::ledger
