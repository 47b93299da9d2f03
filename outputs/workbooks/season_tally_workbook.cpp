/*
 * Builds the season payout workbook from a settlement result, adding the sheets one by one in the
 * order they are listed here.
 */
#include "outputs/workbooks/season_tally_workbook.h"

namespace moasem::workbooks {

xlsx::Workbook buildSeasonPayoutWorkbook(const SettlementResult& payout, const SeasonPayoutOptions& options) {
  xlsx::Workbook workbook = newWorkbook(options.font);
  workbook.properties.title = options.title;
  writeFinalTallySheet(workbook, workbook.addSheet("최종 집계"), payout, options);
  writeTransferListSheet(workbook, workbook.addSheet("이체 목록"), payout, options);
  if (options.withholding) writeWithholdingSheet(workbook, workbook.addSheet("원천세 신고용"), *options.withholding, options);
  writeSettlementChecksSheet(workbook, workbook.addSheet("확인 필요"), payout.checks);
  // Applied to the workbook as a whole, so add any new sheet above this step.
  applyWatermark(workbook, options.watermark);
  finishWorkbook(workbook);
  return workbook;
}

}  // namespace moasem::workbooks
