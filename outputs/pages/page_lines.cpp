/*
 * Renders label and value pairs as an HTML list and formats the numbers that go into them.
 */
#include "outputs/pages/page_lines.h"

#include "engine/common/percent_text.h"
#include "engine/common/won_text.h"
#include "outputs/pages/html_text.h"

namespace moasem {

std::string pageAmount(std::int64_t krw) { return groupedDigits(krw); }

std::string pagePercent(double pct) { return percentText(pct); }

std::string renderLineList(const std::vector<PageLine>& lines) {
  std::string out = "<ul class=\"lines\">";
  for (const auto& line : lines) {
    out += "<li";
    if (line.tone == LineTone::sub) out += " class=\"sub\"";
    if (line.tone == LineTone::total) out += " class=\"total\"";
    // The value is escaped like the label, so a PageLine must hold plain text; markup or entities
    // put into it would show up literally on the page.
    out += "><div class=\"row\"><span>" + escapeHtml(line.label) + "</span><span class=\"num\">" + escapeHtml(line.value) + "</span></div>";
    if (!line.note.empty()) out += "<p class=\"note\">" + escapeHtml(line.note) + "</p>";
    out += "</li>";
  }
  out += "</ul>";
  return out;
}

}  // namespace moasem
