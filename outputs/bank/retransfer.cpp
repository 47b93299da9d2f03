/*
 * Builds the workbook for transfers that came back by running the ordinary bulk-transfer builder
 * on a restricted set of recipients. The returned keys are worked out first, and with none of them
 * no file is made. One title, from the season or else the donation file, serves both the workbook
 * and its file name.
 */
#include "outputs/bank/retransfer.h"

#include "base/text.h"
#include "engine/season/retransfer_texts.h"
#include "engine/season/transfer_status.h"

namespace moasem {
namespace {

std::string withoutExtension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  // A dot in first place is part of the name, so ".xlsx" stays whole instead of becoming an empty
  // title.
  if (dot == std::string_view::npos || dot == 0) return std::string(name);
  return std::string(name.substr(0, dot));
}

}  // namespace

std::optional<RetransferFile> buildRetransferFile(const SettlementResult& result, const RecipientMarks& marks, const RecipientHolds& holds,
                                                  const std::vector<ChangedAccount>& accountChanges, std::string_view seasonName,
                                                  std::string_view donationFileName, const std::string& font) {
  std::vector<std::string> keys = returnedRecipientKeys(marks, result.recipients);
  if (keys.empty()) return std::nullopt;
  std::string title = trim(seasonName);
  if (title.empty()) title = withoutExtension(trim(donationFileName));
  BulkTransferOptions options;
  options.title = title;
  options.holds = holds;
  // Without this list the builder would take in every recipient of the settlement.
  options.only = keys;
  options.accountChanges = accountChanges;
  options.font = font;
  RetransferFile file;
  file.fileName = retransferFileName(title);
  file.count = keys.size();
  file.workbook = buildBulkTransferWorkbook(result, options);
  return file;
}

}  // namespace moasem
