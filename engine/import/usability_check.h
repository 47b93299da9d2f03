#pragma once
// Whether an import can produce output files.

#include <optional>
#include <string>
#include <string_view>

#include "engine/import/import_types.h"

namespace moasem {

// The first problem found, or none: an empty file, a header line alone, no
// subject or amount column, no row read.
std::optional<std::string> importUsabilityProblem(std::string_view mergedText, const ImportResult& result);

// "받을 파일을 만들지 않았어요. {problem}"
std::string usabilityFailureText(std::string_view problem);

}  // namespace moasem
