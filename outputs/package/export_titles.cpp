/*
 * Derives the export's title, ZIP name and won-per-unit price from the season config, with the
 * donation file's name and import result as fallbacks. A season made up of blanks counts as empty,
 * because both title functions trim it first.
 */
#include "outputs/package/export_titles.h"

#include <cmath>

#include "engine/common/safe_file_name.h"

namespace moasem {
namespace {

std::string trimmed(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

std::string fileTitle(std::string_view fileName) {
  std::size_t slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  std::size_t dot = fileName.rfind('.');
  // The last dot ends the name only when something precedes it: "a/may.final.xlsx" gives
  // "may.final", while ".xlsx" stays whole.
  if (dot != std::string_view::npos && dot > 0) fileName = fileName.substr(0, dot);
  return std::string(fileName);
}

std::string exportTitle(std::string_view fileName, const SeasonConfig& config) {
  std::string season = trimmed(config.season);
  return season.empty() ? fileTitle(fileName) : season;
}

std::string zipName(std::string_view fileName, const SeasonConfig& config) {
  std::string season = trimmed(config.season);
  return "정산_" + (season.empty() ? fileTitle(fileName) : safeFileNamePart(season)) + ".zip";
}

std::int64_t workbookUnitKrw(const ImportResult& computed, const SeasonConfig& config) {
  // isfinite has to come before llround, whose result is unspecified for NaN or infinity. A price
  // that fails these tests falls through to the file's own.
  if (config.platform != PlatformId::none && std::isfinite(config.unitKrw) && config.unitKrw > 0)
    return static_cast<std::int64_t>(std::llround(config.unitKrw));
  if (computed.unitKrw && *computed.unitKrw > 0) return *computed.unitKrw;
  for (const auto& [header, role] : computed.mapping) {
    if (role != ColumnRole::amount) continue;
    // "풍선" also matches inside "별풍선". An amount column with neither word doesn't end the search,
    // as a later one may still match.
    if (header.find("하트") != std::string::npos || header.find("풍선") != std::string::npos) return 100;
  }
  return 1;
}

}  // namespace moasem
