#pragma once
// The header line printed under the title of every page.

#include <string>
#include <string_view>
#include <vector>

namespace moasem::print {

// The Korean locale's short date: "2026-03-07" → "2026. 3. 7."; a text
// that is not a real stored date is returned as it is.
std::string koreanShortDate(std::string_view stored);

// The season name, else the file name, else "시즌" (blank counts as empty).
std::string printSeasonText(std::string_view season, std::string_view fileName);

// The round labels joined by " · " (when any) and "{date} 출력", joined by "  ·  ".
std::string printMetaText(const std::vector<std::string>& roundLabels, std::string_view today);

struct HeaderParts {
  std::string docNo;   // empty: the page has no number
  std::string season;  // empty: left out (the tally names the season in its title)
  std::string meta;
  std::size_t position = 1;  // k of n
  std::size_t pageCount = 1;
};

// "문서번호 {docNo}  ·  " + "{season}  ·  " + meta + "  ·  {k} / {n}" (the
// position only when more than one page is printed).
std::string printHeaderLine(const HeaderParts& parts);

}  // namespace moasem::print
