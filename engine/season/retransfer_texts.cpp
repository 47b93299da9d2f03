/*
 * Fills a title, a recipient count or an error text into the fixed Korean wording of the
 * re-transfer file's name and its save messages.
 */
#include "engine/season/retransfer_texts.h"

#include "engine/common/safe_file_name.h"

namespace moasem {

std::string retransferFileName(std::string_view title) { return safeFileNamePart(title) + "_재이체.xlsx"; }

std::string retransferSavedMessage(std::int64_t recipients) { return "돌아온 " + std::to_string(recipients) + "곳만 담은 재이체 파일을 저장했어요"; }

std::string retransferFailedMessage(std::string_view error) { return "재이체 파일을 저장하지 못했어요. 원래 오류: " + std::string(error); }

}  // namespace moasem
