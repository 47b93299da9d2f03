#pragma once
// Names the export package is written under.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/import/import_types.h"
#include "engine/platform/season_config.h"

namespace moasem {

// The donation file's name without its extension.
std::string fileTitle(std::string_view fileName);
// The season name, or the file title when the season is empty.
std::string exportTitle(std::string_view fileName, const SeasonConfig& config);
// "정산_{safe season}.zip", or "정산_{file title}.zip" when the season is empty.
std::string zipName(std::string_view fileName, const SeasonConfig& config);

// Won per unit for the workbooks: the configured price when a platform is
// chosen; else the file's own; else 100 when the amount column's header
// names hearts or balloons (하트, 별풍선, 풍선), otherwise 1.
std::int64_t workbookUnitKrw(const ImportResult& computed, const SeasonConfig& config);

}  // namespace moasem
