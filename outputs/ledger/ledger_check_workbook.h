#pragma once
// The cross-check workbook "정산대조표_{title}.xlsx": the summary of the
// comparison with the operator's own file and one row per broadcaster.

#include <string>
#include <string_view>

#include "base/services.h"
#include "outputs/ledger/ledger_types.h"
#include "outputs/workbooks/blocks.h"
#include "outputs/xlsx/workbook.h"

namespace moasem::ledger {

struct LedgerCheckWorkbookOptions {
  std::string title;      // the season name, or the donation file's name, or "시즌"
  std::string theirFile;  // the name of the operator's file
  std::string madeOn;     // YYYY-MM-DD
  std::string font = workbooks::kDefaultFontName;
};

xlsx::Workbook buildLedgerCheckWorkbook(const LedgerComparison& comparison, const LedgerCheckWorkbookOptions& options);
Bytes ledgerCheckWorkbookBytes(const LedgerComparison& comparison, const LedgerCheckWorkbookOptions& options);

// The season name, else the donation file's name, else "시즌".
std::string ledgerCheckTitle(std::string_view seasonName, std::string_view donationFileName);
// "정산대조표_{safe title}.xlsx".
std::string ledgerCheckFileName(std::string_view title);

// "일치 {m} · 1원 차이 {r} · 다름 {d} · 내 파일에만 {t}" + " · 뺀 출연자 {e}"
// (when any) + " · 앱에만 {a}".
std::string ledgerResultText(const LedgerComparison& comparison);

}  // namespace moasem::ledger
