#pragma once
// Texts of the re-transfer bank file, which holds only the transfers that
// came back.

#include <cstdint>
#include <string>
#include <string_view>

namespace moasem {

// "{title}_재이체.xlsx", the title made safe for a file name.
std::string retransferFileName(std::string_view title);
// "돌아온 {n}곳만 담은 재이체 파일을 저장했어요"
std::string retransferSavedMessage(std::int64_t recipients);
inline constexpr std::string_view kSaveCancelledMessage = "저장을 취소했어요";
// "재이체 파일을 저장하지 못했어요. 원래 오류: {error}"
std::string retransferFailedMessage(std::string_view error);

}  // namespace moasem
