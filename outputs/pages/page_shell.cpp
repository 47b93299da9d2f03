/*
 * Builds what the statement pages share: the subtitle with its rounds, and the HTML document
 * around ready-made blocks. Name, title, subtitle and date are escaped here, while the stylesheet
 * and the blocks go in as they are. A caller therefore passes plain text for the former and
 * finished markup for the latter.
 */
#include "outputs/pages/page_shell.h"

#include <algorithm>

#include "engine/common/date_text.h"
#include "outputs/pages/html_text.h"
#include "outputs/pages/row_texts.h"
#include "outputs/pages/share_css.h"

namespace moasem {

std::string pageSubTitle(const PageContext& context, const std::vector<const SettlementRow*>& members) {
  std::vector<std::string> rounds;
  for (const auto* row : members) {
    const auto* breakdown = breakdownOf(context, row->name);
    if (!breakdown) continue;
    // Rounds keep the order in which the members first show them, and one shared by several
    // members is listed once.
    for (const auto& round : breakdown->rounds)
      if (std::find(rounds.begin(), rounds.end(), round.round) == rounds.end()) rounds.push_back(round.round);
  }
  std::string out = context.title;
  for (const auto& round : rounds) {
    // Without a title the text starts with the first round, not with a separator.
    if (!out.empty()) out += " · ";
    out += round;
    std::string date = roundDateOf(context, round);
    if (!date.empty()) out += " " + slashDateText(date);
  }
  return out;
}

std::string renderPageDocument(const std::string& name, const PageContext& context, const std::string& subTitle, const std::string& blocks) {
  // The header and the footer share this text, the only use of madeOn in the document.
  std::string date = fullKoreanDateText(context.madeOn);
  std::string out;
  // The extra bytes leave room for the frame and styles; falling short would only cost another
  // allocation.
  out.reserve(blocks.size() + 8192);
  out += "<!doctype html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, viewport-fit=cover\">\n";
  out += "<meta name=\"robots\" content=\"noindex\">\n";
  out += "<title>" + escapeHtml(name + " 정산서 · " + context.title) + "</title>\n";
  out += "<style>";
  out += kShareCss;
  out += "</style>\n</head>\n<body>\n<main>\n<header><h1>" + escapeHtml(name + " 정산서") + "</h1>";
  if (!subTitle.empty()) out += "<p class=\"sub-text\">" + escapeHtml(subTitle) + "</p>";
  out += "<p class=\"note\">" + escapeHtml(date) + "에 만들었어요</p></header>\n";
  out += blocks;
  out += "<footer>" + escapeHtml(date) + " 기준 숫자예요. 다르게 보이면 정산 담당자에게 알려 주세요.</footer>\n";
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace moasem
