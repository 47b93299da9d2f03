/*
 * Runs the cross-check from a picked file to a finished comparison, in one go or in two steps. In
 * two steps the sheets are read once and kept, and each new choice of sheet or columns runs
 * against that copy. Both ways settle the sheet first, then the layout of that sheet, then
 * compare, since each step needs the result before it.
 */
#include "outputs/ledger/ledger_check.h"

#include "base/user_error.h"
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

LedgerFile readLedger(const DonationFile& ledgerFile) { return LedgerFile{ledgerFile.name, readLedgerFile(ledgerFile)}; }

ChosenLedgerCheck checkLedgerChoice(const LedgerFile& file, std::optional<std::size_t> sheet, const std::optional<ColumnChoice>& columns,
                                    const SettlementResult& settlement, const NameAliases& aliases) {
  if (file.sheets.empty()) throw UserError("파일을 읽지 못했어요. " + file.fileName + ": 내용이 있는 시트가 없어요");
  ChosenLedgerCheck chosen;
  LedgerCheck& check = chosen.check;
  check.fileName = file.fileName;
  check.sheets = file.sheets;
  // An index past the last sheet falls back to the guess: with 2 sheets, 0 and 1 are used as given
  // and 2 is not.
  check.sheet = sheet && *sheet < file.sheets.size() ? *sheet : bestLedgerSheet(file.sheets);
  check.layout = chosenLedgerLayout(check.sheets[check.sheet], columns);
  chosen.mapping = ledgerMappingView(check.sheets, check.sheet, check.layout);
  // compareLedger throws on a layout without a name column or metric, so an incomplete choice
  // skips it and leaves the comparison as default-built.
  if (chosen.mapping.complete)
    check.comparison =
        compareLedger(settlement.rows, check.sheets[check.sheet], check.layout, aliases, settlement.excluded.value_or(std::vector<std::string>{}));
  return chosen;
}

}  // namespace moasem::ledger
