#pragma once
// The re-transfer file: the bulk-transfer workbook of only the recipients
// whose transfer came back, saved as "{title}_재이체.xlsx".

#include <optional>
#include <string>
#include <string_view>

#include "outputs/bank/bulk_transfer.h"

namespace moasem {

struct RetransferFile {
  std::string fileName;  // "{safe title}_재이체.xlsx"
  std::size_t count = 0;  // recipients in it
  xlsx::Workbook workbook;
};

// None when no positive transfer is marked returned in this pass. The title
// is the season name, else the donation file's name without its extension.
std::optional<RetransferFile> buildRetransferFile(const SettlementResult& result, const RecipientMarks& marks,
                                                  const RecipientHolds& holds,
                                                  const std::vector<ChangedAccount>& accountChanges,
                                                  std::string_view seasonName, std::string_view donationFileName,
                                                  const std::string& font = {});

// The controller's message line after saving.
std::string retransferSavedMessage(std::size_t count);  // "돌아온 {n}곳만 담은 재이체 파일을 저장했어요"
std::string retransferCancelledMessage();               // "저장을 취소했어요"
std::string retransferFailedMessage(std::string_view error);

}  // namespace moasem
