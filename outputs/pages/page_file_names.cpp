/*
 * Forms page file names from a name passed through safeFileNamePart and a suffix that tells the
 * two page kinds apart.
 */
#include "outputs/pages/page_file_names.h"

#include "engine/common/safe_file_name.h"

namespace moasem {

std::string sharePageFileName(std::string_view recipientName) { return safeFileNamePart(recipientName) + "_정산서.html"; }

std::string bjPageFileName(std::string_view broadcasterName) { return safeFileNamePart(broadcasterName) + "_BJ정산서.html"; }

}  // namespace moasem
