/*
 * Turns the raw season, file name, round labels and date into the plain text of a page's header.
 * printMetaText gets its date through koreanShortDate, and printHeaderLine joins ready-made parts
 * without looking at where they came from. Nothing is escaped here, so the results are text and
 * not HTML.
 */
#include "outputs/print/print_header.h"

#include "engine/common/date_text.h"

namespace moasem::print {
namespace {

constexpr std::string_view kSeparator = "  ·  ";

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::string koreanShortDate(std::string_view stored) {
  auto date = parseStoredDate(stored);
  if (!date) return std::string(stored);
  return std::to_string(date->year) + ". " + std::to_string(date->month) + ". " + std::to_string(date->day) + ".";
}

std::string printSeasonText(std::string_view season, std::string_view fileName) {
  if (!isBlank(season)) return std::string(season);
  if (!isBlank(fileName)) return std::string(fileName);
  return "시즌";
}

std::string printMetaText(const std::vector<std::string>& roundLabels, std::string_view today) {
  std::string rounds;
  for (const auto& label : roundLabels) {
    if (!rounds.empty()) rounds += " · ";
    rounds += label;
  }
  std::string printed = koreanShortDate(today) + " 출력";
  // Rounds "1회차" and "2회차" with 2026-03-07 give "1회차 · 2회차  ·  2026. 3. 7. 출력"; the wider
  // separator sets the list apart from the date.
  return rounds.empty() ? printed : rounds + std::string(kSeparator) + printed;
}

std::string printHeaderLine(const HeaderParts& parts) {
  std::string out;
  if (!parts.docNo.empty()) out += "문서번호 " + parts.docNo + std::string(kSeparator);
  if (!parts.season.empty()) out += parts.season + std::string(kSeparator);
  out += parts.meta;
  // The optional parts above bring their own trailing separator and this one a leading one, so
  // meta alone prints without a stray separator.
  if (parts.pageCount > 1) out += std::string(kSeparator) + std::to_string(parts.position) + " / " + std::to_string(parts.pageCount);
  return out;
}

}  // namespace moasem::print
