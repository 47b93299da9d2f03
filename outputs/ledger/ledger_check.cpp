#include "outputs/ledger/ledger_check.h"

#include "outputs/ledger/ledger_layout.h"
#include "outputs/ledger/ledger_reading.h"

namespace moasem::ledger {

LedgerCheck checkLedgerFile(const DonationFile& ledgerFile, const SettlementResult& settlement, const NameAliases& aliases) {
  LedgerCheck check;
  check.fileName = ledgerFile.name;
  check.sheets = readLedgerFile(ledgerFile);
  check.sheet = bestLedgerSheet(check.sheets);
  check.layout = guessLedgerLayout(check.sheets[check.sheet]);
  check.comparison =
      compareLedger(settlement.rows, check.sheets[check.sheet], check.layout, aliases, settlement.excluded.value_or(std::vector<std::string>{}));
  return check;
}

}  // namespace moasem::ledger
