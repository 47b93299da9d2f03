#pragma once
// The re-transfer file: the bulk-transfer workbook of only the recipients
// whose transfer came back, saved as "{title}_재이체.xlsx".

#include <optional>
#include <string>
#include <string_view>

#include "outputs/bank/bulk_transfer.h"

namespace moasem {

struct RetransferFile {
  std::string fileName;   // "{safe title}_재이체.xlsx"
  std::size_t count = 0;  // recipients in it
  xlsx::Workbook workbook;
};

// None when no positive transfer is marked returned in this pass. The title
// is the season name, else the donation file's name without its extension.
std::optional<RetransferFile> buildRetransferFile(const SettlementResult& result, const RecipientMarks& marks, const RecipientHolds& holds,
                                                  const std::vector<ChangedAccount>& accountChanges, std::string_view seasonName,
                                                  std::string_view donationFileName, const std::string& font = {});

// The message texts are engine/season/retransfer_texts.h.

}  // namespace moasem
